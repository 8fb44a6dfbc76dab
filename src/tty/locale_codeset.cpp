/*
 * Takes the locale name from the environment and judges by its text alone whether it means UTF-8.
 */
#include "tty/locale_codeset.h"

#include <cctype>
#include <cstdlib>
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

}  // namespace munvelak
