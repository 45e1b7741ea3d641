# CheckVersions.cmake: the version and copyright year the project builds are the ones its
# package files announce: the Debian changelog's latest entry, the metainfo's latest
# release and the manual pages' headers; the licence and the Debian copyright file name
# the same year, and the copyright file carries the licence's own terms.
# Run with -DVERSION= -DYEARS= -DSOURCE_DIR=.
function(expect file pattern what)
  file(READ ${SOURCE_DIR}/${file} text)
  if(NOT text MATCHES "${pattern}")
    message(FATAL_ERROR "${file} does not announce ${what}; update it with the project")
  endif()
endfunction()

string(REPLACE "." "\\." version "${VERSION}")
expect(debian/changelog "^corvane \\(${version}\\) " "version ${VERSION}")
expect(packaging/org.corvane.Corvane.metainfo.xml
  "<releases>[ \n]*<release version=\"${version}\"" "version ${VERSION}")
expect(packaging/man/corvane.6 "\n\\.TH CORVANE 6 [^\n]* \"Corvane ${version}\"" "version ${VERSION}")
expect(packaging/man/corvane-sim.1 "\n\\.TH CORVANE-SIM 1 [^\n]* \"Corvane ${version}\""
  "version ${VERSION}")
expect(LICENSE "\nCopyright ${YEARS} The Corvane developers\n" "the years ${YEARS}")
expect(debian/copyright "\nFiles: \\*\nCopyright: ${YEARS} The Corvane developers\n"
  "the years ${YEARS}")

# The Expat paragraph of the copyright file is LICENSE's terms, each line indented and
# blank lines as ".".
file(READ ${SOURCE_DIR}/LICENSE licence)
string(FIND "${licence}" "Permission is hereby granted" terms_start)
string(SUBSTRING "${licence}" ${terms_start} -1 terms)
string(STRIP "${terms}" terms)
string(REPLACE "\n\n" "\n.\n" terms "${terms}")
string(REPLACE "\n" "\n " terms " ${terms}")
file(READ ${SOURCE_DIR}/debian/copyright copyright)
string(FIND "${copyright}" "\nLicense: Expat\n${terms}\n" found)
if(found EQUAL -1)
  message(FATAL_ERROR "debian/copyright's Expat paragraph is not LICENSE's terms")
endif()
