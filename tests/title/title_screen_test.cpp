/*
 * Checks the two title pages cell by cell, then what the title sequence does to waiting keys and
 * to the race state. The fixture runs TitleScreen before each page test and keeps the history, so
 * those tests read recorded pages. The last two tests build their own harness, because they need
 * keys or race state in place before the sequence runs.
 */
#include "title/title_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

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
    // Row 25 lies below the pages' 24 rows. The second page's test looks for this text there, so
    // clearing the whole screen would fail it.
    game_.Console().SetWindow(1, 25, 80, 25);
    game_.Console().Write("left from the shell");
    // Has to come before TitleScreen, or only the last page would be kept.
    game_.Terminal().KeepHistory(true);
    TitleScreen();
    // A fatal failure in SetUp skips the test body, so the page accessors never index past the
    // history.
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

// The two boxes of the first page, by their border's corners.
struct TitleBox {
  const char* name;
  int left, top, right, bottom;
  char topLeft, horizontal, topRight, vertical, bottomLeft, bottomRight;
  // Fills the space between the side borders: columns 3 to 25 are 23 wide, which leaves 21
  // characters.
  std::string_view firstLine;
  Colour text, background;
};

const TitleBox kTitleBoxes[] = {
    {"title box", 3, 3, 25, 7, '\xC9', '\xCD', '\xBB', '\xBA', '\xC8', '\xBC',
     "   Munvelak Trail    ", kYellow, kRed},
    {"notice box", 10, 12, 70, 17, '\xDA', '\xC4', '\xBF', '\xB3', '\xC0', '\xD9',
     "   Munvelak Trail is free software under the MIT License.  ", kBlack, kGreen},
};

TEST_F(TitleScreenTest, FirstPageHasTheTitleAndNoticeBoxes) {
  const ScreenBuffer& page = FirstPage();
  for (const TitleBox& box : kTitleBoxes) {
    SCOPED_TRACE(box.name);
    const int width = box.right - box.left + 1;
    EXPECT_EQ(page.Codes(box.left, box.top, width),
              box.topLeft + Repeat(box.horizontal, width - 2) + box.topRight);
    EXPECT_EQ(page.Codes(box.left + 1, box.top + 1, width - 2), box.firstLine);
    for (int row = box.top + 1; row < box.bottom; ++row) {
      EXPECT_EQ(page.Codes(box.left, row, 1), std::string(1, box.vertical)) << row;
      EXPECT_EQ(page.Codes(box.right, row, 1), std::string(1, box.vertical)) << row;
      // The wording of the further rows is left open; they only must not be blank.
      EXPECT_NE(page.Codes(box.left + 1, row, width - 2), Repeat(' ', width - 2))
          << "row " << row << " has no text";
    }
    EXPECT_EQ(page.Codes(box.left, box.bottom, width),
              box.bottomLeft + Repeat(box.horizontal, width - 2) + box.bottomRight);
    for (int row = box.top; row <= box.bottom; ++row) {
      for (int column = box.left; column <= box.right; ++column) {
        ASSERT_EQ(page.At(column, row).Foreground(), box.text) << column << "," << row;
        ASSERT_EQ(page.At(column, row).Background(), box.background) << column << "," << row;
      }
    }
    // The spare row of the box's window is black again, and nothing spills around the box.
    for (int column = 1; column <= 80; ++column) {
      EXPECT_EQ(page.At(column, box.bottom + 1).Background(), kBlack) << column;
    }
    // Row 5 for the title box and row 14 for the notice, each checked one column outside both
    // borders.
    const int middleRow = (box.top + box.bottom) / 2;
    EXPECT_EQ(page.At(box.left - 1, middleRow).Background(), kBlack);
    EXPECT_EQ(page.At(box.right + 1, middleRow).Background(), kBlack);
  }
}

TEST_F(TitleScreenTest, SecondPageHasTheColouredDiagonal) {
  const ScreenBuffer& page = SecondPage();
  const Colour colours[] = {kRed, kMagenta, kBlue, kCyan, kGreen, kYellow, kWhite};
  for (int i = 0; i <= 22; ++i) {
    // Each line starts two columns further right and one row lower; the last, i = 22, starts at
    // column 45 in row 23.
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
  // Two keys typed ahead and six typed: had the sequence discarded the typeahead, 6 would be left.
  EXPECT_EQ(game.Terminal().PendingKeys(), 8U);
  // The two title pauses moved the clock by 6000 ms, so the chosen time is set again before the
  // team is drawn.
  game.Clock().Set(TimeWhereDrawGives(13, 0));
  FitOutTeam();
  // The answer shows right after the question, which tells the two typed-ahead keys apart by their
  // case.
  EXPECT_TRUE(ShowsAt(game, 2, 7, "Do you want to take along a stove and fuel?y"));
  EXPECT_TRUE(ShowsAt(game, 2, 8, "Do you want to take along extra clothing?Y"));
  EXPECT_EQ(game.Terminal().PendingKeys(), 0U);
}

// The fields start with values other than 0 so that a skipped reset shows; the player's name is
// the one that must survive.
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
