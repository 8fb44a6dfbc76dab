# The portable program as players download it (make portable, make dist):
# munvelak-VERSION-linux-ARCH.tar.gz, a folder of the same name (not the
# source archive's munvelak-VERSION/, beside which it may be unpacked) with the
# program, its manual page, the player's guide as the README (the pictures it
# shows beside it), the license and the changelog, packed by the release's one
# archive writer.
if(CMAKE_SYSTEM_PROCESSOR STREQUAL aarch64)
  set(portable_arch arm64)  # Debian's name, and the one players look for
else()
  set(portable_arch ${CMAKE_SYSTEM_PROCESSOR})
endif()
set(portable_name munvelak-${PROJECT_VERSION}-linux-${portable_arch})
set(portable_tarball ${PROJECT_BINARY_DIR}/${portable_name}.tar.gz)
set(portable_folder ${PROJECT_BINARY_DIR}/portable-folder/${portable_name})

# The guide with its "Starting the game" for this folder instead of the
# Debian package's, and its links to the license and the changelog pointing
# beside it.
set(start_section ${PROJECT_SOURCE_DIR}/doc/guide-start-any-linux.md)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${start_section})
set(guide "${MUNVELAK_GUIDE_TEXT}")
file(READ ${start_section} start)
set(FOLDER ${portable_name})
string(CONFIGURE "${start}" start @ONLY)
# The section runs from its heading to the next one.
string(FIND "${guide}" "\n## Starting the game\n" start_begin)
if(start_begin LESS 0)
  message(FATAL_ERROR "doc/guide.md has no section \"## Starting the game\"")
endif()
math(EXPR start_begin "${start_begin} + 1")
string(SUBSTRING "${guide}" 0 ${start_begin} before)
string(SUBSTRING "${guide}" ${start_begin} -1 after)
string(FIND "${after}" "\n## " start_length)
if(start_length LESS 0)
  message(FATAL_ERROR "doc/guide.md has no section after \"## Starting the game\"")
endif()
math(EXPR start_length "${start_length} + 1")
string(SUBSTRING "${after}" ${start_length} -1 after)
set(readme "${before}${start}${after}")
string(REPLACE "](../LICENSE)" "](LICENSE)" readme "${readme}")
string(REPLACE "](../CHANGELOG.md)" "](CHANGELOG.md)" readme "${readme}")
set(portable_readme ${MUNVELAK_DOCUMENTS_DIR}/portable-README.md)
write_document(${portable_readme} "${readme}")

# The folder is laid out afresh each time, so that nothing of an older one
# goes into the tarball.
add_custom_command(
  OUTPUT ${portable_tarball}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${portable_folder}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${portable_folder}/images
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:munvelak> ${MUNVELAK_MANUAL}
          ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${portable_folder}
  COMMAND ${CMAKE_COMMAND} -E copy ${portable_readme} ${portable_folder}/README.md
  COMMAND ${CMAKE_COMMAND} -E copy ${MUNVELAK_GUIDE_PICTURES} ${portable_folder}/images
  COMMAND ${PROJECT_SOURCE_DIR}/scripts/archive-folder ${portable_folder} ${portable_tarball}
          ${portable_name}
  DEPENDS munvelak ${portable_readme} ${MUNVELAK_MANUAL} ${PROJECT_SOURCE_DIR}/LICENSE
          ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${MUNVELAK_GUIDE_PICTURES}
          ${PROJECT_SOURCE_DIR}/scripts/archive-folder
  COMMENT "Packing ${portable_name}.tar.gz"
  VERBATIM)
add_custom_target(portable_tarball DEPENDS ${portable_tarball})
