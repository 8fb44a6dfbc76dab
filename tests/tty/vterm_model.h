// A real terminal emulator (libvterm) as a model of the terminal, and what
// it must show of the console's cells on each terminal type: the writer's
// tests feed it the bytes of every update and compare cell by cell.
#pragma once

#include <gtest/gtest.h>
#include <vterm.h>

#include <array>
#include <ostream>
#include <string>
#include <string_view>

#include "console/cp437.h"
#include "console/screen_buffer.h"
#include "tty/colour_map.h"
#include "tty/line_drawing_fallback.h"
#include "tty/terminfo_entry.h"

namespace munvelak {

// The emulator's screen, with what it was told about the cursor and scrolling.
class Emulator {
 public:
  Emulator(bool utf8) : vt_(vterm_new(kScreenRows, kScreenColumns)) {
    vterm_set_utf8(vt_, utf8 ? 1 : 0);
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_enable_altscreen(screen_, 1);
    callbacks_.settermprop = &Emulator::OnProperty;
    callbacks_.sb_pushline = &Emulator::OnScroll;
    vterm_screen_set_callbacks(screen_, &callbacks_, this);
    vterm_screen_reset(screen_, 1);
  }
  ~Emulator() { vterm_free(vt_); }
  Emulator(const Emulator&) = delete;
  Emulator& operator=(const Emulator&) = delete;

  void Feed(std::string_view bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }

  VTermScreenCell At(int column, int row) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
    return cell;
  }
  std::u32string Text(int row, int column, int length) const {
    std::u32string text;
    for (int c = column; c < column + length; ++c) {
      const char32_t ch = At(c, row).chars[0];
      text += ch == 0 ? U' ' : ch;
    }
    return text;
  }
  VTermPos Cursor() const {
    VTermPos position{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &position);
    return position;
  }
  bool CursorVisible() const { return cursorVisible_; }
  int LinesScrolled() const { return linesScrolled_; }

 private:
  static int OnProperty(VTermProp property, VTermValue* value, void* self) {
    if (property == VTERM_PROP_CURSORVISIBLE) {
      static_cast<Emulator*>(self)->cursorVisible_ = value->boolean != 0;
    }
    return 1;
  }
  static int OnScroll(int, const VTermScreenCell*, void* self) {
    ++static_cast<Emulator*>(self)->linesScrolled_;
    return 1;
  }

  VTerm* vt_;
  VTermScreen* screen_ = nullptr;
  VTermScreenCallbacks callbacks_{};
  bool cursorVisible_ = true;
  int linesScrolled_ = 0;
};

// The PC colour of a terminal colour number (0 to 15).
inline int PcColour(int terminalColour) {
  for (int pc = 0; pc < 8; ++pc) {
    if (kPcToTerminalColour[static_cast<std::size_t>(pc)] == (terminalColour & 7)) {
      return pc + (terminalColour >= 8 ? 8 : 0);
    }
  }
  return -1;
}

inline int IndexOf(const VTermColor& colour) {
  return VTERM_COLOR_IS_INDEXED(&colour) ? colour.indexed.idx : -1;
}

// What the emulator shows of a character sent in the DEC line-drawing set:
// the set has the characters from '`' to '~'; the others are themselves.
inline char32_t DecGraphic(char character) {
  static const std::u32string_view kGlyphs = U"◆▒␉␌␍␊°±␤␋┘┐┌└┼⎺⎻─⎼⎽├┤┴┬│⩽⩾π≠£·";
  if (character < '`' || character > '~') return static_cast<char32_t>(character);
  return kGlyphs[static_cast<std::size_t>(character - '`')];
}

// What the terminal shows of a line-drawing letter: the character that its
// acsc pairs with the letter, in its line-drawing set; where it has no set or
// no such letter, the plain character.
inline char32_t LineDrawingShown(char letter, const TerminfoEntry& entry) {
  const std::string_view map = entry.lineDrawingMap;
  if (!entry.lineDrawingOn.empty() && !entry.lineDrawingOff.empty()) {
    for (std::size_t i = 0; i + 1 < map.size(); i += 2) {
      if (map[i] == letter) return DecGraphic(map[i + 1]);
    }
  }
  return static_cast<char32_t>(LineDrawingAsciiFor(letter));
}

