#pragma once

#include <string_view>

namespace munvelak {

// Whether the locale's character set is UTF-8 (else the pages' line
// characters come from the terminal's line-drawing set): as the C library
// loaded it, else as the locale's name says.
bool LocaleIsUtf8();

// The name of the locale that the C library takes for characters: LC_ALL,
// else LC_CTYPE, else LANG, the first that is set and not empty; "C" if none.
std::string_view CharacterLocaleName();

// Whether a locale's name asks for UTF-8: its codeset (after the '.', before
// any '@modifier') is UTF-8 once compared as the C library compares codesets,
// by letters and digits alone and regardless of case ("UTF-8", "utf8").
bool LocaleNameIsUtf8(std::string_view name);

}  // namespace munvelak
