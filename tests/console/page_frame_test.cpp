/*
 * Checks ResetScreen and DrawFrame cell by cell. Both work on the installed console, not on one
 * passed in, so each test creates its harness before calling them. Row 25 lies outside the page:
 * where it matters, a test first writes it in colours of its own and compares it at the end.
 */
#include "console/page_frame.h"

#include <gtest/gtest.h>

#include "support/game_harness.h"

namespace munvelak {
namespace {

using testing::GameHarness;
using testing::kBlankRow;
using testing::ShowsAt;

// Row 25 with text and colours of its own, which no page may touch.
void WriteRow25(Console& console) {
  // A window of one row confines Clear to row 25; the 13 characters end well before column 80, so
  // nothing scrolls.
  console.SetWindow(1, 25, 80, 25);
  console.SetTextColour(kYellow);
  console.SetBackground(kGreen);
  console.Clear();
  console.Write("row 25 before");
}

void ExpectRow25Untouched(const GameHarness& game) {
  // 13 characters and 67 blanks make the full 80 columns.
  EXPECT_TRUE(ShowsAt(game, 1, 25, "row 25 before" + std::string(67, ' ')));
  for (int column = 1; column <= 80; ++column) {
    ASSERT_EQ(game.Foreground(column, 25), kYellow) << column;
    ASSERT_EQ(game.Background(column, 25), kGreen) << column;
  }
}

TEST(ResetScreen, ClearsRows1To24BlackWithWhiteText) {
  GameHarness game;
  WriteRow25(game.Console());
  // WriteRow25 leaves the window on row 25, so it has to be moved to the page before there is old
  // text there for ResetScreen to clear.
  game.Console().SetWindow(1, 1, 80, 24);
  game.Console().SetBackground(kBlue);
  game.Console().Write("old text");
  ResetScreen();
  for (int row = 1; row <= 24; ++row) {
    EXPECT_TRUE(ShowsAt(game, 1, row, kBlankRow)) << row;
    for (int column = 1; column <= 80; ++column) {
      ASSERT_EQ(game.Background(column, row), kBlack) << column << "," << row;
    }
  }
  ExpectRow25Untouched(game);
  const Console& console = game.Console();
  EXPECT_EQ(console.TextColour(), kWhite);
  EXPECT_EQ(console.BackgroundColour(), kBlack);
  EXPECT_EQ(console.WindowTop(), 1);
  EXPECT_EQ(console.WindowBottom(), 24);
  EXPECT_EQ(console.WindowLeft(), 1);
  EXPECT_EQ(console.WindowRight(), 80);
  EXPECT_EQ(console.CursorColumn(), 1);
  EXPECT_EQ(console.CursorRow(), 1);
}

TEST(DrawFrame, DrawsTheExactBorderAndLeavesRow25Alone) {
  GameHarness game;
  WriteRow25(game.Console());
  ResetScreen();
  DrawFrame();
  // A border row is 1 + 78 + 1 characters. Row 24, below the frame, stays blank but takes the
  // frame's colours.
  EXPECT_TRUE(ShowsAt(game, 1, 1, "\xDA" + std::string(78, '\xC4') + "\xBF"));
  EXPECT_TRUE(ShowsAt(game, 1, 23, "\xC0" + std::string(78, '\xC4') + "\xD9"));
  for (int row = 2; row <= 22; ++row) {
    EXPECT_TRUE(ShowsAt(game, 1, row, "\xB3" + std::string(78, ' ') + "\xB3")) << row;
  }
  EXPECT_TRUE(ShowsAt(game, 1, 24, kBlankRow));
  for (int row = 1; row <= 24; ++row) {
    for (int column = 1; column <= 80; ++column) {
      ASSERT_EQ(game.Background(column, row), kMagenta) << column << "," << row;
      ASSERT_EQ(game.Foreground(column, row), kWhite) << column << "," << row;
    }
  }
  ExpectRow25Untouched(game);
}

TEST(DrawFrame, EndsAtColumn1OfRow24WithoutScrolling) {
  GameHarness game;
  ResetScreen();
  DrawFrame();
  const Console& console = game.Console();
  EXPECT_EQ(console.CursorColumn(), 1);
  // Row 23 is full to column 80, so the cursor has wrapped to row 24, still inside the window.
  EXPECT_EQ(console.CursorRow(), 24);
  EXPECT_EQ(console.BackgroundColour(), kMagenta);
  EXPECT_EQ(console.WindowBottom(), 24);
  // The top border is still on row 1, so the bottom border did not scroll.
  EXPECT_EQ(game.Text(1, 1, 1), "\xDA");
}

TEST(DrawFrame, KeepsTheTextColour) {
  GameHarness game;
  // No ResetScreen in this test, since it would set the text colour to white.
  game.Console().SetTextColour(kLightCyan);
  DrawFrame();
  EXPECT_EQ(game.Console().TextColour(), kLightCyan);
  EXPECT_EQ(game.Foreground(1, 1), kLightCyan);
  EXPECT_EQ(game.Foreground(80, 12), kLightCyan);
}

}  // namespace
}  // namespace munvelak
