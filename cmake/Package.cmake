# The Debian package (scripts/package, or `cpack` in the build folder): every
# file the install rules put in place, under /usr, with the libraries it
# needs found by dpkg-shlibdeps, so a new installed program or shared library
# needs no edit here.
find_program(DPKG dpkg)
if(DPKG)
  execute_process(COMMAND ${DPKG} --print-architecture
    OUTPUT_VARIABLE JUKORA_DEB_ARCH OUTPUT_STRIP_TRAILING_WHITESPACE)
else()
  set(JUKORA_DEB_ARCH ${CMAKE_SYSTEM_PROCESSOR})
endif()

set(JUKORA_MAINTAINER "Jukora Cataloger developers <maintainers@jukora-cataloger.invalid>"
  CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME jukora-cataloger)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Jukora Cataloger developers")
set(CPACK_PACKAGE_CONTACT ${JUKORA_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${JUKORA_DEB_ARCH})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${JUKORA_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# lp, for printing from the command line.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS cups-client)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "catalogue of the music and files on CDs and drives")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Jukora Cataloger keeps a catalogue of the music and other files spread over
many CDs and local drives. Scanning a disc makes every CD audio track, MP3
and WAV file on it a row with a title, artist, album and genres, taken from
the file name, its folder and its ID3v1 tag.

One window shows the whole catalogue in one grid, sorted nine ways, searched
and marked; marked rows become an album, go to an audio player, get printed
or are edited together. The companion command jukora-catalog does the same
work without windows.")
# Files owned by root whatever the user that builds.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

# The package built, checked with lintian, unpacked into a scratch root and
# run there. Not in a sanitized build, which no package is made from.
if(JUKORA_TESTS AND NOT JUKORA_SANITIZE)
  find_program(LINTIAN lintian)
  find_program(DPKG_DEB dpkg-deb)
  if(LINTIAN AND DPKG_DEB)
    add_test(NAME Package.InstallsIntoAScratchRootAndRuns
      COMMAND bash ${CMAKE_SOURCE_DIR}/tests/package/PackageTest.sh ${CMAKE_BINARY_DIR})
    set_tests_properties(Package.InstallsIntoAScratchRootAndRuns PROPERTIES TIMEOUT 300)
  else()
    message(WARNING "lintian or dpkg-deb not found: the Debian package is not checked")
  endif()
endif()
