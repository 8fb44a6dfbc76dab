#include "tty/glyph_map.h"

#include <algorithm>
#include <string_view>

#include "console/cp437.h"
#include "tty/line_drawing_fallback.h"

namespace munvelak {
namespace {

Glyph Plain(char character) {
  Glyph glyph;
  glyph.bytes[0] = character;
  glyph.size = 1;
  return glyph;
}

// The character's UTF-8 form, encoded here: the 256 glyphs are made at
// every start.
Glyph Unicode(std::uint8_t code) {
  const char32_t point = kCp437ToUnicode[code];
  Glyph glyph;
  const auto put = [&glyph](unsigned byte) { glyph.bytes[glyph.size++] = static_cast<char>(byte); };
  if (point < 0x80) {
    put(point);
  } else if (point < 0x800) {
    put(0xC0 | (point >> 6));
    put(0x80 | (point & 0x3F));
  } else {
    put(0xE0 | (point >> 12));
    put(0x80 | ((point >> 6) & 0x3F));
    put(0x80 | (point & 0x3F));
  }
  return glyph;
}

// What the terminal is sent for a line-drawing letter: acsc lists pairs of
// (letter, character to send in the alternate set); a terminal whose set has
// no such letter, or that has no set at all, gets the plain character.
Glyph LineDrawing(char letter, const TerminfoEntry& entry) {
  const std::string_view map = entry.lineDrawingMap;
  if (!entry.lineDrawingOn.empty() && !entry.lineDrawingOff.empty()) {
    for (std::size_t i = 0; i + 1 < map.size(); i += 2) {
      if (map[i] != letter) continue;
      Glyph glyph = Plain(map[i + 1]);
      glyph.lineDrawing = true;
      return glyph;
    }
  }
  return Plain(LineDrawingAsciiFor(letter));
}

}  // namespace

bool GlyphMap::UsesLineDrawing() const {
  return std::any_of(glyphs_.begin(), glyphs_.end(),
                     [](const Glyph& glyph) { return glyph.lineDrawing; });
}

GlyphMap::GlyphMap(bool utf8, const TerminfoEntry& entry) {
  for (int code = 0; code < 256; ++code) {
    const auto byte = static_cast<std::uint8_t>(code);
    Glyph& glyph = glyphs_[static_cast<std::size_t>(code)];
    // 0xFF is the no-break space: without Unicode it can only be a space.
    if (kCp437ToUnicode[byte] == U' ' || (!utf8 && code == 0xFF)) {
      glyph = Plain(' ');
    } else if (utf8) {
      glyph = Unicode(byte);
    } else if (code >= 0x20 && code < 0x7F) {
      glyph = Plain(static_cast<char>(code));
    } else if (const char letter = LineDrawingLetter(byte); letter != 0) {
      glyph = LineDrawing(letter, entry);
    } else {
      glyph = Plain('.');
    }
  }
}

}  // namespace munvelak
