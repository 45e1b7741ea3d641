# CheckIncludeGraph.cmake: the program's files include each other without a circle, the
# game's code (aircraft/, battle/, graphics/, app/, res/) reaches the window systems and
# the device libraries only through the platform layer, and the layer's core (the files
# directly in platform/, and the interfaces directly in platform/backend/ and
# platform/system/) includes no system header: only the backends' and the systems' own
# folders below them know an operating system or a window system.
#
# A file and its header count as one unit (platform/backend/qt/ViewWidget.cpp and .h are the unit
# platform/backend/qt/ViewWidget); a unit depends on every unit whose header it includes with
# #include "...". Arguments: SOURCE_DIR (the project).
file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}"
  "${SOURCE_DIR}/platform/*.h" "${SOURCE_DIR}/platform/*.cpp"
  "${SOURCE_DIR}/aircraft/*.h" "${SOURCE_DIR}/aircraft/*.cpp"
  "${SOURCE_DIR}/battle/*.h" "${SOURCE_DIR}/battle/*.cpp"
  "${SOURCE_DIR}/graphics/*.h" "${SOURCE_DIR}/graphics/*.cpp"
  "${SOURCE_DIR}/app/*.h" "${SOURCE_DIR}/app/*.cpp"
  "${SOURCE_DIR}/res/*.h" "${SOURCE_DIR}/res/*.cpp"
  "${SOURCE_DIR}/tools/*.h" "${SOURCE_DIR}/tools/*.cpp")

# The headers of the window systems and device libraries the backends use, which the
# game's code never includes: Qt's (<QWidget>, <QtGui/QImage>), SDL's, X11's and its
# kin's, the Windows API's and Emscripten's.
set(window_system_headers
  "Q[A-Za-z]*(/[A-Za-z]+)?|SDL[^>]*|X11/[^>]+|xcb/[^>]+|wayland-[^>]+|[Ww]indows[x]?\\.h|win[a-z]+\\.h|[Xx][Ii]nput\\.h|emscripten[^>]*")

set(units "")
set(problems "")
foreach(file ${files})
  string(REGEX REPLACE "\\.(h|cpp)$" "" unit "${file}")
  string(MAKE_C_IDENTIFIER "${unit}" key)
  list(APPEND units "${unit}")
  get_filename_component(folder "${file}" DIRECTORY)
  file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^#include [\"<]")
  foreach(line ${lines})
    if(line MATCHES "^#include \"([^\"]+)\\.h\"")
      set(target "${CMAKE_MATCH_1}")
      # Tools include their own headers by name alone.
      if(NOT EXISTS "${SOURCE_DIR}/${target}.h" AND EXISTS "${SOURCE_DIR}/${folder}/${target}.h")
        set(target "${folder}/${target}")
      endif()
      if(NOT target STREQUAL unit AND EXISTS "${SOURCE_DIR}/${target}.h")
        list(APPEND deps_${key} "${target}")
      endif()
    elseif(file MATCHES "^(aircraft|battle|graphics|app|res)/" AND
           line MATCHES "^#include <(${window_system_headers})>")
      list(APPEND problems "${file} includes the window system's <${CMAKE_MATCH_1}>")
    elseif(file MATCHES "^platform/((backend|system)/)?[^/]+$" AND line MATCHES "^#include <([^>]+)>")
      # The C++ library's headers have neither a .h nor a folder in their names.
      set(header "${CMAKE_MATCH_1}")
      if(header MATCHES "(\\.h$|/|^Q)")
        list(APPEND problems "${file} includes the system header <${header}>")
      endif()
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES units)

# Depth-first search with three colours; a grey unit met again closes a circle.
function(visit unit path)
  string(MAKE_C_IDENTIFIER "${unit}" key)
  if(colour_${key} STREQUAL "black")
    return()
  endif()
  if(colour_${key} STREQUAL "grey")
    message(FATAL_ERROR "include circle: ${path} -> ${unit}")
  endif()
  set(colour_${key} "grey" PARENT_SCOPE)
  set(colour_${key} "grey")
  if(DEFINED deps_${key})
    list(REMOVE_DUPLICATES deps_${key})
    foreach(next ${deps_${key}})
      visit("${next}" "${path} -> ${unit}")
      string(MAKE_C_IDENTIFIER "${next}" next_key)
      set(colour_${next_key} "black")
    endforeach()
  endif()
  set(colour_${key} "black" PARENT_SCOPE)
endfunction()

foreach(unit ${units})
  visit("${unit}" "")
endforeach()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "system headers where they do not belong:\n  ${text}")
endif()
list(LENGTH units count)
message(STATUS "${count} units checked: no include circle")
