# The builds that are handed out (release, package, web, Windows) keep no trace
# of the folder they were built in: the compiler writes the source and build
# folders' paths, in debug information and in __FILE__, as "." instead.
# Developer builds (Debug) keep the real paths, so that a debugger finds the
# sources.
if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)
endif()

# MinGW's linker writes the time of the link into every Windows program's
# header (or SOURCE_DATE_EPOCH, when that is set): the field is left 0
# instead, so that not even a build without SOURCE_DATE_EPOCH differs by it.
if(MINGW)
  add_link_options(LINKER:--no-insert-timestamp)
endif()
