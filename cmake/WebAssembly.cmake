# WebAssembly.cmake: settings for a build with Emscripten (emcmake cmake ...).
#
# The core, the scripted runner and the unit tests run under node; the browser page
# (platform/backend/web) is linked from the same objects with settings of its own.

# Emscripten ignores C++ exceptions by default: a throw aborts the program. The
# scripted backend ends the process by throwing, so both compiling and linking need
# them switched on.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)

# Two WebAssembly features every current browser and node have, on by default wherever
# the compiler offers them: 128-bit SIMD, with which the compiler vectorises the pixel
# loops, and bulk memory, which makes each memcpy (a row of a picture) one instruction
# instead of a call out to JavaScript. Neither changes a result: SIMD here is integer
# work and the same arithmetic in lanes.
include(CheckCXXCompilerFlag)
check_cxx_compiler_flag(-msimd128 CORVANE_COMPILER_HAS_WASM_SIMD)
check_cxx_compiler_flag(-mbulk-memory CORVANE_COMPILER_HAS_WASM_BULK_MEMORY)
option(CORVANE_WASM_SIMD "Compile for WebAssembly SIMD" ${CORVANE_COMPILER_HAS_WASM_SIMD})
option(CORVANE_WASM_BULK_MEMORY "Compile for WebAssembly bulk memory"
  ${CORVANE_COMPILER_HAS_WASM_BULK_MEMORY})
if(CORVANE_WASM_SIMD)
  add_compile_options(-msimd128)
  add_link_options(-msimd128)
endif()
if(CORVANE_WASM_BULK_MEMORY)
  add_compile_options(-mbulk-memory)
  add_link_options(-mbulk-memory)
endif()

# The generated JavaScript of Emscripten 3.1 loads its .wasm with fetch when fetch
# exists, which node 18 and later offer but cannot use on a file path.
find_program(CORVANE_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${CORVANE_NODE};--no-experimental-fetch")

# A program meant for node (tools and tests) reads and writes the host's files directly.
function(corvane_node_program target)
  target_link_options(${target} PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1)
endfunction()

# GoogleTest for WebAssembly is built from its sources (CORVANE_GOOGLETEST_SOURCE).
if(CORVANE_TESTS AND NOT TARGET GTest::gtest_main)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${CORVANE_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  if(NOT TARGET GTest::gtest_main)
    add_library(GTest::gtest ALIAS gtest)
    add_library(GTest::gtest_main ALIAS gtest_main)
  endif()
endif()
