# CheckFormat.cmake: every C++ file of the project is formatted as the project's
# .clang-format says. A file that differs fails the check, which prints the command that
# mends it. Arguments: SOURCE_DIR (the project, or a folder with a .clang-format of its
# own), CLANG_FORMAT (the program).
# Links are not followed: a build folder may hold one to the whole file system (a Wine
# prefix's drive Z:).
cmake_policy(SET CMP0009 NEW)
# The folders of the project's code, or the files directly in SOURCE_DIR: build folders
# hold generated files and other projects' sources.
file(GLOB files "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
foreach(folder aircraft app battle bench fuzz graphics platform res tests tools)
  file(GLOB_RECURSE found "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  list(APPEND files ${found})
endforeach()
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
