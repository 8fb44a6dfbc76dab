#pragma once

#include <array>
#include <cstdint>

#include "tty/terminfo_entry.h"

namespace munvelak {

// The bytes that show one code page 437 character on the terminal.
struct Glyph {
  std::array<char, 4> bytes{};
  std::uint8_t size = 0;
  // Sent while the terminal's alternate (line-drawing) character set is on.
  bool lineDrawing = false;

  bool IsBlank() const { return size == 1 && bytes[0] == ' ' && !lineDrawing; }
  friend bool operator==(const Glyph&, const Glyph&) = default;
};

// Code page 437 to what the terminal is sent. In a UTF-8 locale every code is
// its Unicode character. Otherwise ASCII is itself, the box and line
// characters come from the terminal's line-drawing set (or plain '+', '-',
// '|' where it has none), and every other code shows as '.'.
class GlyphMap {
 public:
  GlyphMap(bool utf8, const TerminfoEntry& entry);

  const Glyph& For(std::uint8_t code) const { return glyphs_[code]; }
  // Whether any character comes from the terminal's line-drawing set.
  bool UsesLineDrawing() const;

 private:
  std::array<Glyph, 256> glyphs_{};
};

}  // namespace munvelak
