#include "tty/locale_codeset.h"

#include <langinfo.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

namespace munvelak {

std::string_view CharacterLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') {
      return value;
    }
  }
  return "C";
}

bool LocaleNameIsUtf8(std::string_view name) {
  const std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) {
    return false;
  }
  std::string_view codeset = name.substr(dot + 1);
  // With no '@', find returns npos and substr keeps everything, so "en_US.UTF-8" and
  // "en_US.UTF-8@euro" both leave "UTF-8", which becomes "utf8".
  codeset = codeset.substr(0, codeset.find('@'));
  std::string normalised;
  for (const char c : codeset) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) != 0) {
      normalised += static_cast<char>(std::tolower(byte));
    }
  }
  return normalised == "utf8";
}

bool LocaleIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  if (codeset != nullptr &&
      (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0)) {
    return true;
  }
  // The C library may not have loaded the locale the player asked for: a
  // system without its data, or the portable program's own C library reading
  // another system's. The locale's name still says what the terminal shows.
  return LocaleNameIsUtf8(CharacterLocaleName());
}

}  // namespace munvelak
