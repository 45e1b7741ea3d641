# CheckFormat.cmake: every C++ file of the project is formatted as the project's
# .clang-format says. A file that differs fails the check, which prints the command that
# mends it. Arguments: SOURCE_DIR (the project, or a folder with a .clang-format of its
# own), CLANG_FORMAT (the program).
file(GLOB_RECURSE files "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
# Build folders hold generated files and other projects' sources.
list(FILTER files EXCLUDE REGEX "^${SOURCE_DIR}/build[^/]*/")
list(SORT files)

set(differing "")
foreach(file ${files})
  execute_process(COMMAND "${CLANG_FORMAT}" --style=file --dry-run --Werror "${file}"
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  if(NOT status EQUAL 0)
    file(RELATIVE_PATH relative "${SOURCE_DIR}" "${file}")
    list(APPEND differing "${relative}")
  endif()
endforeach()

list(LENGTH files count)
if(differing)
  list(JOIN differing " " names)
  # A plain message keeps the command on one line, to be copied as it stands.
  message(NOTICE "not formatted as .clang-format says: ${names}\n"
    "mend them with: (cd ${SOURCE_DIR} && ${CLANG_FORMAT} -i ${names})")
  message(FATAL_ERROR "formatting differs")
endif()
message(STATUS "${count} files formatted as .clang-format says")
