# Where `cmake --install` and the Debian package put the game and its documents.
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/InstalledDocuments.cmake)

# Debian's games live in /usr/games: the package preset sets this to games.
set(MUNVELAK_INSTALL_BINDIR "bin" CACHE STRING
    "Directory under the install prefix for the game's binary (for example bin or games)")

# Installing and packaging take the tree as built: `make package` builds first,
# and the packaging tests must not start a build of their own.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

# The folders that an install makes on its way (usr/share/man/man6, ...) get
# the modes Debian wants, whatever the umask of whoever builds the package:
# without this, a umask of 002 gives a package of other bytes.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# A build without the terminal program (MUNVELAK_TERMINAL=OFF) installs its documents only.
if(TARGET munvelak)
  install(TARGETS munvelak RUNTIME DESTINATION ${MUNVELAK_INSTALL_BINDIR})
  # A stripped install (cmake --install --strip, and CPack) also drops what
  # Debian's own strip drops: the compilers' version notes, which only take room.
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
                      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${MUNVELAK_INSTALL_BINDIR}/$<TARGET_FILE_NAME:munvelak>\"
                      COMMAND_ERROR_IS_FATAL ANY)
    endif()")
endif()

# The guide and the manual page name the paths of the install they are in,
# which only the install knows (cmake --install --prefix).
install(CODE "
  set(GUIDE \"${MUNVELAK_INSTALLED_GUIDE}\")
  set(MANUAL \"${MUNVELAK_MANUAL}\")
  set(STAGING \"${MUNVELAK_DOCUMENTS_DIR}/installed\")
  set(BINDIR \"${MUNVELAK_INSTALL_BINDIR}\")
  set(DOCDIR \"${CMAKE_INSTALL_DOCDIR}\")
  set(MANDIR \"${CMAKE_INSTALL_MANDIR}\")
  set(GZIP_SCRIPT \"${PROJECT_SOURCE_DIR}/cmake/gzip_file.cmake\")
  include(\"${PROJECT_SOURCE_DIR}/cmake/install_documents.cmake\")
")
install(FILES ${MUNVELAK_DOCUMENTS_DIR}/copyright ${MUNVELAK_DOCUMENTS_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The title page names the licence by the name this edition ships it under:
# the package's is copyright, as Debian wants; any other install also gets it
# under the name that its program gives.
if(NOT MUNVELAK_LICENCE_FILE STREQUAL "copyright")
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR}
          RENAME ${MUNVELAK_LICENCE_FILE})
endif()
install(FILES ${MUNVELAK_GUIDE_PICTURES} DESTINATION ${CMAKE_INSTALL_DOCDIR}/images)
# The desktop's menu entry, which opens the game in a terminal, and its icon.
install(FILES ${PROJECT_SOURCE_DIR}/data/munvelak.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/munvelak.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

include(${CMAKE_CURRENT_LIST_DIR}/DebianPackage.cmake)
