#pragma once

#include <string>

#include "console/screen_buffer.h"
#include "tty/cursor_moves.h"
#include "tty/glyph_map.h"
#include "tty/rendition_change.h"
#include "tty/terminal_state.h"
#include "tty/terminfo_entry.h"

namespace munvelak {

// Writes the cells of one row that look different on the terminal, the
// cheapest way the entry offers: for each gap the cheaper of a cursor move
// and writing the cells in between again, for a run of blanks an erase where
// that is cheaper than spaces, colours and attributes only where they change.
// Every method appends bytes to `out` and keeps `state` up to date.
class CellWriter {
 public:
  // Keeps references into `entry`, which must outlive it.
  explicit CellWriter(const TerminfoEntry& entry);
  explicit CellWriter(const TerminfoEntry&&) = delete;

  void DrawRow(TerminalState& state, int row, const RowLooks& target, std::string& out) const;
  // The short way for a row that shows `blank` in every cell up to the
  // one written, as a cleared page does: `look` is written there, reached
  // with one move or by writing the blanks before it again, whichever is
  // cheaper; nothing is priced against an erase.
  void PutOnBlank(TerminalState& state, int column, int row, const Look& look, const Look& blank,
                  std::string& out) const;
  // PutOnBlank for `count` cells from `column`, the first looking `first`
  // and the others `cells` in its rendition and character set, none of them
  // on the terminal's last column but the first: those after the first are
  // their characters alone.
  void PutRunOnBlank(TerminalState& state, int column, int row, const Look& first,
                     const Cell* cells, int count, const GlyphMap& glyphs, const Look& blank,
                     std::string& out) const;
  void MoveTo(TerminalState& state, CursorPosition to, std::string& out) const;
  void ShowCursor(TerminalState& state, bool visible, std::string& out) const;
  // Appends the bytes that set the pen for `look`, and the look's character.
  void Paint(Pen& pen, const Look& look, std::string& out) const;
  void SetRendition(Pen& pen, const Rendition& target, std::string& out) const;
  // What Paint and SetRendition would append, in bytes; the pen changes alike.
  int PaintCost(Pen& pen, const Look& look) const;
  int RenditionCost(Pen& pen, const Rendition& target) const;
  // Whether erasing shows `look`: a blank, not reversed, in a background that
  // the terminal erases with.
  bool Erasable(const Look& look) const;
  bool ResetLeavesLineDrawing() const { return resetLeavesLineDrawing_; }
  // Marks every cell of the first `rows` rows as showing `look`.
  static void MarkPageShown(TerminalState& state, int rows, const Look& look);
  // Marks a cell as showing `look`.
  static void MarkShown(TerminalState& state, int column, int row, const Look& look);

 private:
  void TakeRendition(Pen& pen, const RenditionChange& change) const;
  // Whether the pen already shows `target`: most cells are drawn in the
  // colours already set (see ChangeRendition).
  static bool Shows(const Pen& pen, const Rendition& target) {
    const std::optional<Rendition>& from = pen.rendition;
    return from && from->background == target.background && from->reverse == target.reverse &&
           (target.foreground == kAnyColour ||
            (from->foreground == target.foreground && from->bold == target.bold));
  }
  // Brings the cursor to a cell; toPrint allows the pending wrap to take it
  // to the start of the next row for free.
  void Reach(TerminalState& state, int column, int row, bool toPrint, const RowLooks& target,
             std::string& out) const;
  void Put(TerminalState& state, int column, int row, const Look& look, std::string& out) const;
  // Writes cells as blank by erasing `count` of them (to the end of the line
  // when toEnd) from the cursor, which stays.
  void Erase(TerminalState& state, int column, int row, int count, bool toEnd, const Look& blank,
             std::string& out) const;
  // Whether erasing `count` blanks (to the end of the line when toEnd) costs
  // less than writing them.
  bool ErasingIsCheaper(const TerminalState& state, int column, int row, int count, bool toEnd,
                        const Look& blank) const;

  // What the writer uses of the entry: its flags, and its strings by
  // reference (the entry outlives the writer, see ScreenWriter).
  bool autoMargins_;
  bool lateWrap_;
  bool backColourErase_;
  bool moveInAttributes_;
  const std::string &eraseLine_, &lineDrawingOn_, &lineDrawingOff_, &cursorHidden_, &cursorNormal_;
  CursorMoves moves_;
  FilledCapability eraseChars_;
  RenditionStrings renditions_;
  // Whether sgr0 also leaves the line-drawing set, as most entries' do.
  bool resetLeavesLineDrawing_;
};

}  // namespace munvelak
