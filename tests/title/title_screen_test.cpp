#include "title/title_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "outfit/outfit.h"
#include "support/game_harness.h"

namespace munvelak {
namespace {

using testing::GameHarness;
using testing::ShowsAt;
using testing::TimeWhereDrawGives;

std::string Repeat(char code, int count) {
  return std::string(static_cast<std::size_t>(count), code);
}

// Runs the title sequence and keeps both of its pages.
class TitleScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game_.Console().SetWindow(1, 25, 80, 25);
    game_.Console().Write("left from the shell");
    game_.Terminal().KeepHistory(true);
    TitleScreen();
    ASSERT_EQ(game_.Terminal().History().size(), 2U);
  }

  const ScreenBuffer& FirstPage() { return game_.Terminal().History()[0]; }
  const ScreenBuffer& SecondPage() { return game_.Terminal().History()[1]; }

  GameHarness game_;
};

TEST_F(TitleScreenTest, ShowsTwoPagesOfThreeSecondsEach) {
  EXPECT_EQ(game_.Terminal().Pauses(), (std::vector<int>{3000, 3000}));
  EXPECT_EQ(game_.Clock().ElapsedMs(), 6000);
}

TEST_F(TitleScreenTest, FirstPageHasTheYellowOnRedTitleBox) {
  const ScreenBuffer& page = FirstPage();
  EXPECT_EQ(page.Codes(3, 3, 23), "\xC9" + Repeat('\xCD', 21) + "\xBB");
  EXPECT_EQ(page.Codes(3, 4, 23), "\xBA   Munvelak Trail    \xBA");
  for (const int row : {5, 6}) {
    EXPECT_EQ(page.Codes(3, row, 1), "\xBA") << row;
    EXPECT_EQ(page.Codes(25, row, 1), "\xBA") << row;
    EXPECT_NE(page.Codes(4, row, 21), Repeat(' ', 21)) << "row " << row << " has no text";
  }
  EXPECT_EQ(page.Codes(3, 7, 23), "\xC8" + Repeat('\xCD', 21) + "\xBC");
  for (int row = 3; row <= 7; ++row) {
    for (int column = 3; column <= 25; ++column) {
      ASSERT_EQ(page.At(column, row).Foreground(), kYellow) << column << "," << row;
      ASSERT_EQ(page.At(column, row).Background(), kRed) << column << "," << row;
    }
  }
  // The spare row of the box's window is black again, and nothing spills around the box.
  for (int column = 1; column <= 80; ++column) {
    EXPECT_EQ(page.At(column, 8).Background(), kBlack) << column;
  }
  EXPECT_EQ(page.At(2, 5).Background(), kBlack);
  EXPECT_EQ(page.At(26, 5).Background(), kBlack);
}

TEST_F(TitleScreenTest, FirstPageHasTheBlackOnGreenNoticeBox) {
  const ScreenBuffer& page = FirstPage();
  EXPECT_EQ(page.Codes(10, 12, 61), "\xDA" + Repeat('\xC4', 59) + "\xBF");
  for (int row = 13; row <= 16; ++row) {
    EXPECT_EQ(page.Codes(10, row, 1), "\xB3") << row;
    EXPECT_EQ(page.Codes(70, row, 1), "\xB3") << row;
    EXPECT_NE(page.Codes(11, row, 59), Repeat(' ', 59)) << "row " << row << " has no text";
  }
  EXPECT_EQ(page.Codes(10, 17, 61), "\xC0" + Repeat('\xC4', 59) + "\xD9");
  for (int row = 12; row <= 17; ++row) {
    for (int column = 10; column <= 70; ++column) {
      ASSERT_EQ(page.At(column, row).Foreground(), kBlack) << column << "," << row;
      ASSERT_EQ(page.At(column, row).Background(), kGreen) << column << "," << row;
    }
  }
  for (int column = 1; column <= 80; ++column) {
    EXPECT_EQ(page.At(column, 18).Background(), kBlack) << column;
  }
  EXPECT_EQ(page.At(9, 14).Background(), kBlack);
  EXPECT_EQ(page.At(71, 14).Background(), kBlack);
}

TEST_F(TitleScreenTest, SecondPageHasTheColouredDiagonal) {
  const ScreenBuffer& page = SecondPage();
  const Colour colours[] = {kRed, kMagenta, kBlue, kCyan, kGreen, kYellow, kWhite};
  for (int i = 0; i <= 22; ++i) {
    const int column = 2 * i + 1;
    const int row = i + 1;
    EXPECT_EQ(page.Codes(column, row, 10), "GOOD LUCK!") << "line " << i;
    EXPECT_EQ(page.Codes(1, row, column - 1), Repeat(' ', column - 1)) << "line " << i;
    EXPECT_EQ(page.Codes(column + 10, row, 70 - column), Repeat(' ', 70 - column)) << i;
    for (int k = 0; k < 10; ++k) {
      ASSERT_EQ(page.At(column + k, row).Foreground(), colours[i % 7]) << "line " << i;
      ASSERT_EQ(page.At(column + k, row).Background(), kBlack) << "line " << i;
    }
  }
  EXPECT_EQ(page.At(45, 23).Foreground(), kMagenta);
  EXPECT_EQ(page.Codes(1, 24, 80), Repeat(' ', 80));
  EXPECT_EQ(page.At(1, 24).Background(), kBlack);
  EXPECT_EQ(page.Codes(1, 25, 19), "left from the shell");
}

TEST(TitleScreen, ReadsNoKeySoTypeaheadAnswersTheFirstQuestions) {
  GameHarness game(TimeWhereDrawGives(13, 0));
  game.Terminal().TypeAhead("yY");
  game.Terminal().Type("nnnnnn");
  TitleScreen();
  EXPECT_EQ(game.Terminal().PendingKeys(), 8U);
  game.Clock().Set(TimeWhereDrawGives(13, 0));
  FitOutTeam();
  EXPECT_TRUE(ShowsAt(game, 2, 7, "Do you want to take along a stove and fuel?y"));
  EXPECT_TRUE(ShowsAt(game, 2, 8, "Do you want to take along extra clothing?Y"));
  EXPECT_EQ(game.Terminal().PendingKeys(), 0U);
}

TEST(TitleScreen, ResetsTheRaceFirst) {
  GameHarness game;
  gameState.checkpoint = 27;
  gameState.breakTaken = 1;
  gameState.place = 4;
  gameState.days = 12;
  gameState.playerName = "Kept";
  TitleScreen();
  EXPECT_EQ(gameState.checkpoint, 0);
  EXPECT_EQ(gameState.breakTaken, 0);
  EXPECT_EQ(gameState.place, 0);
  EXPECT_EQ(gameState.days, 0);
  EXPECT_EQ(gameState.playerName, "Kept");
}

}  // namespace
}  // namespace munvelak
