#include "tty/screen_writer.h"

#include <algorithm>

namespace munvelak {
namespace {

// The rows that pages draw on; row 25 is only ever drawn where it changed.
constexpr int kPageRows = 24;

}  // namespace

ScreenWriter::ScreenWriter(const TerminfoEntry& entry, bool utf8)
    : entry_(entry),
      moves_(entry),
      eraseChars_(entry.eraseChars),
      renditions_(entry),
      glyphs_(utf8, entry),
      depth_(DepthFor(entry.colours, !entry.foreground.empty() && !entry.background.empty())),
      resetLeavesLineDrawing_(!entry.lineDrawingOff.empty() &&
                              entry.attributesOff.find(entry.lineDrawingOff) != std::string::npos) {
  shown_.fill(LookOf(Cell{}));
  Forget();
}

void ScreenWriter::Resize(int columns, int rows) {
  if (columns == columns_ && rows == rows_) return;
  columns_ = columns;
  rows_ = rows;
  Forget();
}

void ScreenWriter::Forget() {
  for (std::size_t i = 0; i < shown_.size(); ++i) {
    if (i < Index(0, kPageRows) || drawn_[i]) known_[i] = false;
    else known_[i] = true;
  }
  cursor_.reset();
  pendingWrap_ = false;
  pen_ = Pen{};
  cursorVisible_.reset();
}

ScreenWriter::Look ScreenWriter::LookOf(const Cell& cell) const {
  Look look{glyphs_.For(cell.code), RenditionFor(cell.attribute, depth_)};
  // An attribute the terminal cannot show is not asked for.
  if (entry_.bold.empty()) look.rendition.bold = false;
  if (entry_.reverse.empty()) look.rendition.reverse = false;
  if (look.glyph.IsBlank() && !look.rendition.reverse) {
    look.rendition.foreground = kAnyColour;
    look.rendition.bold = false;
  }
  return look;
}

bool ScreenWriter::Erasable(const Look& look) const {
  if (!look.glyph.IsBlank() || look.rendition.reverse) return false;
  // With back-colour erase the erased cells take the background set; without
  // it they take the terminal's own colours.
  return entry_.backColourErase || look.rendition.background == Rendition::kDefaultColour;
}

void ScreenWriter::SetRendition(Pen& pen, const Rendition& target, std::string& out) const {
  RenditionChange change = ChangeRendition(renditions_, pen.rendition, target);
  out += change.bytes;
  pen.rendition = change.after;
  if (change.reset) {
    if (resetLeavesLineDrawing_) pen.lineDrawing = false;
    else pen.lineDrawing.reset();
  }
}

void ScreenWriter::Paint(Pen& pen, const Look& look, std::string& out) const {
  SetRendition(pen, look.rendition, out);
  if (pen.lineDrawing != look.glyph.lineDrawing) {
    out += look.glyph.lineDrawing ? entry_.lineDrawingOn : entry_.lineDrawingOff;
    pen.lineDrawing = look.glyph.lineDrawing;
  }
  out.append(look.glyph.bytes.data(), look.glyph.size);
}

void ScreenWriter::Put(int column, int row, const Look& look, std::string& out) {
  Paint(pen_, look, out);
  shown_[Index(column, row)] = look;
  known_[Index(column, row)] = true;
  drawn_[Index(column, row)] = true;
  pendingWrap_ = false;
  if (column + 1 < columns_) {
    cursor_ = CursorPosition{column + 1, row};
  } else if (entry_.autoMargins && entry_.lateWrap) {
    cursor_ = CursorPosition{column, row};
    pendingWrap_ = true;
  } else {
    // Terminals differ in where the cursor goes after the last column.
    cursor_.reset();
  }
}

void ScreenWriter::MoveTo(CursorPosition to, std::string& out) {
  const std::optional<CursorPosition> from = pendingWrap_ ? std::nullopt : cursor_;
  if (from == to) return;
  // Without msgr, moving while bold or reverse is set may smear the attribute.
  if (!entry_.moveInAttributes &&
      (!pen_.rendition || pen_.rendition->bold || pen_.rendition->reverse)) {
    SetRendition(pen_, Rendition{}, out);
  }
  out += moves_.Cheapest(from, to);
  cursor_ = to;
  pendingWrap_ = false;
}

void ScreenWriter::Reach(int column, int row, bool toPrint, const RowLooks& target,
                         std::string& out) {
  const CursorPosition to{column, row};
  if (!pendingWrap_ && cursor_ == to) return;
  if (toPrint && pendingWrap_ && cursor_ && cursor_->row + 1 == row && column == 0) return;
  if (!pendingWrap_ && cursor_ && cursor_->row == row && cursor_->column < column) {
    // The cells in between show what they should: writing them again may be
    // cheaper than any move.
    const std::string move = moves_.Cheapest(cursor_, to);
    if (static_cast<std::size_t>(column - cursor_->column) < move.size()) {
      Pen pen = pen_;
      std::string again;
      for (int c = cursor_->column; c < column; ++c) Paint(pen, target[static_cast<std::size_t>(c)], again);
      if (again.size() < move.size()) {
        out += again;
        pen_ = pen;
        cursor_ = to;
        return;
      }
    }
  }
  MoveTo(to, out);
}

void ScreenWriter::Erase(int column, int row, int count, bool toEnd, const Look& blank,
                         std::string& out) {
  SetRendition(pen_, blank.rendition, out);
  out += toEnd ? entry_.eraseLine : eraseChars_(count);
  const int end = toEnd ? kScreenColumns : column + count;
  for (int c = column; c < end; ++c) {
    shown_[Index(c, row)] = blank;
    known_[Index(c, row)] = true;
    drawn_[Index(c, row)] = true;
  }
}

void ScreenWriter::DrawRow(int row, const RowLooks& target, std::string& out) {
  auto changed = [&](int column) {
    const std::size_t i = Index(column, row);
    // With am but no xenl, writing the bottom-right cell would scroll the screen.
    if (column == columns_ - 1 && row == rows_ - 1 && entry_.autoMargins && !entry_.lateWrap) {
      return false;
    }
    return !known_[i] || shown_[i] != target[static_cast<std::size_t>(column)];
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
      int lastChanged = column;
      while (end < kScreenColumns && target[static_cast<std::size_t>(end)] == look) {
        if (changed(end)) lastChanged = end;
        ++end;
      }
      const bool toEnd = end == kScreenColumns && !entry_.eraseLine.empty() &&
                         columns_ >= kScreenColumns;
      const int count = lastChanged - column + 1;
      if (toEnd || !entry_.eraseChars.empty()) {
        // Price both ways from the same start: writing the blanks, or erasing
        // them and moving on past them.
        // Blanks alike cost their colours once and a byte each.
        std::string written;
        Pen pen = pen_;
        Paint(pen, look, written);
        const std::size_t writtenSize = written.size() + static_cast<std::size_t>(count - 1);
        std::string erased;
        pen = pen_;
        SetRendition(pen, look.rendition, erased);
        erased += toEnd ? entry_.eraseLine : eraseChars_(count);
        // Only a character takes the pending wrap to the next row for free.
        if (pendingWrap_ && column == 0 && cursor_ && cursor_->row + 1 == row) {
          erased += moves_.Cheapest(std::nullopt, CursorPosition{column, row});
        }
        if (!toEnd && lastChanged + 1 < kScreenColumns) {
          erased += moves_.Cheapest(CursorPosition{column, row},
                                 CursorPosition{lastChanged + 1, row});
        }
        if (erased.size() < writtenSize) {
          Reach(column, row, false, target, out);
          Erase(column, row, count, toEnd, look, out);
          column = toEnd ? kScreenColumns : lastChanged + 1;
          continue;
        }
      }
    }
    Reach(column, row, true, target, out);
    Put(column, row, look, out);
    ++column;
  }
}

