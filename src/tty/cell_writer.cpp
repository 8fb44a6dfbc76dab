/*
 * Turns wanted cells into terminal output while TerminalState records what the terminal shows,
 * where its cursor is and how its pen is set. DrawRow compares a row with that record and either
 * erases a stretch of blanks or prints a character, after Reach has brought the cursor there. The
 * cost functions follow the same steps as the writing ones on a copy of the pen, so a change to
 * one side must be made to the other. PutOnBlank and PutRunOnBlank skip the comparison for rows
 * already known to be blank.
 */
#include "tty/cell_writer.h"

#include <algorithm>
#include <cstring>

namespace munvelak {

// The attribute reset is taken to end line drawing only if its string contains the string that
// turns line drawing off; otherwise the character set after a reset counts as unknown.
CellWriter::CellWriter(const TerminfoEntry& entry)
    : autoMargins_(entry.autoMargins),
      lateWrap_(entry.lateWrap),
      backColourErase_(entry.backColourErase),
      moveInAttributes_(entry.moveInAttributes),
      eraseLine_(entry.eraseLine),
      lineDrawingOn_(entry.lineDrawingOn),
      lineDrawingOff_(entry.lineDrawingOff),
      cursorHidden_(entry.cursorHidden),
      cursorNormal_(entry.cursorNormal),
      moves_(entry),
      eraseChars_(entry.eraseChars),
      renditions_(entry),
      resetLeavesLineDrawing_(!entry.lineDrawingOff.empty() &&
                              entry.attributesOff.find(entry.lineDrawingOff) != std::string::npos) {
}

// A reversed blank shows its foreground colour as the fill, which an erase is not relied on to
// produce, so it has to be printed.
bool CellWriter::Erasable(const Look& look) const {
  if (!look.glyph.IsBlank() || look.rendition.reverse) return false;
  // With back-colour erase the erased cells take the background set; without
  // it they take the terminal's own colours.
  return backColourErase_ || look.rendition.background == Rendition::kDefaultColour;
}

// Moves the given pen on as if the change had been written, so that costs added one after another
// stay right. Callers pass a copy when they are only comparing.
int CellWriter::RenditionCost(Pen& pen, const Rendition& target) const {
  if (Shows(pen, target)) return 0;
  const RenditionChange change = ChangeRendition(renditions_, pen.rendition, target);
  TakeRendition(pen, change);
  return change.cost;
}

void CellWriter::SetRendition(Pen& pen, const Rendition& target, std::string& out) const {
  if (Shows(pen, target)) return;
  const RenditionChange change = ChangeRendition(renditions_, pen.rendition, target);
  AppendRendition(renditions_, change, out);
  TakeRendition(pen, change);
}

void CellWriter::TakeRendition(Pen& pen, const RenditionChange& change) const {
  pen.rendition = change.after;
  if (change.reset) {
    if (resetLeavesLineDrawing_) {
      pen.lineDrawing = false;
    } else {
      // An empty value equals neither true nor false, so the next character painted sends its
      // character set string again.
      pen.lineDrawing.reset();
    }
  }
}

int CellWriter::PaintCost(Pen& pen, const Look& look) const {
  int cost = RenditionCost(pen, look.rendition);
  if (pen.lineDrawing != look.glyph.lineDrawing) {
    cost += static_cast<int>((look.glyph.lineDrawing ? lineDrawingOn_ : lineDrawingOff_).size());
    pen.lineDrawing = look.glyph.lineDrawing;
  }
  return cost + look.glyph.size;
}

void CellWriter::Paint(Pen& pen, const Look& look, std::string& out) const {
  if (!Shows(pen, look.rendition)) SetRendition(pen, look.rendition, out);
  if (pen.lineDrawing != look.glyph.lineDrawing) {
    out += look.glyph.lineDrawing ? lineDrawingOn_ : lineDrawingOff_;
    pen.lineDrawing = look.glyph.lineDrawing;
  }
  if (look.glyph.size == 1) {
    out += look.glyph.bytes[0];
  } else {
    out.append(look.glyph.bytes.data(), look.glyph.size);
  }
}

void CellWriter::MarkPageShown(TerminalState& state, int rows, const Look& look) {
  const std::size_t cells = TerminalState::Index(0, rows);
  state.shown.Fill(0, cells, look);
  // Shifting the all-ones set left by the cell count clears that many low bits, and the complement
  // leaves just those set: for 3 cells, bits 0 to 2. A count equal to the full size shifts
  // everything out and so marks every cell.
  const std::bitset<TerminalState::kCells> page = ~(~std::bitset<TerminalState::kCells>() << cells);
  state.known |= page;
  state.drawn |= page;
}

void CellWriter::MarkShown(TerminalState& state, int column, int row, const Look& look) {
  const std::size_t i = TerminalState::Index(column, row);
  state.shown.Set(i, look);
  state.known[i] = true;
  state.drawn[i] = true;
}

// Prints wherever the terminal's cursor is: column and row only update the record, so the cursor
// must already be there, or a pending wrap must lead there.
void CellWriter::Put(TerminalState& state, int column, int row, const Look& look,
                     std::string& out) const {
  Paint(state.pen, look, out);
  MarkShown(state, column, row, look);
  state.pendingWrap = false;
  if (column + 1 < state.columns) {
    state.cursor = CursorPosition{column + 1, row};
  } else if (autoMargins_ && lateWrap_) {
    // The terminal holds the cursor on the last column and wraps only when the next character
    // arrives.
    state.cursor = CursorPosition{column, row};
    state.pendingWrap = true;
  } else {
    // Terminals differ in where the cursor goes after the last column.
    state.cursor.reset();
  }
}

void CellWriter::MoveTo(TerminalState& state, CursorPosition to, std::string& out) const {
  // With a wrap pending the position is passed on as unknown, so that no move is reckoned from the
  // held column and the early return cannot be taken.
  const std::optional<CursorPosition> from = state.pendingWrap ? std::nullopt : state.cursor;
  if (from == to) return;
  // Without msgr, moving while bold or reverse is set may smear the attribute.
  const std::optional<Rendition>& rendition = state.pen.rendition;
  // A rendition that is not known might be bold or reverse, so it is reset as well.
  if (!moveInAttributes_ && (!rendition || rendition->bold || rendition->reverse)) {
    SetRendition(state.pen, Rendition{}, out);
  }
  moves_.AppendCheapest(from, to, out);
  state.cursor = to;
  state.pendingWrap = false;
}

void CellWriter::ShowCursor(TerminalState& state, bool visible, std::string& out) const {
  if (state.cursorVisible == visible) return;
  out += visible ? cursorNormal_ : cursorHidden_;
  state.cursorVisible = visible;
}

void CellWriter::Reach(TerminalState& state, int column, int row, bool toPrint,
                       const RowLooks& target, std::string& out) const {
  const CursorPosition to{column, row};
  const std::optional<CursorPosition>& cursor = state.cursor;
  if (!state.pendingWrap && cursor == to) return;
  // With the cursor held at the end of row 4, a character for column 0 of row 5 gets there by
  // itself. An erase would not set off the wrap, hence the toPrint test.
  if (toPrint && state.pendingWrap && cursor && cursor->row + 1 == row && column == 0) return;
  if (!state.pendingWrap && cursor && cursor->row == row && cursor->column < column) {
    // The cells in between show what they should: writing them again may be
    // cheaper than any move.
    const int move = moves_.Cost(cursor, to);
    // A cell costs at least a byte, so the distance alone can rule out rewriting: a gap of 6
    // against a move of 4 bytes is not priced at all, while a gap of 2 is.
    if (column - cursor->column < move) {
      Pen pen = state.pen;
      int again = 0;
      for (int c = cursor->column; c < column && again < move; ++c) {
        again += PaintCost(pen, target[static_cast<std::size_t>(c)]);
      }
      if (again < move) {
        for (int c = cursor->column; c < column; ++c) {
          Paint(state.pen, target[static_cast<std::size_t>(c)], out);
        }
        state.cursor = to;
        return;
      }
    }
  }
  MoveTo(state, to, out);
}

// The cursor must already be at the first cell. The rendition goes out before the erase because
// the erased cells may take its background, and the cursor's record stays as it is, since erasing
// does not move it.
void CellWriter::Erase(TerminalState& state, int column, int row, int count, bool toEnd,
                       const Look& blank, std::string& out) const {
  SetRendition(state.pen, blank.rendition, out);
  if (toEnd) {
    out += eraseLine_;
  } else {
    eraseChars_.AppendTo(out, count);
  }
  const int end = toEnd ? kScreenColumns : column + count;
  for (int c = column; c < end; ++c) MarkShown(state, c, row, blank);
}

bool CellWriter::ErasingIsCheaper(const TerminalState& state, int column, int row, int count,
                                  bool toEnd, const Look& blank) const {
  // Blanks alike cost their colours once and a byte each.
  Pen pen = state.pen;
  // In colours already set, ten blanks cost 1 + 10 - 1 = 10 bytes. An erase of 4 bytes with a move
  // of 5 past it makes 9 and wins; at equal cost the blanks are printed.
  const int written = PaintCost(pen, blank) + count - 1;
  pen = state.pen;
  int erased = RenditionCost(pen, blank.rendition) +
               (toEnd ? static_cast<int>(eraseLine_.size()) : eraseChars_.Cost(count));
  // Only a character takes the pending wrap to the next row for free.
  const std::optional<CursorPosition>& cursor = state.cursor;
  if (state.pendingWrap && column == 0 && cursor && cursor->row + 1 == row) {
    erased += moves_.Cost(std::nullopt, CursorPosition{column, row});
  }
  // After an erase the cursor is still at its start, not past the blanks.
  if (!toEnd && column + count < kScreenColumns) {
    erased += moves_.Cost(CursorPosition{column, row}, CursorPosition{column + count, row});
  }
  return erased < written;
}

// Needs a row whose cells are known and, from the cursor up to the column, show the given blank.
// The gap can then be printed over without touching the record of shown cells.
void CellWriter::PutOnBlank(TerminalState& state, int column, int row, const Look& look,
                            const Look& blank, std::string& out) const {
  const CursorPosition to{column, row};
  const std::optional<CursorPosition>& cursor = state.cursor;
  const bool there = !state.pendingWrap && cursor == to;
  // Most cells follow the one just written, in its colours: the character
  // alone, the row's cells being known already.
  if (there && column + 1 < state.columns && Shows(state.pen, look.rendition) &&
      state.pen.lineDrawing == look.glyph.lineDrawing) {
    out.append(look.glyph.bytes.data(), look.glyph.size);
    state.shown.Set(TerminalState::Index(column, row), look);
    state.cursor = CursorPosition{column + 1, row};
    return;
  }
  const bool wrapsThere = state.pendingWrap && cursor && cursor->row + 1 == row && column == 0;
  if (!there && !wrapsThere) {
    bool written = false;
    if (!state.pendingWrap && cursor && cursor->row == row && cursor->column < column) {
      // The blanks in between cost their colours once and a byte each: that
      // may be cheaper than any move.
      const int gap = column - cursor->column;
      const int move = moves_.Cost(cursor, to);
      Pen pen = state.pen;
      // The gap is tested first because it is the least the blanks can cost, which often saves
      // pricing the pen. With the colours set, a gap of 3 costs 3 bytes and beats a move of 4.
      if (gap < move && PaintCost(pen, blank) + gap - 1 < move) {
        for (int c = 0; c < gap; ++c) Paint(state.pen, blank, out);
        state.cursor = to;
        written = true;
      }
    }
    if (!written) MoveTo(state, to, out);
  }
  Put(state, column, row, look, out);
}

// Only the first cell goes through the checks; its look stands for cells[0], which is not read.
// The others are appended without looking at colours, line drawing or the right edge, so a run
// must share the first cell's rendition and character set, hold at least one cell and, if longer
// than one, end before the last column.
void CellWriter::PutRunOnBlank(TerminalState& state, int column, int row, const Look& first,
                               const Cell* cells, int count, const GlyphMap& glyphs,
                               const Look& blank, std::string& out) const {
  PutOnBlank(state, column, row, first, blank, out);
  if (count == 1) return;
  // Written in place, then appended at once; only the part written is read.
  std::array<char, sizeof(Glyph::bytes) * kScreenColumns> bytes;  // NOLINT
  std::size_t size = 0;
  // The glyphs before number i fill at most four bytes each, so its copy ends within 4 * i bytes
  // and fits while the run is no longer than a row. Unused bytes of a short glyph are overwritten
  // by the next one.
  for (int i = 1; i < count; ++i) {
    const Glyph& glyph = glyphs.For(cells[i].code);
    // All four bytes go in, and the glyph's own count of them is kept.
    std::memcpy(&bytes[size], glyph.bytes.data(), glyph.bytes.size());
    size += glyph.size;
    state.shown.Set(TerminalState::Index(column + i, row), Look{glyph, first.rendition});
  }
  out.append(bytes.data(), size);
  state.cursor = CursorPosition{column + count, row};
}

void CellWriter::DrawRow(TerminalState& state, int row, const RowLooks& target,
                         std::string& out) const {
  auto changed = [&](int column) {
    // With am but no xenl, writing the bottom-right cell would scroll the screen.
    if (column == state.columns - 1 && row == state.rows - 1 && autoMargins_ && !lateWrap_) {
      // A blank can still get here through an erase to the end of the row, which prints nothing
      // and so cannot scroll.
      return false;
    }
    const std::size_t i = TerminalState::Index(column, row);
    // A cell whose content is not known counts as changed, whatever the record holds for it.
    return !state.known[i] || state.shown[i] != target[static_cast<std::size_t>(column)];
  };
  int column = 0;
  while (column < kScreenColumns) {
    if (!changed(column)) {
      ++column;
      continue;
    }
    const Look& look = target[static_cast<std::size_t>(column)];
    if (Erasable(look)) {
      int end = column;
      // The stretch to erase ends at the last cell that differs, not at the end of the like
      // blanks: if columns 10 to 30 are to be blank and only 10 to 14 differ, the count is 5.
      int lastChanged = column;
      while (end < kScreenColumns && target[static_cast<std::size_t>(end)] == look) {
        if (changed(end)) lastChanged = end;
        ++end;
      }
      const bool toEnd = end == kScreenColumns && !eraseLine_.empty();
      const int count = lastChanged - column + 1;
      if ((toEnd || eraseChars_.Present()) &&
          ErasingIsCheaper(state, column, row, count, toEnd, look)) {
        Reach(state, column, row, false, target, out);
        Erase(state, column, row, count, toEnd, look, out);
        column = toEnd ? kScreenColumns : lastChanged + 1;
        continue;
      }
    }
    // When erasing does not pay, just this one cell is printed, and the choice is made afresh at
    // the next changed cell with the pen and cursor as they then are.
    Reach(state, column, row, true, target, out);
    Put(state, column, row, look, out);
    ++column;
  }
}

}  // namespace munvelak
