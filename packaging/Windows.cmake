# Windows.cmake: the Windows zip (cpack -G ZIP): corvane.exe and corvane-sim.exe at the
# top of a folder named with the version, beside the README and the licence. Both programs are static, so
# the zip needs nothing else; it is unpacked and played where it lies.
foreach(program corvane corvane-sim)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION .)
  endif()
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME Corvane)
set(CPACK_PACKAGE_VENDOR "Corvane developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME Corvane-${PROJECT_VERSION}-win64)
set(CPACK_STRIP_FILES ON)
include(CPack)
