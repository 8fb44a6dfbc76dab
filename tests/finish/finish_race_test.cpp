/*
 * Plays the arrival at Nome on a scripted terminal and checks the page, the place, the prize and
 * the name prompt. Each case puts a total time into the shared gameState, has BreakDownElapsedTime
 * split it up, and then calls RunLeg, which plays the whole arrival in one call. Keys must
 * therefore be queued before that call, and the intermediate pages are read afterwards from the
 * terminal's history. The fixture's cases share one harness, while the pause test builds a new one
 * for each case.
 */
#include "finish/finish_race.h"

#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "race/run_leg.h"
#include "support/game_harness.h"

namespace munvelak {
namespace {

using testing::GameHarness;
using testing::ShowsAt;

// 39 characters: 18 of text, 20 dots for the name and a blank. Starting at column 4, the first dot
// falls on column 22, where typing begins.
constexpr const char* kPrompt = "Enter your name:  .................... ";

// The row from `column` up to the frame, without the blanks at its end.
std::string RowFrom(const ScreenBuffer& page, int column, int row) {
  // Stops at column 79, so the frame's right edge in column 80 is not part of the text.
  const std::string rest = page.Codes(column, row, 80 - column);
  // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is an empty
  // string.
  return rest.substr(0, rest.find_last_not_of(' ') + 1);
}

class FinishRaceTest : public ::testing::Test {
 protected:
  FinishRaceTest() { game_.Terminal().KeepHistory(true); }

  // Arrives at Nome with the given total time, as the leg after Nome does.
  LegResult Finish(double elapsedMinutes) {
    gameState.checkpoint = 26;
    gameState.milesTravelled = 1163;
    gameState.breakTaken = 1;
    gameState.elapsedMinutes = elapsedMinutes;
    // Must follow the new total, or days, hours and minutes would still be those of the case
    // before.
    BreakDownElapsedTime();
    return RunLeg();
  }

