#include "tty/screen_writer.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

#include "console/too_small_message.h"

namespace munvelak {
namespace {

// An update smaller than this cannot gain from clearing the page rows first.
constexpr std::size_t kWorthClearingBytes = 256;

// The cells of row 25, below the page rows (kPageRows), which no page clears:
// it is only ever drawn where it changed.
const std::bitset<TerminalState::kCells> kLastRow = ~std::bitset<TerminalState::kCells>()
                                                    << TerminalState::Index(0, kPageRows);
const std::bitset<kScreenRows> kLastRowOnly = std::bitset<kScreenRows>().set(kPageRows);

// What the terminal's state holds besides the page rows' cells: row 25's
// cells, which cells are known and drawn, the cursor, the pen and the modes.
class Outside {
 public:
  explicit Outside(const TerminalState& state)
      : known_(state.known),
        drawn_(state.drawn),
        cursor_(state.cursor),
        pendingWrap_(state.pendingWrap),
        pen_(state.pen),
        cursorVisible_(state.cursorVisible) {
    for (int column = 0; column < kScreenColumns; ++column) {
      lastRow_[static_cast<std::size_t>(column)] =
          state.shown[TerminalState::Index(column, kPageRows)];
    }
  }
  void RestoreTo(TerminalState& state) const {
    for (int column = 0; column < kScreenColumns; ++column) {
      state.shown.Set(TerminalState::Index(column, kPageRows),
                      lastRow_[static_cast<std::size_t>(column)]);
    }
    state.known = known_;
    state.drawn = drawn_;
    state.cursor = cursor_;
    state.pendingWrap = pendingWrap_;
    state.pen = pen_;
    state.cursorVisible = cursorVisible_;
  }

