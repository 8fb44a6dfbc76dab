# The documents as they are installed, made in the build tree from the ones in
# the repository (the guide and the manual page take the install's paths when
# installed: install_documents.cmake): the changelog compressed as Debian wants
# it, the license as a machine-readable copyright file, the player's guide as
# the README, its links pointing where the install puts what they name, and
# the manual page; these two with the keys help of doc/keys.txt.
set(MUNVELAK_DOCUMENTS_DIR ${PROJECT_BINARY_DIR}/documents)
file(MAKE_DIRECTORY ${MUNVELAK_DOCUMENTS_DIR})

include(${CMAKE_CURRENT_LIST_DIR}/WriteDocument.cmake)

# The contact written into the package, its changelog and copyright file.
set(MUNVELAK_MAINTAINER "Munvelak Trail developers <munvelak@users.noreply.example>")

add_custom_command(
  OUTPUT ${MUNVELAK_DOCUMENTS_DIR}/changelog.gz
  COMMAND ${PROJECT_SOURCE_DIR}/cmake/debian_changelog.sh ${PROJECT_SOURCE_DIR}/CHANGELOG.md
          ${PROJECT_NAME} ${PROJECT_VERSION} "${MUNVELAK_MAINTAINER}"
          ${MUNVELAK_DOCUMENTS_DIR}/changelog
  COMMAND ${CMAKE_COMMAND} -DINPUT=${MUNVELAK_DOCUMENTS_DIR}/changelog
          -DOUTPUT=${MUNVELAK_DOCUMENTS_DIR}/changelog.gz -P ${PROJECT_SOURCE_DIR}/cmake/gzip_file.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_SOURCE_DIR}/cmake/debian_changelog.sh
          ${PROJECT_SOURCE_DIR}/cmake/gzip_file.cmake
  COMMENT "Making the changelog from CHANGELOG.md"
  VERBATIM)

add_custom_target(documents ALL DEPENDS ${MUNVELAK_DOCUMENTS_DIR}/changelog.gz)

# The copyright file in Debian's machine-readable format, from LICENSE: its
# copyright line and its terms, each line of the terms indented by one space
# and a blank line written as " .".
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
if(NOT license MATCHES "^MIT License\n\nCopyright \\(c\\) ([^\n]+)\n\n(.+[^\n])\n*$")
  message(FATAL_ERROR "LICENSE is not the MIT License with one copyright line")
endif()
set(copyright_holders "${CMAKE_MATCH_1}")
string(REPLACE "\n" "\n " license_terms " ${CMAKE_MATCH_2}")
string(REPLACE "\n \n" "\n .\n" license_terms "${license_terms}")
file(CONFIGURE OUTPUT ${MUNVELAK_DOCUMENTS_DIR}/copyright @ONLY CONTENT
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Munvelak Trail
Upstream-Contact: @MUNVELAK_MAINTAINER@

Files: *
Copyright: @copyright_holders@
License: Expat

License: Expat
@license_terms@
")

# The player's guide, doc/guide.md, is the package's README: what the game is,
# how to start it, its keys and the terminal it needs. The source's own README,
# about the build, the tests and the code, and the other documents of doc/
# stay with the source. The guide links to the pictures, the changelog and the
# license by their paths in the repository; installed, the pictures are in
# images/ beside it and the license is the copyright file.
set(MUNVELAK_GUIDE ${PROJECT_SOURCE_DIR}/doc/guide.md)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${MUNVELAK_GUIDE})
set(MUNVELAK_INSTALLED_GUIDE ${MUNVELAK_DOCUMENTS_DIR}/README.md)
file(READ ${MUNVELAK_GUIDE} text)
# Its table of keys is doc/keys.txt's (cmake/KeysHelp.cmake), as is the
# manual page's.
keys_help_put(text doc/guide.md "\n## Keys\n\n" "\n\n" "${MUNVELAK_KEYS_MARKDOWN}")
set(MUNVELAK_GUIDE_TEXT "${text}")
set(MUNVELAK_MANUAL ${MUNVELAK_DOCUMENTS_DIR}/munvelak.6)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/doc/munvelak.6)
file(READ ${PROJECT_SOURCE_DIR}/doc/munvelak.6 manual)
keys_help_put(manual doc/munvelak.6 ".SH KEYS\n" "\n.PP\n" "${MUNVELAK_KEYS_ROFF}")
write_document(${MUNVELAK_MANUAL} "${manual}")
# The pictures the guide shows, the ones installed beside it. (The links'
# opening "](" is left out of the matches: a bracket in a list's item keeps
# CMake from splitting the list there.)
string(REGEX MATCHALL "\\(images/[^)]+" picture_links "${text}")
set(MUNVELAK_GUIDE_PICTURES "")
foreach(link IN LISTS picture_links)
  string(SUBSTRING "${link}" 1 -1 picture)
  list(APPEND MUNVELAK_GUIDE_PICTURES ${PROJECT_SOURCE_DIR}/doc/${picture})
endforeach()
string(REPLACE "](../LICENSE)" "](copyright)" text "${text}")
string(REPLACE "](../CHANGELOG.md)" "](changelog.gz)" text "${text}")
write_document(${MUNVELAK_INSTALLED_GUIDE} "${text}")
