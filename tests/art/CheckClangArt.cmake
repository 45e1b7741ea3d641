# Builds corvane-artgen with another compiler (CXX, e.g. clang++) and checks that it draws
# the committed pictures byte for byte too: the generator's output must not depend on the
# compiler's choices (argument evaluation order, floating-point contraction).
# Arguments: CXX, SOURCE_DIR (the project), OUT_DIR (scratch directory), RES_DIR, FILES
# (the pictures' names).
file(GLOB sources "${SOURCE_DIR}/tools/artgen/*.cpp")
list(APPEND sources "${SOURCE_DIR}/tools/common/PngWriter.cpp")
file(MAKE_DIRECTORY "${OUT_DIR}")
set(program "${OUT_DIR}/corvane-artgen-other-compiler")
execute_process(
  COMMAND "${CXX}" -std=c++20 -O2 -ffp-contract=off -I "${SOURCE_DIR}/tools/common" -I "${SOURCE_DIR}" ${sources}
          -o "${program}"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "building corvane-artgen with ${CXX} failed")
endif()
set(GENERATOR "${program}")
set(OUT_DIR "${OUT_DIR}/pictures")
set(COMMITTED_DIR "${RES_DIR}")
include("${CMAKE_CURRENT_LIST_DIR}/CheckReproducible.cmake")
