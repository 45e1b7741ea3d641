# WebAssembly.cmake: settings for a build with Emscripten (emcmake cmake ...).
#
# The core, the scripted runner and the unit tests run under node; the browser page
# (platform/web) is linked from the same objects with settings of its own.

# Emscripten ignores C++ exceptions by default: a throw aborts the program. The
# scripted backend ends the process by throwing, so both compiling and linking need
# them switched on.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)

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
