# One place for the warnings, sanitizers and clang-tidy that every target gets.
# Warnings stop the build only for developers (make test and CI turn it on), so
# that a newer compiler on a player's machine cannot break `make play`.
function(set_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(MUNVELAK_DEVELOPER)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(MUNVELAK_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                                             -fno-sanitize-recover=all)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  if(MUNVELAK_TIDY)
    find_program(CLANG_TIDY_EXE NAMES clang-tidy clang-tidy-14 REQUIRED)
    set(tidy_command "${CLANG_TIDY_EXE}")
    if(MUNVELAK_DEVELOPER)
      list(APPEND tidy_command "--warnings-as-errors=*")
    endif()
    set_target_properties(${target} PROPERTIES CXX_CLANG_TIDY "${tidy_command}")
  endif()
endfunction()
