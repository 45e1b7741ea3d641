# Runs corvane-artgen into a fresh directory and compares its four bitmaps with res/ byte for byte.
# Arguments: ARTGEN (the generator), OUT_DIR (scratch directory), RES_DIR (the committed files),
# EMULATOR (what runs a cross-built generator, such as wine; empty for a native build).
file(REMOVE_RECURSE "${OUT_DIR}")
file(MAKE_DIRECTORY "${OUT_DIR}")
execute_process(COMMAND ${EMULATOR} "${ARTGEN}" "${OUT_DIR}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "corvane-artgen failed with ${status}")
endif()
foreach(name sprites background explosion intro)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUT_DIR}/${name}.dib" "${RES_DIR}/${name}.dib"
    RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "res/${name}.dib differs from what corvane-artgen draws; "
                        "run corvane-artgen res and commit the result")
  endif()
endforeach()
