# CheckVersions.cmake: the version the project builds is the one its package files
# announce: the changelog's latest entry, the metainfo's latest release and the manual
# pages' headers. Run with -DVERSION= -DPACKAGING_DIR=.
function(expect_version file pattern)
  file(READ ${PACKAGING_DIR}/${file} text)
  if(NOT text MATCHES "${pattern}")
    message(FATAL_ERROR "${file} does not announce version ${VERSION}; update it with the project")
  endif()
endfunction()

string(REPLACE "." "\\." version "${VERSION}")
expect_version(changelog "^corvane \\(${version}\\) ")
expect_version(org.corvane.Corvane.metainfo.xml "<releases>[ \n]*<release version=\"${version}\"")
expect_version(man/corvane.6 "\n\\.TH CORVANE 6 [^\n]* \"Corvane ${version}\"")
expect_version(man/corvane-sim.1 "\n\\.TH CORVANE-SIM 1 [^\n]* \"Corvane ${version}\"")
