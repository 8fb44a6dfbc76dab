#include <gtest/gtest.h>

#include "support/game_harness.h"

namespace munvelak {
namespace {

using testing::GameHarness;
using testing::ShowsAt;

TEST(DrawFrame, DrawsTheExactBorderAndLeavesRow25Alone) {
  GameHarness game;
  game.Console().SetWindow(1, 25, 80, 25);
  game.Console().Write("row 25 before");
  ResetScreen();
  DrawFrame();
  EXPECT_TRUE(ShowsAt(game, 1, 1, "\xDA" + std::string(78, '\xC4') + "\xBF"));
  EXPECT_TRUE(ShowsAt(game, 1, 23, "\xC0" + std::string(78, '\xC4') + "\xD9"));
  for (int row = 2; row <= 22; ++row) {
    EXPECT_TRUE(ShowsAt(game, 1, row, "\xB3" + std::string(78, ' ') + "\xB3")) << row;
  }
  EXPECT_TRUE(ShowsAt(game, 1, 24, std::string(80, ' ')));
  EXPECT_TRUE(ShowsAt(game, 1, 25, "row 25 before"));
  EXPECT_EQ(game.Background(40, 24), kMagenta);
  EXPECT_EQ(game.Foreground(1, 1), kWhite);
  EXPECT_EQ(game.Console().CursorColumn(), 1);
  EXPECT_EQ(game.Console().CursorRow(), 24);
}

}  // namespace
}  // namespace munvelak
