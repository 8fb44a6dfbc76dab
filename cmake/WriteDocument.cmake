include_guard(GLOBAL)

# Writes a document made at configure time only when its text changed, so that
# a new configure leaves its time, and what is built from it, alone.
function(write_document path text)
  set(written "")
  if(EXISTS ${path})
    file(READ ${path} written)
  endif()
  if(NOT written STREQUAL text)
    file(WRITE ${path} "${text}")
  endif()
endfunction()
