# Runs a picture generator (corvane-artgen, corvane-icongen) into a fresh directory and
# compares what it draws with the committed files byte for byte.
# Arguments: GENERATOR (the program), OUT_DIR (scratch directory), COMMITTED_DIR (the
# committed files), FILES (the names it must draw there; without it, the generator must
# draw exactly the files of COMMITTED_DIR), EMULATOR (what runs a cross-built generator,
# such as wine; empty for a native build).
file(REMOVE_RECURSE "${OUT_DIR}")
file(MAKE_DIRECTORY "${OUT_DIR}")
get_filename_component(generator "${GENERATOR}" NAME_WE)
file(RELATIVE_PATH committed_name "${CMAKE_CURRENT_LIST_DIR}/../.." "${COMMITTED_DIR}")
execute_process(COMMAND ${EMULATOR} "${GENERATOR}" "${OUT_DIR}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${generator} failed with ${status}")
endif()
if(NOT FILES)
  file(GLOB drawn RELATIVE "${OUT_DIR}" "${OUT_DIR}/*")
  file(GLOB committed RELATIVE "${COMMITTED_DIR}" "${COMMITTED_DIR}/*")
  list(SORT drawn)
  list(SORT committed)
  if(NOT drawn STREQUAL committed)
    message(FATAL_ERROR "${committed_name}/ holds ${committed}, ${generator} draws ${drawn}")
  endif()
  set(FILES ${drawn})
endif()
foreach(name ${FILES})
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUT_DIR}/${name}" "${COMMITTED_DIR}/${name}"
    RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "${committed_name}/${name} differs from what ${generator} draws; "
                        "run ${generator} ${committed_name} and commit the result")
  endif()
endforeach()
