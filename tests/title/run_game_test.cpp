#include "title/run_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/console.h"
#include "finish/show_winners.h"
#include "support/game_harness.h"
#include "support/scripted_draws.h"

namespace munvelak {
namespace {

using testing::GameHarness;
using testing::kBlankRow;
using testing::ScriptedDraws;
using testing::ShowsAt;

// Incidents by their draw over 0 to 11.
constexpr int kDogLost = 4;
constexpr int kFellAsleep = 7;
constexpr int kSevereCold = 9;
constexpr int kDogInjuredOk = 10;
constexpr int kPerfectWeather = 2;

const std::string kAllNo = "nnnnnnnn";  // nothing packed, parts not stored: no kit load
const std::string kAllYes = "yyyyyyy";

// The row from `column` up to the frame, without the blanks at its end.
std::string RowFrom(const ScreenBuffer& page, int column, int row) {
  const std::string rest = page.Codes(column, row, 80 - column);
  return rest.substr(0, rest.find_last_not_of(' ') + 1);
}

// The draws and keys of whole races, made up leg by leg.
class WholeRaceTest : public ::testing::Test {
 protected:
  WholeRaceTest() { game_.Terminal().KeepHistory(true); }

  void Team(int dogs, const std::string& kit = kAllNo) {
    draws_.Then(13, dogs - 8);
    game_.Terminal().Type(kit);
  }
  // A leg from checkpoint 1 to 25: perfect weather, key 1, then the incident.
  void Leg(int incident) {
    draws_.Then(6, kPerfectWeather).Then(12, incident);
    game_.Terminal().Type("1");
  }
  void Legs(int count, int incident) {
    for (int i = 0; i < count; ++i) Leg(incident);
  }

  std::vector<std::size_t> PagesWith(int column, int row, std::string_view text) {
    std::vector<std::size_t> found;
    const auto& history = game_.Terminal().History();
    for (std::size_t i = 0; i < history.size(); ++i) {
      if (history[i].Codes(column, row, static_cast<int>(text.size())) == text) found.push_back(i);
    }
    return found;
  }
  std::vector<std::size_t> WinnersPages() { return PagesWith(16, 3, "1991 Munvelak Winners"); }
  const ScreenBuffer& Page(std::size_t index) { return game_.Terminal().History().at(index); }

  void ExpectScreenResetToBlack() {
    for (int row = 1; row <= 24; ++row) {
      EXPECT_TRUE(ShowsAt(game_, 1, row, kBlankRow)) << row;
      EXPECT_EQ(game_.Background(1, row), kBlack) << row;
    }
    EXPECT_EQ(game_.Console().TextColour(), kWhite);
  }

