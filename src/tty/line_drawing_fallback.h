#pragma once

#include <array>
#include <cstdint>

namespace munvelak {

// Where the locale cannot show Unicode, the code page 437 characters that the
// terminal's own line-drawing set has are shown from it. The set has no double
// lines, so those become single ones. Each entry is the set's letter for the
// character (the letter that follows "ESC ( 0" on a VT100), or 0 for none.
struct LineDrawingEntry {
  std::uint8_t code;
  char letter;
};

// clang-format off
inline constexpr std::array<LineDrawingEntry, 63> kLineDrawingFallback = {{
    {0xB3, 'x'}, {0xBA, 'x'},                                           // vertical
    {0xC4, 'q'}, {0xCD, 'q'},                                           // horizontal
    {0xDA, 'l'}, {0xC9, 'l'}, {0xD5, 'l'}, {0xD6, 'l'},                 // top left
    {0xBF, 'k'}, {0xBB, 'k'}, {0xB7, 'k'}, {0xB8, 'k'},                 // top right
    {0xC0, 'm'}, {0xC8, 'm'}, {0xD3, 'm'}, {0xD4, 'm'},                 // bottom left
    {0xD9, 'j'}, {0xBC, 'j'}, {0xBD, 'j'}, {0xBE, 'j'},                 // bottom right
    {0xC3, 't'}, {0xCC, 't'}, {0xC6, 't'}, {0xC7, 't'},                 // tee pointing right
    {0xB4, 'u'}, {0xB9, 'u'}, {0xB5, 'u'}, {0xB6, 'u'},                 // tee pointing left
    {0xC2, 'w'}, {0xCB, 'w'}, {0xD1, 'w'}, {0xD2, 'w'},                 // tee pointing down
    {0xC1, 'v'}, {0xCA, 'v'}, {0xCF, 'v'}, {0xD0, 'v'},                 // tee pointing up
    {0xC5, 'n'}, {0xCE, 'n'}, {0xD7, 'n'}, {0xD8, 'n'},                 // cross
    {0xB0, 'a'}, {0xB1, 'a'}, {0xB2, 'a'},                              // shades
    {0xDB, '0'}, {0xDC, '0'}, {0xDD, '0'}, {0xDE, '0'}, {0xDF, '0'},    // blocks
    {0xF8, 'f'}, {0xF1, 'g'}, {0xF2, 'z'}, {0xF3, 'y'}, {0xE3, '{'},    // degree, plus-minus, >=, <=, pi
    {0x9C, '}'}, {0xF9, '~'}, {0xFA, '~'}, {0x07, '~'},                 // pound, bullets
    {0x18, '-'}, {0x19, '.'}, {0x1A, '+'}, {0x10, '+'}, {0x1B, ','},    // arrows
    {0x11, ','},
}};
// clang-format on

// The line-drawing letter for a code, or 0 where the set has no such character.
constexpr char LineDrawingLetter(std::uint8_t code) {
  for (const LineDrawingEntry& entry : kLineDrawingFallback) {
    if (entry.code == code) return entry.letter;
  }
  return 0;
}

// Where the terminal has no line-drawing set (or lacks a letter of it), each
// letter is shown as the plain character that terminal libraries have always
// used for it: corners and tees as '+', lines as '-' and '|'.
struct LineDrawingAscii {
  char letter;
  char ascii;
};

// clang-format off
inline constexpr std::array<LineDrawingAscii, 24> kLineDrawingAscii = {{
    {'x', '|'}, {'q', '-'}, {'l', '+'}, {'k', '+'}, {'m', '+'}, {'j', '+'},
    {'t', '+'}, {'u', '+'}, {'w', '+'}, {'v', '+'}, {'n', '+'}, {'a', ':'},
    {'0', '#'}, {'f', '\''}, {'g', '#'}, {'z', '>'}, {'y', '<'}, {'{', '*'},
    {'}', 'f'}, {'~', 'o'}, {'-', '^'}, {'.', 'v'}, {'+', '>'}, {',', '<'},
}};
// clang-format on

// The plain character for a line-drawing letter.
constexpr char LineDrawingAsciiFor(char letter) {
  for (const LineDrawingAscii& entry : kLineDrawingAscii) {
    if (entry.letter == letter) return entry.ascii;
  }
  return '.';
}

// Every letter of the fallback has a plain character.
constexpr bool EveryLetterHasAscii() {
  for (const LineDrawingEntry& entry : kLineDrawingFallback) {
    if (LineDrawingAsciiFor(entry.letter) == '.') return false;
  }
  return true;
}
static_assert(EveryLetterHasAscii());

}  // namespace munvelak
