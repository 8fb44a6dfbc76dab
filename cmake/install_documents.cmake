# Run by `cmake --install` (and so by CPack), where CMAKE_INSTALL_PREFIX is
# the install's own prefix: installs the player's guide and the manual page
# with the paths of this install. Both are written for the Debian package
# (the game in /usr/games, its documents in /usr/share/doc/munvelak); an
# install into another prefix, or with another folder for the game, gets its
# own paths instead.
#
# Set by the install rule: GUIDE and MANUAL (the texts as the build made
# them), STAGING (a folder of the build tree to write them in), BINDIR,
# DOCDIR and MANDIR (under the prefix), and GZIP_SCRIPT.
set(package_game /usr/games/munvelak)
set(package_copyright /usr/share/doc/munvelak/copyright)
set(game ${CMAKE_INSTALL_PREFIX}/${BINDIR}/munvelak)
set(copyright ${CMAKE_INSTALL_PREFIX}/${DOCDIR}/copyright)

file(READ ${GUIDE} guide)
file(READ ${MANUAL} manual)
if(NOT game STREQUAL package_game)
  # What the guide says of root's PATH holds for /usr/games alone.
  set(package_sentence
      "The game is `${package_game}`:[ \n]+root's `PATH` has no `/usr/games`, so as root type the whole path\\.")
  if(NOT guide MATCHES "${package_sentence}")
    message(FATAL_ERROR "${GUIDE} no longer says where the package puts the game as this install expects")
  endif()
  string(REGEX REPLACE "${package_sentence}"
         "The game is `${game}`:\nwhere that folder is not on your `PATH`, type the whole path." guide "${guide}")
  string(REPLACE "${package_copyright}" "${copyright}" manual "${manual}")
endif()

file(MAKE_DIRECTORY ${STAGING})
file(WRITE ${STAGING}/README.md "${guide}")
file(WRITE ${STAGING}/munvelak.6 "${manual}")
execute_process(COMMAND ${CMAKE_COMMAND} -DINPUT=${STAGING}/munvelak.6 -DOUTPUT=${STAGING}/munvelak.6.gz
                        -P ${GZIP_SCRIPT}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "could not compress the manual page")
endif()
file(INSTALL DESTINATION ${CMAKE_INSTALL_PREFIX}/${DOCDIR} TYPE FILE FILES ${STAGING}/README.md)
file(INSTALL DESTINATION ${CMAKE_INSTALL_PREFIX}/${MANDIR}/man6 TYPE FILE FILES ${STAGING}/munvelak.6.gz)