 private:
  RowLooks lastRow_;
  std::bitset<TerminalState::kCells> known_;
  std::bitset<TerminalState::kCells> drawn_;
  std::optional<CursorPosition> cursor_;
  bool pendingWrap_;
  Pen pen_;
  std::optional<bool> cursorVisible_;
};

// Cells compared as the two bytes they are, as the page's every cell is.
bool Same(const Cell& a, const Cell& b) {
  std::uint16_t first = 0;
  std::uint16_t second = 0;
  std::memcpy(&first, &a, sizeof first);
  std::memcpy(&second, &b, sizeof second);
  return first == second;
}

}  // namespace

ScreenWriter::ScreenWriter(const TerminfoEntry& entry, bool utf8)
    : entry_(entry),
      cells_(entry),
      insertLines_(entry.insertLines),
      scrollRegion_(entry.scrollRegion),
      glyphs_(utf8, entry),
      depth_(DepthFor(entry.colours, !entry.foreground.empty() && !entry.background.empty())) {
  for (std::size_t code = 0; code < blankCodes_.size(); ++code) {
    blankCodes_[code] = glyphs_.For(static_cast<std::uint8_t>(code)).IsBlank() ? 1 : 0;
  }
  // The attribute's top bit (blinking) does not change its rendition: the
  // upper half is a copy of the lower.
  constexpr std::size_t kHalf = 128;
  for (std::size_t attribute = 0; attribute < kHalf; ++attribute) {
    Rendition rendition = RenditionFor(static_cast<std::uint8_t>(attribute), depth_);
    // An attribute the terminal cannot show is not asked for.
    if (entry_.bold.empty()) rendition.bold = false;
    if (entry_.reverse.empty()) rendition.reverse = false;
    renditions_[attribute] = rendition;
    rendition.foreground = kAnyColour;
    rendition.bold = false;
    blankRenditions_[attribute] = rendition;
  }
  std::copy_n(renditions_.begin(), kHalf, renditions_.begin() + kHalf);
  std::copy_n(blankRenditions_.begin(), kHalf, blankRenditions_.begin() + kHalf);
  // Only row 25 is known at first (see Forget): it shows the initial blank.
  state_.shown.Fill(TerminalState::Index(0, kPageRows), kScreenColumns, LookOf(Cell{}));
  Forget();
}

void ScreenWriter::Resize(int columns, int rows) {
  if (columns == state_.columns && rows == state_.rows) return;
  state_.columns = columns;
  state_.rows = rows;
  Forget();
}

void ScreenWriter::Forget() {
  state_.known = ~state_.drawn & kLastRow;
  state_.cursor.reset();
  state_.pendingWrap = false;
  state_.pen = Pen{};
  state_.cursorVisible.reset();
  current_.reset();
}

RowLooks ScreenWriter::RowOf(const ScreenBuffer& screen, int row) const {
  RowLooks looks;
  // Neighbouring cells are mostly the same (blanks, a frame's lines): a run
  // of them is worked out once.
  Cell last = screen.At(1, row + 1);
  Look look = LookOf(last);
  for (int column = 0; column < kScreenColumns; ++column) {
    const Cell& cell = screen.At(column + 1, row + 1);
    if (cell != last) {
      last = cell;
      look = LookOf(cell);
    }
    looks[static_cast<std::size_t>(column)] = look;
  }
  return looks;
}

Look ScreenWriter::CommonBlank(const ScreenBuffer& screen, int rows) const {
  // Blanks by attribute first, one count a cell, then by terminal
  // background, from the terminal's own colour (-1) to 15.
  // The page rows are one run of cells.
  std::array<int, 256> byAttribute{};
  const Cell* cells = screen.RowCells(1);
  const int count = std::min(rows, kPageRows) * kScreenColumns;
  for (int i = 0; i < count; ++i) byAttribute[cells[i].attribute] += blankCodes_[cells[i].code];
  std::array<int, 17> blanks{};
  for (std::size_t attribute = 0; attribute < byAttribute.size(); ++attribute) {
    const Rendition& rendition = renditions_[attribute];
    if (!rendition.reverse) {
      blanks[static_cast<std::size_t>(rendition.background + 1)] += byAttribute[attribute];
    }
  }
  Look blank = LookOf(Cell{});
  blank.rendition.background =
      static_cast<std::int8_t>(std::max_element(blanks.begin(), blanks.end()) - blanks.begin() - 1);
  return blank;
}

bool ScreenWriter::CanClearPageRows(const TerminalState& state, const Look& blank) const {
  return entry_.backColourErase && !entry_.scrollRegion.empty() && !entry_.insertLines.empty() &&
         state.rows >= kPageRows && cells_.Erasable(blank);
}

bool ScreenWriter::ClearPageRows(TerminalState& state, const Look& blank, std::string& out) const {
  // Lines inserted at the top of a scroll region of rows 1 to 24 push those
  // rows out of it and come in blank, in the background set where the terminal
  // has back-colour erase; row 25, outside the region, does not move.
  if (!CanClearPageRows(state, blank)) return false;
  cells_.SetRendition(state.pen, blank.rendition, out);
  scrollRegion_.AppendTo(out, 0, kPageRows - 1);
  // Terminfo leaves the cursor anywhere after csr.
  state.cursor.reset();
  state.pendingWrap = false;
  cells_.MoveTo(state, CursorPosition{}, out);
  insertLines_.AppendTo(out, kPageRows);
  scrollRegion_.AppendTo(out, 0, state.rows - 1);
  state.cursor.reset();
  CellWriter::MarkPageShown(state, kPageRows, blank);
  return true;
}

void ScreenWriter::DrawRows(TerminalState& state, const ScreenBuffer& screen, int rows,
                            Rows current, const Look* blank, CursorPosition cursor,
                            std::string& out) const {
  for (int row = 0; row < rows; ++row) {
    if (current[static_cast<std::size_t>(row)] && screen.SameRow(*lastScreen_, row + 1)) continue;
    if (blank != nullptr && row < kPageRows) {
      DrawRowOnBlank(state, screen, row, *blank, out);
    } else {
      cells_.DrawRow(state, row, RowOf(screen, row), out);
    }
  }
  cells_.MoveTo(state, cursor, out);
  cells_.ShowCursor(state, true, out);
}

void ScreenWriter::DrawRowOnBlank(TerminalState& state, const ScreenBuffer& screen, int row,
                                  const Look& blank, std::string& out) const {
  // With am but no xenl, writing the bottom-right cell would scroll the screen.
  const int last = row == state.rows - 1 && entry_.autoMargins && !entry_.lateWrap
                       ? state.columns - 1
                       : kScreenColumns;
  // The cells that follow a run's first up to here are written as their
  // characters alone: the terminal's last column moves the cursor its own way.
  const int runEnd = std::min(last, state.columns - 1);
  // A run of cells alike is looked at once.
  const Cell* cells = screen.RowCells(row + 1);
  Cell cell = cells[0];
  Look look = LookOf(cell);
  bool shown = look == blank;
  const auto lookAt = [&](int column) {
    if (!Same(cells[column], cell)) {
      cell = cells[column];
      look = LookOf(cell);
      shown = look == blank;
    }
  };
  int column = 0;
  while (column < kScreenColumns) {
    lookAt(column);
    if (shown) {
      // The run of this cell shows already.
      do {
        ++column;
      } while (column < kScreenColumns && Same(cells[column], cell));
      continue;
    }
    if (column == last) {
      ++column;
      continue;
    }
    // A run of characters in one attribute and character set: in one
    // rendition, the attribute's.
    const Look first = look;
    int count = 1;
    if (!first.glyph.IsBlank()) {
      for (; column + count < runEnd; ++count) {
        const Cell& next = cells[column + count];
        const Glyph& glyph = glyphs_.For(next.code);
        if (next.attribute != cell.attribute || blankCodes_[next.code] != 0 ||
            glyph.lineDrawing != first.glyph.lineDrawing) {
          break;
        }
      }
    }
    cells_.PutRunOnBlank(state, column, row, first, cells + column, count, glyphs_, blank, out);
    column += count;
  }
}

bool ScreenWriter::DrawOnClearedPage(TerminalState& state, const ScreenBuffer& screen, int rows,
                                     const Look& blank, CursorPosition cursor,
                                     std::string& out) const {
  if (!ClearPageRows(state, blank, out)) return false;
  // Clearing the page rows leaves only row 25 as it was.
  DrawRows(state, screen, rows, current_ & kLastRowOnly, &blank, cursor, out);
  return true;
}

void ScreenWriter::Drew(const ScreenBuffer& screen, int rows) {
  if (lastScreen_) {
    *lastScreen_ = screen;
  } else {
    lastScreen_ = std::make_unique<ScreenBuffer>(screen);
  }
  current_.reset();
  for (int row = 0; row < rows; ++row) current_.set(static_cast<std::size_t>(row));
}

void ScreenWriter::Draw(const ScreenBuffer& screen, int cursorColumn, int cursorRow,
                        std::string& out) {
  const int rows = std::min(state_.rows, kScreenRows);
  const CursorPosition cursor{std::clamp(cursorColumn, 1, kScreenColumns) - 1,
                              std::clamp(cursorRow, 1, rows) - 1};
  // With nothing of the page rows known (the first page, after a stop or a
  // resize) clearing them is the cheaper start: drawing them directly costs
  // an erase or a write on every row, more than the clear's few bytes.
  const bool nothingKnown = (state_.known & ~kLastRow).none();
  if (nothingKnown &&
      DrawOnClearedPage(state_, screen, rows, CommonBlank(screen, rows), cursor, out)) {
    Drew(screen, rows);
    return;
  }
  // A page that changes nearly everywhere may cost less on cleared rows:
  // that way is tried from the same start, without a copy of the picture
  // (20 KiB). Clearing overwrites the page rows, so only the rest is kept
  // to start again from. Both ways leave every cell of the rows drawn
  // showing `screen`; what tells them apart afterwards is kept too.
  const Outside start(state_);
  std::string direct;
  DrawRows(state_, screen, rows, current_, nullptr, cursor, direct);
  if (direct.size() >= kWorthClearingBytes) {
    const Look blank = CommonBlank(screen, rows);
    if (CanClearPageRows(state_, blank)) {
      const Outside afterDirect(state_);
      start.RestoreTo(state_);
      std::string cleared;
      DrawOnClearedPage(state_, screen, rows, blank, cursor, cleared);
      if (cleared.size() < direct.size()) {
        direct = std::move(cleared);
      } else {
        afterDirect.RestoreTo(state_);
      }
    }
  }
  out += direct;
  Drew(screen, rows);
}

void ScreenWriter::DrawTooSmallMessage(std::string& out) {
  const std::string_view message = TooSmallMessage(state_.columns);
  cells_.SetRendition(state_.pen, Rendition{}, out);
  out += entry_.clearScreen;
  for (int column = 0; column < static_cast<int>(message.size()) && column < state_.columns;
       ++column) {
    Look look;
    look.glyph.bytes[0] = message[static_cast<std::size_t>(column)];
    look.glyph.size = 1;
    cells_.Paint(state_.pen, look, out);
  }
  cells_.ShowCursor(state_, false, out);
  // The message wiped the page; the cursor is somewhere on the first row.
  const Pen pen = state_.pen;
  Forget();
  state_.pen = pen;
  state_.cursorVisible = false;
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
  // sgr0 leaves the line-drawing set too in most entries; rmacs where not.
  out += entry_.attributesOff;
  if (!cells_.ResetLeavesLineDrawing() && state_.pen.lineDrawing != false) {
    out += entry_.lineDrawingOff;
  }
  state_.pen = Pen{Rendition{}, false};
  if (cursorToBottom && !HasAlternateScreen()) {
    cells_.MoveTo(state_, CursorPosition{0, state_.rows - 1}, out);
  }
  out += entry_.cursorNormal;
  out += entry_.keypadOff;
  out += entry_.alternateScreenOff;
  Forget();
}

}  // namespace munvelak
