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

# One portable program's tests, named NAME.*: the empty root and the
# scenarios, what the program is (static, stripped, of its MACHINE as readelf
# names it), and its tarball as a player unpacks it; under the EMULATOR where
# one is given.
function(add_portable_tests name program emulator machine arch)
  foreach(scenario empty_root ${ARGN})
    add_e2e_scenario(${CMAKE_CURRENT_SOURCE_DIR}/${scenario}.py ${name} ${program} portable "${emulator}")
  endforeach()
  get_filename_component(build ${program} DIRECTORY)
  add_test(NAME ${name}.static_program
           COMMAND ${PROJECT_SOURCE_DIR}/tests/packaging/static_program_test.sh
                   ${program} ${machine} ${PROJECT_VERSION} ${emulator})
  add_test(NAME ${name}.tarball
           COMMAND ${PROJECT_SOURCE_DIR}/tests/packaging/portable_tarball_test.sh
                   ${build}/munvelak-${PROJECT_VERSION}-linux-${arch}.tar.gz
                   ${PROJECT_SOURCE_DIR} ${PROJECT_VERSION} ${emulator})
  set_tests_properties(${name}.static_program ${name}.tarball PROPERTIES LABELS portable)
endfunction()

add_portable_tests(portable ${MUNVELAK_PORTABLE_PROGRAM} "" "Advanced Micro Devices X86-64" x86_64
                   ${portable_scenarios})
if(QEMU_AARCH64)
  add_portable_tests(arm64 ${MUNVELAK_PORTABLE_ARM64_PROGRAM} ${QEMU_AARCH64} AArch64 arm64
                     ${portable_arm64_scenarios})
endif()
