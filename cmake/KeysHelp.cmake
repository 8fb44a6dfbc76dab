# The keys help, written once in doc/keys.txt, made into each form that shows
# it, in MUNVELAK_KEYS_DIR: keys.md (the table under "## Keys" in the README
# and the player's guide), keys.6 (the manual page's KEYS), keys.txt (plain
# text: munvelak --help and the Windows README.txt), keys.html (the web
# page's table rows) and include/title/keys_help.h (keys.txt as kKeysHelp).
# The built copies take it from here; tests/docs/keys_help_test.py checks the
# committed ones against it.
include(${CMAKE_CURRENT_LIST_DIR}/WriteDocument.cmake)

set(MUNVELAK_KEYS_SOURCE ${PROJECT_SOURCE_DIR}/doc/keys.txt)
set(MUNVELAK_KEYS_DIR ${PROJECT_BINARY_DIR}/keys-help)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${MUNVELAK_KEYS_SOURCE})

# The plain form fits a terminal of 80 columns with the cursor's column spare,
# as --help's other lines do: "  KEY  WHAT", the key in a column of its own
# and a key too long for it on a line of its own.
set(keys_plain_width 79)
set(keys_plain_key_width 8)

# TEXT with its `marked` keys in FORMAT's markup, and what else the format
# escapes. (The texts are never made into CMake lists: they hold semicolons
# and brackets, which a list would split on or keep together.)
function(keys_in_format text format out)
  if(format STREQUAL "markdown")
    set(result "${text}")
  elseif(format STREQUAL "plain")
    string(REPLACE "`" "" result "${text}")
  elseif(format STREQUAL "roff")
    # A minus sign is written \- so that it is never taken for a hyphen.
    string(REPLACE "-" "\\-" result "${text}")
    string(REGEX REPLACE "`([^`]*)`" "\\\\fB\\1\\\\fR" result "${result}")
  elseif(format STREQUAL "html")
    string(REPLACE "&" "&amp;" result "${text}")
    string(REPLACE "<" "&lt;" result "${result}")
    string(REPLACE ">" "&gt;" result "${result}")
    string(REGEX REPLACE "`([^`]*)`" "<kbd>\\1</kbd>" result "${result}")
  else()
    message(FATAL_ERROR "no such form of the keys help: ${format}")
  endif()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# TEXT broken into lines of at most WIDTH characters at its spaces, each line
# after the first starting with HANG.
function(keys_wrapped text width hang out)
  set(lines "")
  set(line "")
  set(rest "${text}")
  while(NOT rest STREQUAL "")
    string(FIND "${rest}" " " space)
    if(space LESS 0)
      set(word "${rest}")
      set(rest "")
    else()
      string(SUBSTRING "${rest}" 0 ${space} word)
      math(EXPR space "${space} + 1")
      string(SUBSTRING "${rest}" ${space} -1 rest)
    endif()
    string(LENGTH "${line} ${word}" length)
    if(line STREQUAL "")
      set(line "${word}")
    elseif(length GREATER width)
      string(APPEND lines "${line}\n${hang}")
      set(line "${word}")
    else()
      string(APPEND line " ${word}")
    endif()
  endwhile()
  set(${out} "${lines}${line}" PARENT_SCOPE)
endfunction()

set(keys_markdown "| Key | Where | What it does |\n|---|---|---|\n")
set(keys_roff "")
set(keys_plain "")
set(keys_html "        <tr><th scope=\"col\">Key</th><th scope=\"col\">Where</th><th scope=\"col\">What it does</th></tr>\n")
math(EXPR keys_plain_text_column "2 + ${keys_plain_key_width} + 2")
math(EXPR keys_plain_text_width "${keys_plain_width} - ${keys_plain_text_column}")
string(REPEAT " " ${keys_plain_text_column} keys_plain_hang)

