/*
 * Converts between Unicode characters and code page 437 codes through one table indexed by code,
 * scanning it in one direction and indexing it in the other.
 */
#include "console/cp437.h"

namespace munvelak {

std::optional<std::uint8_t> UnicodeToCp437(char32_t character) {
  if (character >= 0x20 && character < 0x7F) return static_cast<std::uint8_t>(character);
  // Controls and 0x7F have no code here, so the caller gets nullopt.
  if (character < 0xA0) return std::nullopt;
  for (int code = 128; code < 256; ++code) {
    if (kCp437ToUnicode[static_cast<std::size_t>(code)] == character) {
      return static_cast<std::uint8_t>(code);
    }
  }
  return std::nullopt;
}

std::string Cp437ToUtf8(std::uint8_t code) {
  const char32_t c = kCp437ToUnicode[code];
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    // Three bytes: U+2500 becomes E2 94 80.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

}  // namespace munvelak