void ScreenWriter::Draw(const ScreenBuffer& screen, int cursorColumn, int cursorRow,
                        std::string& out) {
  const int rows = std::min(rows_, kScreenRows);
  RowLooks target;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < kScreenColumns; ++column) {
      target[static_cast<std::size_t>(column)] = LookOf(screen.At(column + 1, row + 1));
    }
    DrawRow(row, target, out);
  }
  MoveTo(CursorPosition{std::clamp(cursorColumn, 1, kScreenColumns) - 1,
                        std::clamp(cursorRow, 1, rows) - 1},
         out);
  ShowCursor(true, out);
}

void ScreenWriter::DrawMessage(std::string_view message, std::string& out) {
  SetRendition(pen_, Rendition{}, out);
  out += entry_.clearScreen;
  cursor_ = CursorPosition{};
  pendingWrap_ = false;
  for (int column = 0; column < static_cast<int>(message.size()) && column < columns_; ++column) {
    Look look;
    look.glyph.bytes[0] = message[static_cast<std::size_t>(column)];
    look.glyph.size = 1;
    Paint(pen_, look, out);
  }
  ShowCursor(false, out);
  // The message wiped the page; the cursor is somewhere on the first row.
  const Pen pen = pen_;
  Forget();
  pen_ = pen;
  cursorVisible_ = false;
}

void ScreenWriter::ShowCursor(bool visible, std::string& out) {
  if (cursorVisible_ == visible) return;
  out += visible ? entry_.cursorNormal : entry_.cursorHidden;
  cursorVisible_ = visible;
}

void ScreenWriter::TakeOver(std::string& out) {
  out += entry_.alternateScreenOn;
  out += entry_.autoWrapOn;
  out += entry_.keypadOff;
  // Only line drawing through the alternate set needs the set enabled.
  if (glyphs_.UsesLineDrawing()) out += entry_.lineDrawingEnable;
  Forget();
}

void ScreenWriter::GiveBack(bool cursorToBottom, std::string& out) {
  out += entry_.attributesOff;
  if (!resetLeavesLineDrawing_ && pen_.lineDrawing != false) out += entry_.lineDrawingOff;
  pen_ = Pen{Rendition{}, false};
  if (cursorToBottom && !HasAlternateScreen()) MoveTo(CursorPosition{0, rows_ - 1}, out);
  out += entry_.cursorNormal;
  out += entry_.keypadOff;
  out += entry_.alternateScreenOff;
  Forget();
}

}  // namespace munvelak
