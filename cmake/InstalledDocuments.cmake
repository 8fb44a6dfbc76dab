# The documents as they are installed, made in the build tree from the ones in
# the repository: the manual page and the changelog compressed as Debian wants
# them, the license as a machine-readable copyright file, and the README with
# its links pointing where the install puts what they name.
set(MUNVELAK_DOCUMENTS_DIR ${PROJECT_BINARY_DIR}/documents)
file(MAKE_DIRECTORY ${MUNVELAK_DOCUMENTS_DIR})

# The contact written into the package, its changelog and copyright file.
set(MUNVELAK_MAINTAINER "Munvelak Trail developers <munvelak@users.noreply.example>")

add_custom_command(
  OUTPUT ${MUNVELAK_DOCUMENTS_DIR}/munvelak.6.gz
  COMMAND ${CMAKE_COMMAND} -DINPUT=${PROJECT_SOURCE_DIR}/doc/munvelak.6
          -DOUTPUT=${MUNVELAK_DOCUMENTS_DIR}/munvelak.6.gz -P ${PROJECT_SOURCE_DIR}/cmake/gzip_file.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/doc/munvelak.6 ${PROJECT_SOURCE_DIR}/cmake/gzip_file.cmake
  COMMENT "Compressing the manual page"
  VERBATIM)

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

add_custom_target(documents ALL
  DEPENDS ${MUNVELAK_DOCUMENTS_DIR}/munvelak.6.gz ${MUNVELAK_DOCUMENTS_DIR}/changelog.gz)

# The copyright file in Debian's machine-readable format, from LICENSE: its
# copyright line and its terms, each line of the terms indented by one space
# and a blank line written as " .".
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/README.md)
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

# The README and the documents in doc/ (doc/performance.md, ...) link to one
# another, to the pictures and to the license by their paths in the
# repository; installed, they all sit in one folder, with the pictures in
# images/ and the license as copyright.
file(GLOB MUNVELAK_DOC_PAGES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/doc/*.md)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${MUNVELAK_DOC_PAGES})
set(MUNVELAK_INSTALLED_PAGES ${MUNVELAK_DOCUMENTS_DIR}/README.md)
foreach(page ${PROJECT_SOURCE_DIR}/README.md ${MUNVELAK_DOC_PAGES})
  get_filename_component(page_name ${page} NAME)
  file(READ ${page} text)
  if(page_name STREQUAL "README.md")
    string(REPLACE "](doc/" "](" text "${text}")
    set(up "")
  else()
    string(REPLACE "](../doc/" "](" text "${text}")
    set(up "../")
    list(APPEND MUNVELAK_INSTALLED_PAGES ${MUNVELAK_DOCUMENTS_DIR}/${page_name})
  endif()
  string(REPLACE "](${up}README.md" "](README.md" text "${text}")
  string(REPLACE "](${up}LICENSE)" "](copyright)" text "${text}")
  string(REPLACE "](${up}CHANGELOG.md)" "](changelog.gz)" text "${text}")
  # Written only when it changed, so that a new configure leaves its time alone.
  set(installed ${MUNVELAK_DOCUMENTS_DIR}/${page_name})
  set(written "")
  if(EXISTS ${installed})
    file(READ ${installed} written)
  endif()
  if(NOT written STREQUAL text)
    file(WRITE ${installed} "${text}")
  endif()
endforeach()
