# Debian has no Windows build of GoogleTest: the Windows tests build it from
# the source that the googletest package installs, and run under wine.
set(MUNVELAK_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
set(MUNVELAK_RUN_UNDER_WINE ${CMAKE_CURRENT_LIST_DIR}/run-under-wine)
set(CMAKE_CROSSCOMPILING_EMULATOR ${MUNVELAK_RUN_UNDER_WINE} ${MUNVELAK_WINE_PREFIX})
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
