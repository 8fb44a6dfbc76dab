/*
 * Checks what RunIncident prints on the leg page and what it does to the global gameState. The
 * fixture's Incident() scripts the random draws, prepares a fresh page and known race values, runs
 * one incident and returns its result. The tests then compare rows 11 and 12, the dogs, pace and
 * elapsed time with tables of expected values. An incident that ends the race also clears the
 * screen, so those tests read the page from the terminal's history instead of the live screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "console/active_console.h"
#include "console/page_frame.h"
#include "race/run_leg.h"
#include "support/game_harness.h"
#include "support/scripted_draws.h"

namespace munvelak {
namespace {

using testing::GameHarness;
using testing::kBlankRow;
using testing::ScriptedDraws;
using testing::ShowsAt;
using testing::TimeWhereDrawGives;

const std::string kBlankInside(78, ' ');

// Fills a message out to 78 columns, the inside width of the frame, so that a comparison also
// proves nothing else is left on the row. An empty text therefore stands for a blank row. The text
// must not exceed 78 characters, because the subtraction is unsigned.
std::string Padded(std::string_view text) {
  return std::string(text) + std::string(78 - text.size(), ' ');
}

// The defaults describe a leg on which no threshold is near: under 300 miles and with enough dogs
// to lose one or be hurt slightly. The 45 miles make the good-conditions draw run over 2 * 45 = 90
// values.
struct Leg {
  int checkpoint = 5;
  int milesTravelled = 151;
  double dogs = 12;
  std::int16_t nextStopMiles = 45;
};

class TrailIncidentTest : public ::testing::Test {
 protected:
  // History has to be on before the first incident, since PageOfTheIncident finds an ended race's
  // page there.
  TrailIncidentTest() { game_.Terminal().KeepHistory(true); }

  // One incident on a fresh leg page, from the scripted draws (each pair is a
  // draw over 0 to n - 1 and its value).
  LegResult Incident(const std::vector<std::pair<int, int>>& draws, const Leg& leg = {}) {
    for (const auto& [n, value] : draws) draws_.Then(n, value);
    // Several incidents run on one fixture, so each starts from a cleared page and cannot match a
    // message left by the one before.
    ResetScreen();
    DrawFrame();
    ActiveConsole().GoTo(2, 11);
    // gameState outlives each incident, so the values the tests check are set again here. Pace 1,
    // effect 0 and 1000 minutes are the bases that the expected costs are added to.
    gameState.checkpoint = static_cast<std::int16_t>(leg.checkpoint);
    gameState.milesTravelled = static_cast<std::int16_t>(leg.milesTravelled);
    gameState.dogs = leg.dogs;
    gameState.pace = 1;
    gameState.trailEffect = 0;
    gameState.elapsedMinutes = 1000;
    // The terminal's list of pauses grows across incidents; the difference counts those of this
    // one alone.
    const std::size_t pausesBefore = game_.Terminal().Pauses().size();
    const LegResult result = RunIncident(leg.nextStopMiles);
    pauses_ = game_.Terminal().Pauses().size() - pausesBefore;
    EXPECT_EQ(draws_.Remaining(), 0U) << "draws left unused";
    return result;
  }

  // An ending resets the screen after its pause, which showed the page.
  const ScreenBuffer& PageOfTheIncident(LegResult result) {
    if (result != LegResult::kRaceOver) return game_.Screen();
    // Static because the function returns a reference, which must stay valid after the return.
    static const ScreenBuffer kNothingShown;
    if (game_.Terminal().History().empty()) {
      ADD_FAILURE() << "the ending showed no page";
      return kNothingShown;
    }
    return game_.Terminal().History().back();
  }

  // Must stay declared before draws_, whose initialiser takes this harness's clock.
  GameHarness game_;
  ScriptedDraws draws_{game_.Clock()};
  std::size_t pauses_ = 0;
};

// The first draw, over 0 to 11, picks the incident, and a second may set its size. A blizzard
// costs 150 minutes plus its draw, so 599 gives 749, while good conditions take their draw off the
// time, so 89 leaves 1000 - 89 = 911.
TEST_F(TrailIncidentTest, EachDrawHasItsMessageAndCost) {
  struct Case {
    std::vector<std::pair<int, int>> draws;
    const char* row11;
    const char* row12;
    double minutes;
    double dogs;
    double pace;
  };
  const char* blizzard = "Severe blizzard slows you down. ";
  const char* injuredOk = "One of your dogs is injured, but will be OK.";
  // A leg at checkpoint 5 (151 miles, next stop 45 miles) with 12 dogs.
  const Case cases[] = {
      {{{12, 0}, {600, 0}}, blizzard, "", 150, 12, 1},
      {{{12, 1}, {600, 599}}, blizzard, "", 749, 12, 1},
      {{{12, 2}, {600, 300}}, blizzard, "", 450, 12, 1},
      {{{12, 3}, {600, 17}}, blizzard, "", 167, 12, 1},
      {{{12, 4}},
       "One of your dogs is injured seriously enough to be disqualified.",
       "",
       0,
       11,
       1.4},
      {{{12, 5}}, "Attacked by a moose.", "", 120, 12, 1},
      {{{12, 6}, {90, 89}}, "Good travelling conditions today.", "", -89, 12, 0.9},
      {{{12, 6}, {90, 0}}, "Good travelling conditions today.", "", 0, 12, 0.9},
      {{{12, 7}, {2, 1}}, "You fell asleep en route.", "No problems occurred.", 0, 12, 1},
      {{{12, 7}, {2, 0}}, "You fell asleep en route.", "You were slightly injured.", 200, 12, 1.1},
      {{{12, 8}, {300, 299}}, "You got off the trail.  Lose some time", "", 299, 12, 1},
      {{{12, 8}, {300, 0}}, "You got off the trail.  Lose some time", "", 0, 12, 1},
      {{{12, 9}}, "Severely cold weather slows you down.", "", 500, 12, 1},
      {{{12, 10}}, injuredOk, "", 0, 12, 1.3},
      {{{12, 11}}, injuredOk, "", 0, 12, 1.3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.draws.front().second);
    EXPECT_EQ(Incident(c.draws), LegResult::kNextLeg);
    EXPECT_TRUE(ShowsAt(game_, 2, 11, Padded(c.row11)));
    EXPECT_TRUE(ShowsAt(game_, 2, 12, Padded(c.row12)));
    EXPECT_NEAR(gameState.elapsedMinutes, 1000 + c.minutes, 1e-9);
    EXPECT_EQ(gameState.dogs, c.dogs);
    EXPECT_NEAR(gameState.pace, c.pace, 1e-12);
    // Incident() starts from pace 1 and effect 0, so the effect equals the pace change: a pace of
    // 1.3 goes with 0.3.
    EXPECT_NEAR(gameState.trailEffect, c.pace - 1, 1e-12) << "the next leg's pace change";
    EXPECT_EQ(pauses_, 0U) << "the closing pause belongs to the leg";
  }
}

TEST_F(TrailIncidentTest, GoodConditionsDrawUpToTwiceTheNextStop) {
  // At the start the next stop is 20 miles away: a draw over 0 to 39, which can
  // take the time below zero.
  Leg start;
  start.checkpoint = 1;
  start.milesTravelled = 0;
  start.nextStopMiles = 20;
  // The range is 2 * 20 = 40, and its highest value, 39, brings the time from 1000 to 961.
  Incident({{12, 6}, {40, 39}}, start);
  EXPECT_NEAR(gameState.elapsedMinutes, 1000 - 39, 1e-9);
}

// The same draw, 5, gives either message. The cases at 299 and 300 miles pin the switch, and both
// sides cost 120 minutes.
TEST_F(TrailIncidentTest, MooseBelow300MilesOtherDriverFrom300) {
  struct Case {
    int checkpoint;
    int miles;
    const char* message;
  };
  const Case cases[] = {
      {8, 274, "Attacked by a moose."},
      {8, 299, "Attacked by a moose."},
      {9, 300, "You helped another driver recover his dogs."},
      {9, 369, "You helped another driver recover his dogs."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.miles);
    Leg leg;
    leg.checkpoint = c.checkpoint;
    leg.milesTravelled = c.miles;
    Incident({{12, 5}}, leg);
    EXPECT_TRUE(ShowsAt(game_, 2, 11, Padded(c.message)));
    EXPECT_EQ(gameState.elapsedMinutes, 1120);
  }
}

// Outcome 0 is the injury and outcome 1 no harm. With 10 dogs the injury costs 200 minutes; with 9
// it ends the race and adds no time.
TEST_F(TrailIncidentTest, FallingAsleepHurtsSlightlyWithTenDogsSeriouslyWithNine) {
  struct Case {
    double dogs;
    int sleepOutcome;
    const char* row12;
    LegResult result;
    double minutes;
  };
  const Case cases[] = {
      {10, 0, "You were slightly injured.", LegResult::kNextLeg, 200},
      {20, 0, "You were slightly injured.", LegResult::kNextLeg, 200},
      {9, 0, "You were seriously injured, and disqualified.", LegResult::kRaceOver, 0},
      {8, 0, "You were seriously injured, and disqualified.", LegResult::kRaceOver, 0},
      {9, 1, "No problems occurred.", LegResult::kNextLeg, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dogs);
    Leg leg;
    leg.dogs = c.dogs;
    const LegResult result = Incident({{12, 7}, {2, c.sleepOutcome}}, leg);
    EXPECT_EQ(result, c.result);
    const ScreenBuffer& page = PageOfTheIncident(result);
    EXPECT_EQ(page.Codes(2, 11, 78), Padded("You fell asleep en route."));
    EXPECT_EQ(page.Codes(2, 12, 78), Padded(c.row12));
    EXPECT_EQ(gameState.elapsedMinutes, 1000 + c.minutes);
  }
}

TEST_F(TrailIncidentTest, SleepDrawInTheSameClockStepAsTheIncidentFindsNoProblem) {
  // Both draws read the virtual clock, which does not move between them.
  game_.Clock().Set(TimeWhereDrawGives(12, 7));
  Leg leg;
  leg.dogs = 8;
  // No draws are scripted, so the clock stays where it was set. With 8 dogs the other sleep
  // outcome would have ended the race, which makes kNextLeg a real check.
  EXPECT_EQ(Incident({}, leg), LegResult::kNextLeg);
  EXPECT_TRUE(ShowsAt(game_, 2, 12, Padded("No problems occurred.")));
}

// The limit applies to the dogs left after the loss: 8 becomes 7 and the race goes on, 7 becomes 6
// and it ends. From checkpoint 15 the ending is told in one row and the pace still rises to 1.4;
// before it the ending takes two rows and the pace stays 1.
TEST_F(TrailIncidentTest, LosingADogEndsTheRaceBelowSevenWithTheMessageOfTheCheckpoint) {
  struct Case {
    int checkpoint;
    double dogs;
    LegResult result;
    const char* row11;
    const char* row12;
    double pace;
  };
  const char* disqualified = "One of your dogs is injured seriously enough to be disqualified.";
  const Case cases[] = {
      {14, 8, LegResult::kNextLeg, disqualified, "", 1.4},
      {14, 7, LegResult::kRaceOver, disqualified, "You do not have enough to continue.", 1},
      {1, 7, LegResult::kRaceOver, disqualified, "You do not have enough to continue.", 1},
      {15, 8, LegResult::kNextLeg, "One of your dogs died.", "", 1.4},
      {15, 7, LegResult::kRaceOver, "One of your dogs died.  You do not have enough to continue.",
       "", 1.4},
      {25, 7, LegResult::kRaceOver, "One of your dogs died.  You do not have enough to continue.",
       "", 1.4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.checkpoint) + " with " + std::to_string(c.dogs));
    Leg leg;
    leg.checkpoint = c.checkpoint;
    leg.dogs = c.dogs;
    const LegResult result = Incident({{12, 4}}, leg);
    EXPECT_EQ(result, c.result);
    const ScreenBuffer& page = PageOfTheIncident(result);
    EXPECT_EQ(page.Codes(2, 11, 78), Padded(c.row11));
    EXPECT_EQ(page.Codes(2, 12, 78), Padded(c.row12));
    // The dog is taken off even when its loss ends the race.
    EXPECT_EQ(gameState.dogs, c.dogs - 1);
    EXPECT_NEAR(gameState.pace, c.pace, 1e-12);
    EXPECT_NEAR(gameState.trailEffect, c.pace - 1, 1e-12);
    EXPECT_EQ(gameState.elapsedMinutes, 1000);
  }
}

TEST_F(TrailIncidentTest, AnEndingPausesThenResetsTheScreen) {
  Leg leg;
  leg.dogs = 7;
  ASSERT_EQ(Incident({{12, 4}}, leg), LegResult::kRaceOver);
  // An assertion that stops the test, since back() on an empty list of pauses would be undefined.
  ASSERT_EQ(pauses_, 1U);
  EXPECT_EQ(game_.Terminal().Pauses().back(), 3000);
  EXPECT_EQ(PageOfTheIncident(LegResult::kRaceOver).Codes(2, 12, 35),
            "You do not have enough to continue.");
  // The ending text above came from the history; the live screen must already be blank, frame
  // included, on rows 1 to 24.
  for (int row = 1; row <= 24; ++row) {
    EXPECT_TRUE(ShowsAt(game_, 1, row, kBlankRow)) << row;
    EXPECT_EQ(game_.Background(40, row), kBlack) << row;
  }
  EXPECT_EQ(game_.Console().TextColour(), kWhite);
  EXPECT_EQ(game_.Console().WindowBottom(), 24);
}

}  // namespace
}  // namespace munvelak
