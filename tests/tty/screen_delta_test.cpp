/*
 * Checks which cells ScreenDelta passes on for drawing as one screen follows another. The helper
 * Show records each callback, in order, as a Drawn, so that a test can compare the whole list. A
 * ScreenDelta remembers what it has shown, so the calls within a test build on each other.
 */
#include "tty/screen_delta.h"

#include <gtest/gtest.h>

#include <vector>

namespace munvelak {
namespace {

struct Drawn {
  int column;
  int row;
  Cell cell;
  friend bool operator==(const Drawn&, const Drawn&) = default;
};

std::vector<Drawn> Show(ScreenDelta& delta, const ScreenBuffer& screen, int rows = kScreenRows) {
  std::vector<Drawn> drawn;
  delta.Show(screen, rows, [&](int column, int row, const Cell& cell) {
    drawn.push_back({column, row, cell});
  });
  return drawn;
}

constexpr Cell kMagentaBlank{' ', MakeAttribute(kWhite, kMagenta)};
constexpr Cell kLetter{'A', MakeAttribute(kYellow, kRed)};

TEST(ScreenDelta, LeavesCellsThatNeverLeftTheInitialBlankToTheTerminal) {
  ScreenDelta delta;
  ScreenBuffer screen;
  screen.At(3, 2) = kLetter;
  EXPECT_EQ(Show(delta, screen), (std::vector<Drawn>{{3, 2, kLetter}}));
}

TEST(ScreenDelta, DrawsOnlyWhatChangedSinceTheLastScreen) {
  ScreenDelta delta;
  ScreenBuffer screen;
  for (int column = 1; column <= kScreenColumns; ++column) screen.At(column, 24) = kMagentaBlank;
  // The whole of row 24 differs from the initial blank: 80 cells, one for each column.
  EXPECT_EQ(Show(delta, screen).size(), 80U);
  screen.At(10, 24) = kLetter;
  EXPECT_EQ(Show(delta, screen), (std::vector<Drawn>{{10, 24, kLetter}}));
  EXPECT_TRUE(Show(delta, screen).empty());
  // Back to what was there before is a change too.
  screen.At(10, 24) = kMagentaBlank;
  EXPECT_EQ(Show(delta, screen), (std::vector<Drawn>{{10, 24, kMagentaBlank}}));
}

TEST(ScreenDelta, RowsBeyondTheTerminalWaitUntilItIsTallEnough) {
  ScreenDelta delta;
  ScreenBuffer screen;
  screen.At(1, 25) = kLetter;
  // The cell is held back and not counted as shown; otherwise the next call, with 25 rows, would
  // find no change.
  EXPECT_TRUE(Show(delta, screen, 24).empty());
  EXPECT_EQ(Show(delta, screen, 25), (std::vector<Drawn>{{1, 25, kLetter}}));
}

TEST(ScreenDelta, AfterForgettingDrawsEveryCellEverWrittenAgain) {
  ScreenDelta delta;
  ScreenBuffer screen;
  screen.At(5, 5) = kLetter;
  screen.At(6, 5) = kMagentaBlank;
  Show(delta, screen);
  // A cell written and later set back to the initial blank must be drawn too.
  screen.At(6, 5) = Cell{};
  Show(delta, screen);
  // Forget drops what the terminal shows but not which cells were written, so the blank at (6, 5)
  // is drawn along with the letter.
  delta.Forget();
  EXPECT_EQ(Show(delta, screen), (std::vector<Drawn>{{5, 5, kLetter}, {6, 5, Cell{}}}));
  EXPECT_TRUE(Show(delta, screen).empty());
}

}  // namespace
}  // namespace munvelak
