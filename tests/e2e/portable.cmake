# The portable programs (make portable, and make portable ARCH=arm64) in an
# empty root and in the scenarios that play pages on the terminal: make
# portable-test builds them, and runs these with the label "portable". The
# scenarios left out need the program to take a library preloaded into it (a
# frozen clock, a terminal that refuses its settings), which a static program
# does not, or build the game from its sources.
set(MUNVELAK_PORTABLE_PROGRAM ${PROJECT_SOURCE_DIR}/build-portable/munvelak
    CACHE FILEPATH "The x86-64 portable program that the portable tests run")
set(MUNVELAK_PORTABLE_ARM64_PROGRAM ${PROJECT_SOURCE_DIR}/build-portable-arm64/munvelak
    CACHE FILEPATH "The arm64 portable program that the portable tests run under qemu")
find_program(QEMU_AARCH64 qemu-aarch64-static)

set(portable_scenarios
  test_pages_title test_pages_outfit test_race_whole test_input_typeahead
  test_fault_eight_colours test_fault_interrupt test_fault_resize test_fault_resize_mid_key
  test_fault_signals test_fault_suspend)
# Under the emulator: the pages, a whole race, and the keys and signals that
# reach the program through it.
set(portable_arm64_scenarios
  test_pages_title test_pages_outfit test_race_whole test_fault_eight_colours
  test_fault_interrupt test_fault_resize)

add_e2e_scenario(${CMAKE_CURRENT_SOURCE_DIR}/empty_root.py portable
                 ${MUNVELAK_PORTABLE_PROGRAM} portable "")
foreach(name ${portable_scenarios})
  add_e2e_scenario(${CMAKE_CURRENT_SOURCE_DIR}/${name}.py portable
                   ${MUNVELAK_PORTABLE_PROGRAM} portable "")
endforeach()

if(QEMU_AARCH64)
  add_e2e_scenario(${CMAKE_CURRENT_SOURCE_DIR}/empty_root.py arm64
                   ${MUNVELAK_PORTABLE_ARM64_PROGRAM} portable ${QEMU_AARCH64})
  foreach(name ${portable_arm64_scenarios})
    add_e2e_scenario(${CMAKE_CURRENT_SOURCE_DIR}/${name}.py arm64
                     ${MUNVELAK_PORTABLE_ARM64_PROGRAM} portable ${QEMU_AARCH64})
  endforeach()
endif()

# What the programs are (static, stripped, of their machine), and their
# tarballs as players unpack them.
add_test(NAME portable.static_program
         COMMAND ${PROJECT_SOURCE_DIR}/tests/packaging/static_program_test.sh
                 ${MUNVELAK_PORTABLE_PROGRAM} "Advanced Micro Devices X86-64" ${PROJECT_VERSION})
add_test(NAME portable.tarball
         COMMAND ${PROJECT_SOURCE_DIR}/tests/packaging/portable_tarball_test.sh
                 ${PROJECT_SOURCE_DIR}/build-portable/munvelak-${PROJECT_VERSION}-linux-x86_64.tar.gz
                 ${PROJECT_SOURCE_DIR} ${PROJECT_VERSION})
set_tests_properties(portable.static_program portable.tarball PROPERTIES LABELS portable)
if(QEMU_AARCH64)
  add_test(NAME arm64.static_program
           COMMAND ${PROJECT_SOURCE_DIR}/tests/packaging/static_program_test.sh
                   ${MUNVELAK_PORTABLE_ARM64_PROGRAM} AArch64 ${PROJECT_VERSION} ${QEMU_AARCH64})
  add_test(NAME arm64.tarball
           COMMAND ${PROJECT_SOURCE_DIR}/tests/packaging/portable_tarball_test.sh
                   ${PROJECT_SOURCE_DIR}/build-portable-arm64/munvelak-${PROJECT_VERSION}-linux-arm64.tar.gz
                   ${PROJECT_SOURCE_DIR} ${PROJECT_VERSION} ${QEMU_AARCH64})
  set_tests_properties(arm64.static_program arm64.tarball PROPERTIES LABELS portable)
endif()
