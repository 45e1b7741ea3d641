# Windows.cmake: what the Windows zip holds (scripts/build-windows.sh packs it):
# corvane.exe and corvane-sim.exe at the top of a folder named with the version, beside
# the players' README, the licence and the notices of the third-party code that the
# static programs carry.
# Both programs are static, so the zip needs nothing else; it is unpacked and played
# where it lies.
foreach(program corvane corvane-sim)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION .)
  endif()
endforeach()
# The players' README, not the developers': Windows line ends, and a byte-order mark (in
# the template) so that every editor there reads its Chinese as UTF-8.
set(players_readme ${CMAKE_CURRENT_BINARY_DIR}/README.txt)
configure_file(${CMAKE_CURRENT_LIST_DIR}/windows/README.txt.in ${players_readme} @ONLY
               NEWLINE_STYLE WIN32)
# The notices of the run-time libraries linked into the programs (mingw-w64, winpthreads,
# GCC's), which their licences ask binary copies to carry; Windows line ends too.
set(notices ${CMAKE_CURRENT_BINARY_DIR}/THIRD-PARTY-NOTICES.txt)
configure_file(${CMAKE_CURRENT_LIST_DIR}/windows/THIRD-PARTY-NOTICES.txt ${notices} @ONLY
               NEWLINE_STYLE WIN32)
install(FILES ${players_readme} ${notices} ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION .)