inline char32_t ExpectedCharacter(std::uint8_t code, bool utf8, const TerminfoEntry& entry) {
  if (kCp437ToUnicode[code] == U' ') return U' ';
  if (utf8) return kCp437ToUnicode[code];
  if (code == 0xFF) return U' ';
  if (code >= 0x20 && code < 0x7F) return code;
  if (const char letter = LineDrawingLetter(code); letter != 0) {
    return LineDrawingShown(letter, entry);
  }
  return U'.';
}

// Compares one cell; returns an empty string or what differs.
inline std::string Difference(const Cell& cell, const VTermScreenCell& shown, ColourDepth depth,
                              bool utf8, const TerminfoEntry& entry) {
  const char32_t expected = ExpectedCharacter(cell.code, utf8, entry);
  const char32_t actual = shown.chars[0] == 0 ? U' ' : shown.chars[0];
  if (actual != expected) return "character " + std::to_string(actual);
  const bool blank = expected == U' ';
  if (depth == ColourDepth::kNone) {
    if (shown.attrs.reverse != (cell.Background() != kBlack)) return "reverse";
    if (!blank && shown.attrs.bold != (cell.Foreground() >= kDarkGrey)) return "bold";
    return {};
  }
  if (shown.attrs.reverse) return "reverse";
  if (PcColour(IndexOf(shown.bg)) != cell.Background()) {
    return "background " + std::to_string(IndexOf(shown.bg));
  }
  if (blank) return {};
  const int foreground = IndexOf(shown.fg);
  const bool bold = shown.attrs.bold != 0;
  const int pc = PcColour(foreground) + (depth == ColourDepth::kEight && bold ? 8 : 0);
  if (depth == ColourDepth::kSixteen && bold) return "bold";
  if (foreground < 0 || pc != cell.Foreground()) return "text colour " + std::to_string(foreground);
  return {};
}

// A terminal type and a kind of locale to run the writer for.
struct TerminalVariant {
  const char* term = nullptr;
  bool utf8 = true;
  friend void PrintTo(const TerminalVariant& variant, std::ostream* out) {
    *out << variant.term << (variant.utf8 ? " in C.UTF-8" : " in C");
  }
};

// Sixteen colours with and without back-colour erase (tmux-256color has none),
// eight colours, no alternate screen (linux), no colours at all (vt100); each
// in a UTF-8 locale and in C.
inline constexpr std::array<TerminalVariant, 12> kTerminalVariants = {{
    {"xterm-256color", true},
    {"xterm-256color", false},
    {"tmux-256color", true},
    {"tmux-256color", false},
    {"screen", true},
    {"screen", false},
    {"xterm", true},
    {"xterm", false},
    {"linux", true},
    {"linux", false},
    {"vt100", true},
    {"vt100", false},
}};

// The test name of a variant: xterm_256color_utf8, vt100_c, ...
inline std::string VariantName(const ::testing::TestParamInfo<TerminalVariant>& info) {
  std::string name = std::string(info.param.term) + (info.param.utf8 ? "_utf8" : "_c");
  for (char& c : name) {
    if (c == '-') c = '_';
  }
  return name;
}

// Rows 1 to 24 of the emulator show the screen's cells and the cursor is at
// (cursorColumn, cursorRow), shown; at most five differing cells are named.
inline ::testing::AssertionResult ShowsScreen(const Emulator& emulator, const ScreenBuffer& screen,
                                              int cursorColumn, int cursorRow, ColourDepth depth,
                                              bool utf8, const TerminfoEntry& entry) {
  std::string differences;
  int count = 0;
  for (int row = 1; row <= 24 && count < 5; ++row) {
    for (int column = 1; column <= kScreenColumns && count < 5; ++column) {
      const std::string difference =
          Difference(screen.At(column, row), emulator.At(column, row), depth, utf8, entry);
      if (difference.empty()) continue;
      ++count;
      differences += "\n  column " + std::to_string(column) + ", row " + std::to_string(row) +
                     ": " + difference + "; the console's row reads \"" + screen.RowCodes(row) +
                     "\"";
    }
  }
  const VTermPos cursor = emulator.Cursor();
  if (cursor.col != cursorColumn - 1 || cursor.row != cursorRow - 1) {
    differences += "\n  the cursor at column " + std::to_string(cursor.col + 1) + ", row " +
                   std::to_string(cursor.row + 1) + ", not " + std::to_string(cursorColumn) + ", " +
                   std::to_string(cursorRow);
  }
  if (!emulator.CursorVisible()) differences += "\n  the cursor hidden";
  if (differences.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the emulator differs:" << differences;
}

}  // namespace munvelak