file(READ ${MUNVELAK_KEYS_SOURCE} keys_source)
set(keys_rest "${keys_source}")
set(keys_line_number 0)
while(NOT keys_rest STREQUAL "")
  string(FIND "${keys_rest}" "\n" keys_end)
  if(keys_end LESS 0)
    set(keys_line "${keys_rest}")
    set(keys_rest "")
  else()
    string(SUBSTRING "${keys_rest}" 0 ${keys_end} keys_line)
    math(EXPR keys_end "${keys_end} + 1")
    string(SUBSTRING "${keys_rest}" ${keys_end} -1 keys_rest)
  endif()
  math(EXPR keys_line_number "${keys_line_number} + 1")
  if(keys_line STREQUAL "" OR keys_line MATCHES "^#")
    continue()
  endif()
  if(NOT keys_line MATCHES "^(all|console|web) \\| ([^|]+) \\| ([^|]+) \\| ([^|]+)$")
    message(FATAL_ERROR "doc/keys.txt:${keys_line_number}: not EDITION | KEY | WHERE | WHAT IT DOES")
  endif()
  set(edition "${CMAKE_MATCH_1}")
  set(key "${CMAKE_MATCH_2}")
  set(where "${CMAKE_MATCH_3}")
  set(what "${CMAKE_MATCH_4}")

  if(NOT edition STREQUAL "web")
    string(APPEND keys_markdown "| ${key} | ${where} | ${what} |\n")

    keys_in_format("${key}" roff roff_key)
    keys_in_format("${where}: ${what}" roff roff_text)
    string(APPEND keys_roff ".TP\n${roff_key}\n${roff_text}\n")

    keys_in_format("${key}" plain plain_key)
    keys_in_format("${where}: ${what}" plain plain_text)
    keys_wrapped("${plain_text}" ${keys_plain_text_width} "${keys_plain_hang}" plain_text)
    string(LENGTH "${plain_key}" key_length)
    if(key_length GREATER keys_plain_key_width)
      string(APPEND keys_plain "  ${plain_key}\n${keys_plain_hang}${plain_text}\n")
    else()
      math(EXPR padding "${keys_plain_key_width} - ${key_length} + 2")
      string(REPEAT " " ${padding} padding)
      string(APPEND keys_plain "  ${plain_key}${padding}${plain_text}\n")
    endif()
  endif()

  if(NOT edition STREQUAL "console")
    keys_in_format("${key}" html html_key)
    keys_in_format("${where}" html html_where)
    keys_in_format("${what}" html html_what)
    string(APPEND keys_html "        <tr><th scope=\"row\">${html_key}</th><td>${html_where}</td><td>${html_what}</td></tr>\n")
  endif()
endwhile()

# The plain form goes into the program as it is: a raw string, so that its
# quotes and backslashes need no escapes.
set(keys_header "// Made by cmake/KeysHelp.cmake from doc/keys.txt: change that file, not this one.
#pragma once

#include <string_view>

namespace munvelak {

// The keys and what they do, as --help prints them.
inline constexpr std::string_view kKeysHelp = R\"keys(${keys_plain})keys\";

}  // namespace munvelak
")

write_document(${MUNVELAK_KEYS_DIR}/keys.md "${keys_markdown}")
write_document(${MUNVELAK_KEYS_DIR}/keys.6 "${keys_roff}")
write_document(${MUNVELAK_KEYS_DIR}/keys.txt "${keys_plain}")
write_document(${MUNVELAK_KEYS_DIR}/keys.html "${keys_html}")
write_document(${MUNVELAK_KEYS_DIR}/include/title/keys_help.h "${keys_header}")
set(MUNVELAK_KEYS_MARKDOWN "${keys_markdown}")
set(MUNVELAK_KEYS_ROFF "${keys_roff}")
set(MUNVELAK_KEYS_PLAIN "${keys_plain}")

# Puts RENDERING into the text in the variable TEXT_VAR, in place of the part
# of it that follows BEGIN and ends with the line end that starts END (the
# same parts that the test of the committed copies reads).
function(keys_help_put text_var what begin end rendering)
  set(text "${${text_var}}")
  string(FIND "${text}" "${begin}" at)
  if(at LESS 0)
    message(FATAL_ERROR "${what} has no \"${begin}\" for the keys help to follow")
  endif()
  string(LENGTH "${begin}" length)
  math(EXPR at "${at} + ${length}")
  string(SUBSTRING "${text}" 0 ${at} before)
  string(SUBSTRING "${text}" ${at} -1 after)
  string(FIND "${after}" "${end}" stop)
  if(stop LESS 0)
    message(FATAL_ERROR "${what} has no \"${end}\" after its keys help")
  endif()
  math(EXPR stop "${stop} + 1")
  string(SUBSTRING "${after}" ${stop} -1 after)
  set(${text_var} "${before}${rendering}${after}" PARENT_SCOPE)
endfunction()
