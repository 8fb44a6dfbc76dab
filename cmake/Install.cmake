# Where `cmake --install` and the Debian package put the game and its documents.
include(GNUInstallDirs)

set(MUNVELAK_INSTALL_BINDIR "bin" CACHE STRING
    "Directory under the install prefix for the game's binary (for example bin or games)")

# Installing and packaging take the tree as built: `make package` builds first,
# and the packaging tests must not start a build of their own.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

install(TARGETS munvelak RUNTIME DESTINATION ${MUNVELAK_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/doc/munvelak.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/README.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# Debian looks for the license terms of a package under this name.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)
# The README shows these pictures by their paths beside it.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/doc/images DESTINATION ${CMAKE_INSTALL_DOCDIR}/doc)

set(CPACK_PACKAGE_NAME munvelak)
set(CPACK_PACKAGE_VENDOR "Munvelak Trail developers")
set(CPACK_PACKAGE_CONTACT "Munvelak Trail developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sled-dog race across Alaska on a colour text screen")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Munvelak Trail is a single-player text-mode game: drive a dog team 1163 miles\n"
       "from Anchorage to Nome through 26 checkpoints, face the weather and the\n"
       "trail, and race for a place in the winners table. It runs in any terminal\n"
       "of 80 by 24 or more that shows colours.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Munvelak Trail developers")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# dpkg-shlibdeps works out the libraries the binary links to (libc, libstdc++,
# libtinfo) with their minimum versions.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
