# The Debian package that `make package` makes with CPack (the package preset).
set(CPACK_PACKAGE_NAME munvelak)
set(CPACK_PACKAGE_VENDOR "Munvelak Trail developers")
set(CPACK_PACKAGE_CONTACT "${MUNVELAK_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sled-dog race across Alaska on a colour text screen")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Munvelak Trail is a single-player text-mode game: drive a dog team 1163 miles\n"
       "from Anchorage to Nome through 26 checkpoints, face the weather and the\n"
       "trail, and race for a place in the winners table. It runs in any terminal\n"
       "of 80 by 24 or more that shows colours.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${MUNVELAK_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Control files with the modes Debian's own tools give them.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# dpkg-shlibdeps works out the libraries the binary links to (libc, libstdc++,
# libtinfo) with their minimum versions.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
