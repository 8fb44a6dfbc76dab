#pragma once

#include <array>
#include <bitset>
#include <memory>
#include <string>

#include "console/screen_buffer.h"
#include "tty/cell_writer.h"
#include "tty/colour_map.h"
#include "tty/glyph_map.h"
#include "tty/terminal_state.h"
#include "tty/terminfo_entry.h"

namespace munvelak {

// Turns each screen into the bytes that bring the terminal from the picture it
// shows to that screen, the way terminfo says this terminal does it cheapest:
// only cells that look different are written (see CellWriter), and a page that
// changes nearly everywhere may start by clearing rows 1 to 24 at once.
// Colours and attributes are never reset at the end of an update.
//
// Row 25 is never cleared, scrolled or written: its cells count as showing the
// console's initial blank, so they are drawn only once the console writes
// them, which no page does. Whatever the terminal showed there stays.
class ScreenWriter {
 public:
  // The writer and the parts it is made of keep references into `entry`, not
  // copies: there is one entry per terminal, and it must outlive the writer
  // (TtyTerminal holds both, the entry first).
  ScreenWriter(const TerminfoEntry& entry, bool utf8);
  ScreenWriter(const TerminfoEntry&&, bool) = delete;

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
  // While the window is too small for the page: a cleared screen with the
  // longest request for more room that fits on its first row, and no cursor.
  void DrawTooSmallMessage(std::string& out);
  // Colours reset, cursor shown, keypad normal, alternate screen left. With
  // cursorToBottom, a terminal without an alternate screen gets the cursor on
  // its last row, so that what follows comes below the page.
  void GiveBack(bool cursorToBottom, std::string& out);

  bool HasAlternateScreen() const { return !entry_.alternateScreenOn.empty(); }
  ColourDepth Depth() const { return depth_; }

 private:
  // How a cell looks on this terminal, from the renditions of every
  // attribute worked out once.
  Look LookOf(const Cell& cell) const {
    Look look{glyphs_.For(cell.code), renditions_[cell.attribute]};
    if (look.glyph.IsBlank() && !look.rendition.reverse) {
      look.rendition = blankRenditions_[cell.attribute];
    }
    return look;
  }
  RowLooks RowOf(const ScreenBuffer& screen, int row) const;
  // A row that shows `blank` everywhere brought to `screen`'s (see
  // CellWriter::PutOnBlank).
  void DrawRowOnBlank(TerminalState& state, const ScreenBuffer& screen, int row, const Look& blank,
                      std::string& out) const;
  // The page rows' blank that most cells are, the one to clear with.
  Look CommonBlank(const ScreenBuffer& screen, int rows) const;
  // The rows that show the last screen drawn, row by row: whatever is drawn
  // on them again is the same.
  using Rows = std::bitset<kScreenRows>;
  // The update from `state` to the first `rows` rows of `screen`, one row's
  // looks at a time, passing over the `current` rows that the screen has
  // not changed; `state` becomes what the terminal then shows.
  // With `blank`, the page rows show that blank everywhere (just cleared).
  void DrawRows(TerminalState& state, const ScreenBuffer& screen, int rows, Rows current,
                const Look* blank, CursorPosition cursor, std::string& out) const;
  // Every row drawn shows `screen` now.
  void Drew(const ScreenBuffer& screen, int rows);
  // Clears rows 1 to 24 to `blank`, leaving row 25 as it is; false where the
  // terminal cannot.
  bool ClearPageRows(TerminalState& state, const Look& blank, std::string& out) const;
  bool CanClearPageRows(const TerminalState& state, const Look& blank) const;
  // The cleared page, then the page drawn on it; false where the terminal
  // cannot clear.
  bool DrawOnClearedPage(TerminalState& state, const ScreenBuffer& screen, int rows,
                         const Look& blank, CursorPosition cursor, std::string& out) const;

  const TerminfoEntry& entry_;
  CellWriter cells_;
  FilledCapability insertLines_;
  FilledCapability scrollRegion_;
  GlyphMap glyphs_;
  ColourDepth depth_;
  // By attribute: its rendition on this terminal, and a blank's in it (whose
  // text colour and boldness do not show).
  std::array<Rendition, 256> renditions_{};
  std::array<Rendition, 256> blankRenditions_{};
  // By code: 1 for a blank glyph, else 0.
  std::array<std::uint8_t, 256> blankCodes_{};
  TerminalState state_;
  // The screen last drawn, once there is one.
  std::unique_ptr<ScreenBuffer> lastScreen_;
  Rows current_;
};

}  // namespace munvelak
