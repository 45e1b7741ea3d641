# CheckInstall.cmake: installs the build as a user would into their own PREFIX, and as a
# system package does into /usr under a staging DESTDIR, and checks what a desktop and a
# shell find there. Run with -DBUILD_DIR= -DAPP_ID= -DPREFIX= (a scratch folder).
file(REMOVE_RECURSE ${PREFIX})

# Installs the build to `prefix` (under `destdir` if given) and returns the folder the
# files landed in.
function(install_build prefix destdir out_root)
  set(saved_destdir "$ENV{DESTDIR}")
  set(ENV{DESTDIR} "${destdir}")
  execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
    RESULT_VARIABLE result OUTPUT_QUIET)
  set(ENV{DESTDIR} "${saved_destdir}")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install --prefix ${prefix} failed: ${result}")
  endif()
  set(${out_root} "${destdir}${prefix}" PARENT_SCOPE)
endfunction()

function(expect_files root)
  foreach(file ${ARGN})
    if(NOT EXISTS ${root}/${file})
      message(FATAL_ERROR "not installed: ${root}/${file}")
    endif()
  endforeach()
endfunction()

set(sizes 16 32 48 64 128 256)
set(expected
  games/corvane
  bin/corvane-sim
  share/applications/${APP_ID}.desktop
  share/metainfo/${APP_ID}.metainfo.xml
  share/icons/hicolor/scalable/apps/${APP_ID}.svg
  share/man/man6/corvane.6.gz
  share/man/man1/corvane-sim.1.gz
  share/doc/corvane/copyright
  share/doc/corvane/changelog.gz)
foreach(size ${sizes})
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()

# As a system package: the game in /usr/games, which is on the search path, so no link.
install_build(/usr ${PREFIX}/staging system_root)
expect_files(${system_root} ${expected})
if(EXISTS ${system_root}/bin/corvane OR IS_SYMLINK ${system_root}/bin/corvane)
  message(FATAL_ERROR "a system installation must not put corvane in /usr/bin")
endif()

# For one user: the same layout, and bin/corvane leads to the game.
install_build(${PREFIX}/user "" root)
expect_files(${root} ${expected})
if(NOT IS_SYMLINK ${root}/bin/corvane)
  message(FATAL_ERROR "a user's installation has no bin/corvane link")
endif()
file(REAL_PATH ${root}/bin/corvane linked)
file(REAL_PATH ${root}/games/corvane game)
if(NOT linked STREQUAL game)
  message(FATAL_ERROR "bin/corvane leads to ${linked}, not to ${game}")
endif()

# Each icon is a PNG of the size its folder names (width at bytes 16 to 19) with an alpha
# channel (colour type 6 at byte 25), so that its ground can be transparent.
foreach(size ${sizes})
  file(READ ${root}/share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png header
    LIMIT 26 HEX)
  string(SUBSTRING "${header}" 32 8 width_hex)
  string(SUBSTRING "${header}" 50 2 colour_type)
  math(EXPR width "0x${width_hex}")
  if(NOT width EQUAL size)
    message(FATAL_ERROR "the ${size}x${size} icon is ${width} pixels wide")
  endif()
  if(NOT colour_type STREQUAL "06")
    message(FATAL_ERROR "the ${size}x${size} icon has no alpha channel (colour type ${colour_type})")
  endif()
endforeach()

# The manual pages and the changelog are gzip files (magic 1f 8b).
foreach(file share/man/man6/corvane.6.gz share/man/man1/corvane-sim.1.gz
             share/doc/corvane/changelog.gz)
  file(READ ${root}/${file} magic LIMIT 2 HEX)
  if(NOT magic STREQUAL "1f8b")
    message(FATAL_ERROR "${file} is not compressed")
  endif()
endforeach()

# The copyright file names the licence (Expat, SPDX's MIT) and carries its text.
file(READ ${root}/share/doc/corvane/copyright copyright)
if(NOT copyright MATCHES "\nLicense: Expat\n Permission is hereby granted")
  message(FATAL_ERROR "the copyright file does not carry the Expat (MIT) licence's text")
endif()

# The entry names the installed icon and the program by its bare name.
file(READ ${root}/share/applications/${APP_ID}.desktop entry)
if(NOT entry MATCHES "\nIcon=${APP_ID}\n" OR NOT entry MATCHES "\nExec=corvane\n")
  message(FATAL_ERROR "the desktop entry does not name the icon and the program")
endif()

find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(DESKTOP_FILE_VALIDATE)
  execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${root}/share/applications/${APP_ID}.desktop
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the installed desktop entry is not valid")
  endif()
endif()
