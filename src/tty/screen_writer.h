#pragma once

#include <array>
#include <bitset>
#include <optional>
#include <string>
#include <string_view>

#include "console/screen_buffer.h"
#include "tty/colour_map.h"
#include "tty/cursor_moves.h"
#include "tty/glyph_map.h"
#include "tty/rendition_change.h"
#include "tty/terminfo_entry.h"

namespace munvelak {

// Turns each screen into the bytes that bring the terminal from the picture it
// shows to that screen, the way terminfo says this terminal does it cheapest.
// It keeps what every cell shows, where the cursor is and which colours and
// attributes are set, and writes only cells that look different: for each gap
// the cheapest of a cursor move and writing the cells in between again, for
// runs of blanks an erase where that is cheaper, colours and attributes only
// when they change (never reset at the end of an update).
//
// Row 25 is never cleared: its cells count as showing the console's initial
// blank, so they are drawn only once the console writes them, which no page
// does. Whatever the terminal showed there before the game stays.
class ScreenWriter {
 public:
  ScreenWriter(const TerminfoEntry& entry, bool utf8);

  // The terminal's size. A new size loses the picture (see Forget).
  void Resize(int columns, int rows);
  // The terminal's picture and modes are no longer known (after a stop, a
  // resize or the too-small message): rows 1 to 24 and every cell drawn so far
  // are drawn again.
  void Forget();

  // The terminal's set-up: alternate screen, autowrap, normal keypad, the
  // line-drawing set. Forgets the picture.
  void TakeOver(std::string& out);
  // The update to `screen` with the cursor at (cursorColumn, cursorRow),
  // counted from 1, of the rows that the terminal has.
  void Draw(const ScreenBuffer& screen, int cursorColumn, int cursorRow, std::string& out);
  // A cleared screen with one line of text at the top and no cursor.
  void DrawMessage(std::string_view message, std::string& out);
  // Colours reset, cursor shown, keypad normal, alternate screen left. With
  // cursorToBottom, a terminal without an alternate screen gets the cursor on
  // its last row, so that what follows comes below the page.
  void GiveBack(bool cursorToBottom, std::string& out);

  bool HasAlternateScreen() const { return !entry_.alternateScreenOn.empty(); }
  ColourDepth Depth() const { return depth_; }

 private:
  // How a cell looks: for a blank (not reversed) its text colour and boldness
  // do not show, and are kAnyColour and false.
  struct Look {
    Glyph glyph;
    Rendition rendition;
    friend bool operator==(const Look&, const Look&) = default;
  };
  // The modes that writing a cell depends on; nullopt where unknown.
  struct Pen {
    std::optional<Rendition> rendition;
    std::optional<bool> lineDrawing;
  };
  using RowLooks = std::array<Look, kScreenColumns>;

  static std::size_t Index(int column, int row) {
    return static_cast<std::size_t>(row * kScreenColumns + column);
  }
  Look LookOf(const Cell& cell) const;
  // What the terminal shows after an erase with the pen as it is.
  bool Erasable(const Look& look) const;

  // Appends the bytes that set the pen for `look`, and the look's character.
  void Paint(Pen& pen, const Look& look, std::string& out) const;
  void SetRendition(Pen& pen, const Rendition& target, std::string& out) const;
  void DrawRow(int row, const RowLooks& target, std::string& out);
  // Brings the cursor to a cell; toPrint allows the pending wrap to take it
  // to the start of the next row for free.
  void Reach(int column, int row, bool toPrint, const RowLooks& target, std::string& out);
  void MoveTo(CursorPosition to, std::string& out);
  void Put(int column, int row, const Look& look, std::string& out);
  // Writes cells as blank by erasing `count` of them (to the end of the line
  // when toEnd) from the cursor, which stays.
  void Erase(int column, int row, int count, bool toEnd, const Look& blank, std::string& out);
  void ShowCursor(bool visible, std::string& out);

  TerminfoEntry entry_;
  CursorMoves moves_;
  FilledCapability eraseChars_;
  RenditionStrings renditions_;
  GlyphMap glyphs_;
  ColourDepth depth_;
  // Whether sgr0 also leaves the line-drawing set, as most entries' do.
  bool resetLeavesLineDrawing_;
  int columns_ = kScreenColumns;
  int rows_ = kScreenRows;

  std::array<Look, kScreenColumns * kScreenRows> shown_{};
  std::bitset<kScreenColumns * kScreenRows> known_;
  std::bitset<kScreenColumns * kScreenRows> drawn_;
  std::optional<CursorPosition> cursor_;
  // After writing the last column with am and xenl the cursor waits there;
  // the next character goes to the start of the next row.
  bool pendingWrap_ = false;
  Pen pen_;
  std::optional<bool> cursorVisible_;
};

}  // namespace munvelak
