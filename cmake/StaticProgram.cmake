# The portable program (the portable presets): one file that runs on any Linux
# of its architecture, whatever libraries that system has. The C and C++
# libraries and the terminfo library are linked in; the program stays
# position-independent (static-pie) where the toolchain can link it so, and is
# stripped. Unused functions and data are left out of the link.
if(NOT MUNVELAK_STATIC)
  return()
endif()

include(CheckCXXSourceCompiles)
include(CheckLinkerFlag)

add_compile_options(-ffunction-sections -fdata-sections)

set(CMAKE_REQUIRED_LINK_OPTIONS -static-pie)
check_cxx_source_compiles("int main() { return 0; }" MUNVELAK_HAS_STATIC_PIE)
unset(CMAKE_REQUIRED_LINK_OPTIONS)

# How the program itself is linked (set_static_program below); the libraries
# and the tests keep the ordinary link.
if(MUNVELAK_HAS_STATIC_PIE)
  set(MUNVELAK_STATIC_LINK_OPTIONS -static-pie)
else()
  set(MUNVELAK_STATIC_LINK_OPTIONS -static)
endif()
list(APPEND MUNVELAK_STATIC_LINK_OPTIONS -Wl,--gc-sections -s)

# A static-pie relocates itself at start-up from a table of its own: packed,
# one word per run of addresses instead of 24 bytes per pointer, that table
# takes 2 KiB where it took 44, and is read faster. Taken where the linker
# and the C library have the packed form.
if(MUNVELAK_HAS_STATIC_PIE)
  check_linker_flag(CXX LINKER:-z,pack-relative-relocs MUNVELAK_HAS_PACKED_RELOCS)
  if(MUNVELAK_HAS_PACKED_RELOCS)
    list(APPEND MUNVELAK_STATIC_LINK_OPTIONS -Wl,-z,pack-relative-relocs)
  endif()
endif()

function(set_static_program target)
  # Among the libraries, so that it comes after the -pie that CMake gives
  # every position-independent program: the last of the two counts.
  target_link_libraries(${target} PRIVATE ${MUNVELAK_STATIC_LINK_OPTIONS})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  if(NOT MUNVELAK_HAS_STATIC_PIE)
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
  endif()
endfunction()