  GameHarness game_;
};

TEST_F(FinishRaceTest, ArrivalPageShowsDistanceTimePlaceAndPrize) {
  struct Case {
    double elapsed;
    int place;
    const char* row8;
    const char* row12;
  };
  // The times sit on or near bracket bounds. 18274.96 is 12 days (17280), 16 hours (960) and 34.96
  // minutes, which prints as 35.0 just as 18275 does, yet it still earns first place: the place
  // comes from the unrounded total. 31750.25 leaves 10.25 minutes, printed as 10.2.
  const Case cases[] = {
      {18274.96, 1, "TOTAL TIME:  12   DAYS  16 HOURS  35.0 MINUTES",
       "You came in  1 place, with $50000.00"},
      {18275, 2, "TOTAL TIME:  12   DAYS  16 HOURS  35.0 MINUTES",
       "You came in  2 place, with $39500.00"},
      {19549.5, 9, "TOTAL TIME:  13   DAYS  13 HOURS  49.5 MINUTES",
       "You came in  9 place, with $12000.00"},
      {19557, 11, "TOTAL TIME:  13   DAYS  13 HOURS  57.0 MINUTES",
       "You came in  11 place, with $9500.00"},
      {13265.3, 1, "TOTAL TIME:   9   DAYS   5 HOURS  5.3  MINUTES",
       "You came in  1 place, with $50000.00"},
      {21337.5, 20, "TOTAL TIME:  14   DAYS  19 HOURS  37.5 MINUTES",
       "You came in  20 place, with $4500.00"},
      {21338, 21, "TOTAL TIME:  14   DAYS  19 HOURS  38.0 MINUTES",
       "You came in  21 place, with $1000.00"},
      {31750.25, 58, "TOTAL TIME:  22   DAYS   1 HOURS  10.2 MINUTES",
       "You came in  58 place, with $1000.00"},
      {40000, 61, "TOTAL TIME:  27   DAYS  18 HOURS  40.0 MINUTES",
       "You came in  61 place, with $1000.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.elapsed);
    if (c.place <= 10) game_.Terminal().Type("Nina\r");
    // The history grows across the cases, so its size before the leg is the index of the first
    // page this case adds.
    const std::size_t firstPage = game_.Terminal().History().size();
    EXPECT_EQ(Finish(c.elapsed), LegResult::kRaceOver);
    EXPECT_EQ(gameState.checkpoint, 27);
    EXPECT_EQ(gameState.place, c.place);
    // The page as it stood during the pause, before any name prompt.
    const ScreenBuffer& page = game_.Terminal().History().at(firstPage);
    EXPECT_EQ(RowFrom(page, 17, 3), "     *********   CONGRATULATIONS    *********");
    EXPECT_EQ(RowFrom(page, 4, 5),
              "   You finally arrived at Nome, after 1163 long miles.  Hooray!!!!!");
    EXPECT_EQ(RowFrom(page, 4, 8), c.row8);
    EXPECT_EQ(RowFrom(page, 4, 12), c.row12);
    EXPECT_EQ(page.Codes(2, 13, 78), std::string(78, ' '));
    for (const int row : {2, 4, 6, 7, 9, 10, 11, 14}) {
      EXPECT_EQ(page.Codes(2, row, 78), std::string(78, ' ')) << row;
    }
    EXPECT_EQ(page.At(20, 12).Background(), kMagenta);
    EXPECT_EQ(page.At(20, 12).Foreground(), kWhite);
    EXPECT_EQ(game_.Terminal().PendingKeys(), 0U);
  }
}

TEST(FinishRace, TopTenTypeANameAfterThePauseEveryOtherPlaceDoesNot) {
  struct Case {
    double elapsed;
    int place;
  };
  const Case cases[] = {
      {12000, 1}, {19553.99, 9}, {19556.5, 10}, {19557, 11}, {25000, 34}, {35000, 61},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.elapsed);
    GameHarness game;
    game.Terminal().KeepHistory(true);
    std::vector<int> cursorColumns;
    game.Terminal().OnPresent([&](const ScreenBuffer&) {
      // Row and column packed into one number: 1322 is row 13, column 22.
      cursorColumns.push_back(game.Terminal().CursorColumn() + 100 * game.Terminal().CursorRow());
    });
    gameState.playerName = "Earlier";
    const bool topTen = c.place <= 10;
    if (topTen) game.Terminal().Type("Nina\r");
    gameState.checkpoint = 26;
    gameState.elapsedMinutes = c.elapsed;
    BreakDownElapsedTime();
    RunLeg();
    EXPECT_EQ(gameState.place, c.place);
    EXPECT_EQ(game.Terminal().Pauses(), (std::vector<int>{3000}));
    EXPECT_EQ(game.Terminal().PendingKeys(), 0U);
    const auto& history = game.Terminal().History();
    EXPECT_EQ(history.front().Codes(4, 13, 39), std::string(39, ' '));
    if (topTen) {
      // The prompt appears after the pause; the name is typed over the dots
      // from column 22 of row 13.
      ASSERT_EQ(history.size(), 6U);  // the pause and five keys
      EXPECT_EQ(history[1].Codes(4, 13, 39), kPrompt);
      // The first entry, taken at the pause, is compared with itself, so its position is left
      // open. The other five are the cursor before each key of "Nina" and Enter, one column
      // further each time.
      EXPECT_EQ(cursorColumns, (std::vector<int>{cursorColumns[0], 1322, 1323, 1324, 1325, 1326}));
      EXPECT_TRUE(ShowsAt(game, 4, 13, "Enter your name:  Nina................ "));
      EXPECT_EQ(gameState.playerName, "Nina");
    } else {
      EXPECT_EQ(history.size(), 1U);
      EXPECT_TRUE(ShowsAt(game, 2, 13, std::string(78, ' ')));
      EXPECT_EQ(gameState.playerName, "Earlier");
    }
  }
}

TEST_F(FinishRaceTest, NameLineKeepsItsFirstTwentyCharactersAndIgnoresKeysTypedAhead) {
  struct Case {
    std::string typedAhead;
    std::string typed;
    std::string name;
  };
  // The second case queues a whole line ahead, which must not become the name. In the third a bare
  // Enter replaces "Earlier" with an empty name. Of the 26 letters the first 20 stay, A to T, and
  // the last case fills the 20 places exactly.
  const Case cases[] = {
      {"", "Nina\r", "Nina"},
      {"Zed\r", "Nina\r", "Nina"},
      {"\r", "\r", ""},
      {"", "ABCDEFGHIJKLMNOPQRSTUVWXYZ\r", "ABCDEFGHIJKLMNOPQRST"},
      {"", "Twenty characters!!!\r", "Twenty characters!!!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    gameState.playerName = "Earlier";
    game_.Terminal().TypeAhead(c.typedAhead);
    game_.Terminal().Type(c.typed);
    // 15000 minutes lies below 18275, the start of second place, so the name prompt is sure to
    // appear.
    Finish(15000);
    EXPECT_EQ(gameState.playerName, c.name);
    EXPECT_EQ(game_.Terminal().PendingKeys(), 0U);
  }
}

}  // namespace
}  // namespace munvelak