  GameHarness game_;
  ScriptedDraws draws_{game_.Clock()};
};

TEST_F(WholeRaceTest, ToNomeInTheTopTenWithTheNameInTheWinnersTable) {
  Team(20);
  Legs(25, kDogInjuredOk);
  game_.Terminal().Type("Aurora Borealis\r");
  game_.Terminal().Type("n");
  ASSERT_TRUE(game_.RunGameToEnd());
  EXPECT_EQ(draws_.Remaining(), 0U);

  // Title pages, 26 legs, the arrival and the winners page, in that order.
  std::vector<int> pauses(2 + 26 + 1, 3000);
  pauses.push_back(5000);
  EXPECT_EQ(game_.Terminal().Pauses(), pauses);

  // Every leg after a dog injured but OK runs 0.3 slower: 1163 miles at pace 0.79245 + 0.3 take
  // 15398.73 minutes; the break at White Mountain adds 1440.
  const std::vector<std::size_t> nome = PagesWith(44, 5, "Nome");
  ASSERT_EQ(nome.size(), 1U);
  EXPECT_EQ(RowFrom(Page(nome[0]), 2, 7), "Total time elapsed, 11 days, 16 hours, 38.7 minutes.");
  const std::vector<std::size_t> arrival = PagesWith(22, 3, "*********   CONGRATULATIONS");
  ASSERT_FALSE(arrival.empty());
  EXPECT_EQ(RowFrom(Page(arrival[0]), 4, 8), "TOTAL TIME:  11   DAYS  16 HOURS  38.7 MINUTES");
  EXPECT_EQ(RowFrom(Page(arrival[0]), 4, 12), "You came in  1 place, with $50000.00");
  EXPECT_EQ(Page(arrival.back()).Codes(4, 13, 39), "Enter your name:  Aurora Borealis..... ");

  const std::vector<std::size_t> winners = WinnersPages();
  ASSERT_FALSE(winners.empty());
  std::string firstRow = WinnersRowText(1);
  firstRow.replace(4, 15, "Aurora Borealis");
  EXPECT_EQ(Page(winners[0]).Codes(5, 7, 46), firstRow);
  EXPECT_EQ(gameState.playerName, "Aurora Borealis");
  ExpectScreenResetToBlack();
}

TEST_F(WholeRaceTest, OutsideTheTopTenThereIsNoNamePrompt) {
  Team(8);
  Legs(25, kSevereCold);       // 500 minutes a leg
  game_.Terminal().Type("n");  // taken as a name, had a prompt appeared
  gameState.playerName = "Earlier";
  ASSERT_TRUE(game_.RunGameToEnd());
  EXPECT_EQ(draws_.Remaining(), 0U);
  const std::vector<std::size_t> arrival = PagesWith(22, 3, "*********   CONGRATULATIONS");
  ASSERT_EQ(arrival.size(), 1U);
  EXPECT_EQ(RowFrom(Page(arrival[0]), 4, 12), "You came in  51 place, with $1000.00");
  EXPECT_EQ(Page(arrival[0]).Codes(2, 13, 78), std::string(78, ' '));
  const std::vector<std::size_t> winners = WinnersPages();
  ASSERT_FALSE(winners.empty());
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(Page(winners[0]).Codes(5, 6 + k, 46), WinnersRowText(k));
  EXPECT_EQ(gameState.place, 51);
  ExpectScreenResetToBlack();
}

TEST(WholeRace, EachEarlyEndingGoesStraightToTheWinnersPage) {
  struct Case {
    const char* ending;
    int dogs;
    std::vector<int> incidents;  // one per leg
    int sleepOutcome;            // after a last incident of falling asleep
    const char* row11;
    const char* row12;
  };
  const Case cases[] = {
      {"dog lost before 15",
       8,
       {kDogLost, kDogLost},
       -1,
       "One of your dogs is injured seriously enough to be disqualified.",
       "You do not have enough to continue."},
      {"dog died from 15",
       8,
       {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, kDogLost, kDogLost},
       -1,
       "One of your dogs died.  You do not have enough to continue.",
       ""},
      {"seriously injured asleep",
       9,
       {kDogInjuredOk, kFellAsleep},
       0,
       "You fell asleep en route.",
       "You were seriously injured, and disqualified."},
  };
  // The kit makes the team slower, never the race shorter: each ending comes
  // at the same leg with the same words whatever was packed.
  for (const Case& c : cases) {
    for (const std::string& kit : {kAllNo, kAllYes}) {
      SCOPED_TRACE(std::string(c.ending) + " with kit " + kit);
      GameHarness game;
      game.Terminal().KeepHistory(true);
      ScriptedDraws draws(game.Clock());
      draws.Then(13, c.dogs - 8);
      game.Terminal().Type(kit);
      for (const int incident : c.incidents) {
        draws.Then(6, kPerfectWeather).Then(12, incident);
        game.Terminal().Type("1");
      }
      if (c.sleepOutcome >= 0) draws.Then(2, c.sleepOutcome);
      game.Terminal().Type("n");
      gameState.playerName = "Earlier Champion";

      ASSERT_TRUE(game.RunGameToEnd());
      EXPECT_EQ(draws.Remaining(), 0U);
      EXPECT_EQ(gameState.checkpoint, static_cast<int>(c.incidents.size()));
      EXPECT_EQ(gameState.place, 0);

      // No arrival page; the ending page stays 3000 ms, then the winners page 5000 ms.
      const auto& history = game.Terminal().History();
      std::size_t winners = 0;
      while (winners < history.size() &&
             history[winners].Codes(16, 3, 21) != "1991 Munvelak Winners") {
        ++winners;
      }
      ASSERT_LT(winners, history.size());
      ASSERT_GT(winners, 0U);
      for (const ScreenBuffer& page : history) {
        EXPECT_NE(page.Codes(22, 3, 27), "*********   CONGRATULATIONS");
      }
      const ScreenBuffer& ending = history[winners - 1];
      EXPECT_EQ(ending.Codes(2, 11, 78),
                c.row11 + std::string(78 - std::string(c.row11).size(), ' '));
      EXPECT_EQ(ending.Codes(2, 12, 78),
                c.row12 + std::string(78 - std::string(c.row12).size(), ' '));
      const std::vector<int>& pauses = game.Terminal().Pauses();
      ASSERT_GE(pauses.size(), 2U);
      EXPECT_EQ(pauses[pauses.size() - 2], 3000);
      EXPECT_EQ(pauses.back(), 5000);
      EXPECT_EQ(pauses.size(), 2 + c.incidents.size() + 1);  // no closing pause after the ending
      for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(history[winners].Codes(5, 6 + k, 46), WinnersRowText(k)) << k;
      }
    }
  }
}

TEST_F(WholeRaceTest, ReplayStartsANewRaceAndNoEndsTheRun) {
  // First race: to Nome in first place under a new name.
  Team(20);
  Legs(25, kDogInjuredOk);
  game_.Terminal().Type("Kit\r");
  game_.Terminal().Type("?y");  // one answer re-asked, then yes
  // Second race: first place again, under another name.
  Team(20);
  Legs(25, kDogInjuredOk);
  game_.Terminal().Type("Ann\r");
  game_.Terminal().Type("Y");
  // Third race: a serious fall at the start.
  Team(9);
  Leg(kFellAsleep);
  draws_.Then(2, 0);
  game_.Terminal().Type("N");

  ASSERT_TRUE(game_.RunGameToEnd());
  EXPECT_EQ(draws_.Remaining(), 0U);
  EXPECT_EQ(game_.Terminal().PendingKeys(), 0U);
  EXPECT_EQ(PagesWith(1, 1, "GOOD LUCK!").size(), 1U);  // the title sequence runs once
  EXPECT_FALSE(PagesWith(2, 2, "You are allowed from 7 to 21 dogs in your team.  You have  9 dogs.")
                   .empty());
  // Each top-ten finish asks for a name anew.
  EXPECT_EQ(PagesWith(4, 13, "Enter your name:  .................... ").size(), 2U);
  EXPECT_FALSE(PagesWith(9, 7, "Kit").empty());
  EXPECT_FALSE(PagesWith(9, 7, "Ann").empty());
  // The last race ended early: the name is kept but not shown.
  const std::vector<std::size_t> winners = WinnersPages();
  ASSERT_FALSE(winners.empty());
  EXPECT_EQ(Page(winners.back()).Codes(5, 7, 46), WinnersRowText(1));
  EXPECT_EQ(gameState.playerName, "Ann");
  EXPECT_EQ(gameState.checkpoint, 1);
  ExpectScreenResetToBlack();
}

TEST_F(WholeRaceTest, ANewRaceStartsWithAnEmptySledAndNothingCarriedOverFromTheTrail) {
  // First race: everything packed, 14 legs of a dog injured but OK, then two
  // dogs die and the race ends with the second death's pace change still due.
  Team(8, kAllYes);
  Legs(14, kDogInjuredOk);
  Legs(2, kDogLost);
  game_.Terminal().Type("y");
  // Second race: nothing packed, 9 dogs (pace 1), 500 minutes of cold, then a
  // serious fall at Eagle River.
  Team(9);
  Leg(kSevereCold);
  Leg(kFellAsleep);
  draws_.Then(2, 0);
  game_.Terminal().Type("n");

  ASSERT_TRUE(game_.RunGameToEnd());
  EXPECT_EQ(draws_.Remaining(), 0U);
  EXPECT_EQ(game_.Terminal().PendingKeys(), 0U);
  const std::vector<std::size_t> grayling = PagesWith(44, 5, "Grayling");
  ASSERT_FALSE(grayling.empty()) << "the first race reached checkpoint 16";
  EXPECT_EQ(RowFrom(Page(grayling.back()), 2, 11),
            "One of your dogs died.  You do not have enough to continue.");
  // 500 + 20 x 1 x 12.12: the old time, with no kit load and no trail effect.
  const std::vector<std::size_t> eagleRiver = PagesWith(44, 5, "Eagle River");
  ASSERT_FALSE(eagleRiver.empty());
  ASSERT_GT(eagleRiver.back(), grayling.back()) << "the second race reached Eagle River";
  EXPECT_EQ(RowFrom(Page(eagleRiver.back()), 2, 7),
            "Total time elapsed, 0 days, 12 hours, 22.4 minutes.");
}

}  // namespace
}  // namespace munvelak
