# Runs corvane-icongen into a fresh directory and compares every file it writes with
# res/icons/ byte for byte. Arguments: ICONGEN, OUT_DIR (scratch), ICON_DIR (committed).
file(REMOVE_RECURSE "${OUT_DIR}")
file(MAKE_DIRECTORY "${OUT_DIR}")
# EMULATOR runs a cross-built generator (Wine for the Windows build); empty otherwise.
execute_process(COMMAND ${EMULATOR} "${ICONGEN}" "${OUT_DIR}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "corvane-icongen failed with ${status}")
endif()
file(GLOB drawn RELATIVE "${OUT_DIR}" "${OUT_DIR}/*")
file(GLOB committed RELATIVE "${ICON_DIR}" "${ICON_DIR}/*")
list(SORT drawn)
list(SORT committed)
if(NOT drawn STREQUAL committed)
  message(FATAL_ERROR "res/icons/ holds ${committed}, the generator draws ${drawn}")
endif()
foreach(name ${drawn})
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUT_DIR}/${name}" "${ICON_DIR}/${name}"
    RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "res/icons/${name} differs from what corvane-icongen draws; "
                        "run corvane-icongen res/icons and commit the result")
  endif()
endforeach()
