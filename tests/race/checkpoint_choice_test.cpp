/*
 * Checks the stop at a checkpoint: the weather drawn, the menu offered and what the pressed key
 * costs in time. Each test queues the draws first, then Choose sets gameState, types the key and
 * runs ChooseAtCheckpoint. The menu is erased once the key is read, so its text is checked on the
 * page kept in the terminal's history and the erasure on the live screen.
 */
#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "console/page_frame.h"
#include "race/run_leg.h"
#include "support/game_harness.h"
#include "support/scripted_draws.h"

namespace munvelak {
namespace {

using testing::GameHarness;
using testing::ScriptedDraws;
using testing::ShowsAt;

const std::string kBlankInside(78, ' ');

class CheckpointChoiceTest : public ::testing::Test {
 protected:
  // Without the history, Choose would find no page to return and report a failure.
  CheckpointChoiceTest() { game_.Terminal().KeepHistory(true); }

  // The choice at `checkpoint` with the scripted draws; returns the page as it
  // stood when the key was read.
  ScreenBuffer Choose(int checkpoint, int breakTaken, std::string_view key) {
    ResetScreen();
    DrawFrame();
    gameState.checkpoint = static_cast<std::int16_t>(checkpoint);
    gameState.breakTaken = static_cast<std::int16_t>(breakTaken);
    gameState.elapsedMinutes = 5000;
    game_.Terminal().Type(key);
    const std::size_t pagesBefore = game_.Terminal().History().size();
    ChooseAtCheckpoint();
    EXPECT_EQ(game_.Terminal().PendingKeys(), 0U);
    const auto& history = game_.Terminal().History();
    // Without a new page, back() would give the page of an earlier call, or have nothing to return
    // at all.
    if (history.size() == pagesBefore) {
      ADD_FAILURE() << "no key was read";
      return ScreenBuffer{};
    }
    return history.back();
  }

  GameHarness game_;
  // Must stay below game_: members are built in the order declared, and this one needs the
  // harness's clock.
  ScriptedDraws draws_{game_.Clock()};
};

TEST_F(CheckpointChoiceTest, WeatherTextsAndValueZeroBeforeAndFromCheckpointThree) {
  struct Case {
    int weather;
    int checkpoint;
    const char* text;
  };
  // Value 0 reads differently at checkpoints 1 and 2 than from 3 on. Every text is padded to 18
  // characters, so the line is always 15 + 18 + 1 = 34 long.
  const Case cases[] = {
      {0, 1, "unseasonably warm."},  {0, 2, "unseasonably warm."},  {0, 3, "blizzard expected."},
      {0, 25, "blizzard expected."}, {1, 2, "severe blizzard.  "},  {2, 1, "perfect for travel"},
      {3, 9, "light snowfall.   "},  {4, 12, "cold and windy.   "}, {5, 20, "extremely cold.   "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.checkpoint);
    draws_.Then(6, c.weather);
    const ScreenBuffer page = Choose(c.checkpoint, 0, "1");
    EXPECT_EQ(gameState.weather, c.weather);
    EXPECT_EQ(gameState.weatherText, c.text);
    EXPECT_EQ(page.Codes(2, 9, 34), std::string("The weather is ") + c.text + " ");
  }
  EXPECT_EQ(draws_.Remaining(), 0U);
}

TEST_F(CheckpointChoiceTest, MenuOffersTheBreakOnlyWhileItIsNotTakenAndIsErasedAfterTheKey) {
  for (const int breakTaken : {0, 1}) {
    SCOPED_TRACE(breakTaken);
    draws_.Then(6, 2);
    const ScreenBuffer page = Choose(5, breakTaken, "1");
    EXPECT_EQ(page.Codes(2, 9, 34), "The weather is perfect for travel ");
    EXPECT_EQ(page.Codes(2, 10, 24), "What do you want to do? ");
    EXPECT_EQ(page.Codes(2, 11, 13), "1.  Continue ");
    EXPECT_EQ(page.Codes(2, 12, 45), "2.  Wait until weather conditions are better ");
    // The option is 32 characters long, and 46 blanks fill the row to 78. Starting at column 2, it
    // leaves the cursor at column 34.
    EXPECT_EQ(page.Codes(2, 13, 78), breakTaken == 0
                                         ? "3.  Take your 24 hour break here" + std::string(46, ' ')
                                         : kBlankInside);
    // The key is read with the cursor after option 3, or where it would stand.
    EXPECT_EQ(game_.Terminal().CursorColumn(), breakTaken == 0 ? 34 : 2);
    EXPECT_EQ(game_.Terminal().CursorRow(), 13);
    for (int row = 9; row <= 13; ++row) EXPECT_TRUE(ShowsAt(game_, 2, row, kBlankInside));
    EXPECT_EQ(game_.Background(10, 10), kMagenta);
    EXPECT_EQ(game_.Console().CursorColumn(), 2);
    EXPECT_EQ(game_.Console().CursorRow(), 11);
  }
}

TEST_F(CheckpointChoiceTest, KeysTwoAndThreeCostTimeEveryOtherKeyNothing) {
  struct Case {
    std::string key;
    int breakTaken;
    int waitDraw;  // -1: no wait is drawn
    double added;
    int breakAfter;
  };
  // A wait adds the drawn minutes, from 0 to 719, whether or not the break is taken. Key 3 adds
  // 1440 once; with the break already taken it costs nothing.
  const Case cases[] = {
      {"2", 0, 719, 719, 0}, {"2", 1, 0, 0, 1},
      {"2", 0, 345, 345, 0}, {"3", 0, -1, 1440, 1},
      {"3", 1, -1, 0, 1},    {"1", 0, -1, 0, 0},
      {"a", 0, -1, 0, 0},    {"\r", 0, -1, 0, 0},
      {"\x1b", 0, -1, 0, 0}, {std::string(1, '\0'), 0, -1, 0, 0},
      {"4", 1, -1, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("key " + std::to_string(c.key[0]) + ", break " + std::to_string(c.breakTaken));
    draws_.Then(6, 2);
    if (c.waitDraw >= 0) draws_.Then(720, c.waitDraw);
    Choose(7, c.breakTaken, c.key);
    EXPECT_EQ(gameState.elapsedMinutes, 5000 + c.added);
    EXPECT_EQ(gameState.breakTaken, c.breakAfter);
    EXPECT_EQ(gameState.menuKey, c.key[0]);
    // Shows that a wait was drawn when key 2 was pressed.
    EXPECT_EQ(draws_.Remaining(), 0U);
  }
}

}  // namespace
}  // namespace munvelak
