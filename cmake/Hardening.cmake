# The hardening flags that Debian builds its packages with (dpkg-buildflags with
# hardening=+all): checked string and memory functions, a stack protector, a
# read-only relocation table bound at start-up, and a position-independent
# executable. The release and package presets turn them on; developer builds
# leave them off, since fortified functions need optimisation and would only
# warn at -O0.
if(NOT MUNVELAK_HARDENING)
  return()
endif()

include(CheckCXXCompilerFlag)
include(CheckPIESupported)

# -U first: some compilers define their own level already and would warn.
add_compile_options(-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2 -fstack-protector-strong
                    -Wformat -Werror=format-security)
# Newer than some compilers: taken where the compiler has them.
foreach(flag -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "MUNVELAK_HAS${flag}" has_flag)
  check_cxx_compiler_flag(${flag} ${has_flag})
  if(${has_flag})
    add_compile_options(${flag})
  endif()
endforeach()
add_link_options(LINKER:-z,relro LINKER:-z,now)

check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
