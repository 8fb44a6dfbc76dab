/*
 * Checks the time, mileage and page produced by arriving at a checkpoint, and then whole legs run
 * from start to end. The tests set the global gameState, call the race code and compare both
 * gameState and the cells on the harness's screen. The fixture enters at the arrival with the
 * checkpoint already advanced, while the RunLeg tests set it one lower and script the draws and
 * keys in the order the leg uses them. Expected leg times are miles x (1.4 / (dogs / 30 + 1.1) +
 * kit load + trail effect) x 12.12 minutes.
 */
#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "console/page_frame.h"
#include "race/run_leg.h"
#include "state/random.h"
#include "support/game_harness.h"
#include "support/scripted_draws.h"

namespace munvelak {
namespace {

using testing::GameHarness;
using testing::ScriptedDraws;
using testing::ShowsAt;

// Placed at column 2, it covers columns 2 to 79 of a row, so a match means that no text is left
// there.
const std::string kBlankInside(78, ' ');

class ArrivalTest : public ::testing::Test {
 protected:
  // Arrives at `checkpoint` as RunLeg does once it has advanced the checkpoint.
  std::int16_t Arrive(int checkpoint, double dogs, double elapsedMinutes, int breakTaken = 0) {
    // Tests call this in a loop, so each arrival needs a fresh page; a break message left by the
    // case before would otherwise be taken for this one's. The kit load and trail effect are not
    // set here and must be set by the test beforehand.
    ResetScreen();
    DrawFrame();
    gameState.checkpoint = static_cast<std::int16_t>(checkpoint);
    gameState.dogs = dogs;
    gameState.elapsedMinutes = elapsedMinutes;
    gameState.breakTaken = static_cast<std::int16_t>(breakTaken);
    return ArriveAtCheckpoint();
  }

  GameHarness game_;
};

TEST_F(ArrivalTest, RainyPassWithFifteenDogsAdds318Point15Minutes) {
  gameState.pace = 3;  // whatever pace held before, the leg recomputes it
  const std::int16_t nextStop = Arrive(7, 15, 1000.25);
  // 15 dogs give 1.4 / (15 / 30 + 1.1) = 1.4 / 1.6 = 0.875, and the 30 miles then take 30 x 0.875
  // x 12.12 = 318.15 minutes.
  EXPECT_EQ(gameState.pace, 0.875);
  EXPECT_NEAR(gameState.elapsedMinutes, 1000.25 + 318.15, 1e-9);
  EXPECT_EQ(gameState.checkpointName, "Rainy Pass");
  EXPECT_EQ(gameState.milesTravelled, 226);
  EXPECT_EQ(gameState.milesRemaining, 937);
  EXPECT_EQ(nextStop, 48);
  EXPECT_TRUE(
      ShowsAt(game_, 2, 2, "You are allowed from 7 to 21 dogs in your team.  You have 15 dogs. "));
  EXPECT_TRUE(ShowsAt(game_, 2, 3, "This is an odd year, so you are going the southern route. "));
  EXPECT_TRUE(ShowsAt(game_, 2, 5, "You have just reached check point 7   in  Rainy Pass "));
  EXPECT_TRUE(
      ShowsAt(game_, 2, 6, "Miles travelled 226 with 937 miles remaining.  Next stop 48 miles. "));
  // 1000.25 + 318.15 = 1318.4 minutes, which is 21 hours (1260) and 58.4 minutes.
  EXPECT_TRUE(ShowsAt(game_, 2, 7, "Total time elapsed, 0 days, 21 hours, 58.4 minutes. "));
  EXPECT_EQ(game_.Console().CursorColumn(), 2);
  EXPECT_EQ(game_.Console().CursorRow(), 9);
}

TEST_F(ArrivalTest, StatusLinesOfTheCheckpoints) {
  struct Case {
    int checkpoint;
    // Minutes on the clock before the leg is added. Checkpoint 2 starts from 0 and adds 20 x 0.875
    // x 12.12 = 212.1, shown as 3 hours, 32.1 minutes; checkpoint 1 drops its 4321 and shows 0.
    double elapsedBefore;
    int breakTaken;
    const char* row5;
    const char* row6;
    const char* row7;
    // True only for checkpoint 24 reached with the break not yet taken.
    bool breakMessage;
  };
  // All with 15 dogs, pace 0.875.
  const Case cases[] = {
      {1, 4321, 0, "You have just reached check point 1   in  Anchorage ",
       "Miles travelled  0 with 1163 miles remaining.  Next stop 20 miles. ",
       "Total time elapsed, 0 days, 0 hours, 0.0 minutes. ", false},
      {2, 0, 0, "You have just reached check point 2   in  Eagle River ",
       "Miles travelled 20 with 1143 miles remaining.  Next stop 29 miles. ",
       "Total time elapsed, 0 days, 3 hours, 32.1 minutes. ", false},
      {9, 5000, 0, "You have just reached check point 9   in  Nikolai ",
       "Miles travelled 369 with 794 miles remaining.  Next stop 48 miles. ",
       "Total time elapsed, 4 days, 3 hours, 46.3 minutes. ", false},
      {10, 5000, 1, "You have just reached check point 10  in  McGrath ",
       "Miles travelled 415 with 748 miles remaining.  Next stop 23 miles. ",
       "Total time elapsed, 3 days, 19 hours, 49.0 minutes. ", false},
      // 18 miles take 190.89 minutes; the forced break adds 1440 on the same page.
      {24, 10000, 0, "You have just reached check point 24  in  White Mountain ",
       "Miles travelled 1086 with 77 miles remaining.  Next stop 55 miles. ",
       "Total time elapsed, 8 days, 1 hours, 50.9 minutes. ", true},
      {24, 10000, 1, "You have just reached check point 24  in  White Mountain ",
       "Miles travelled 1086 with 77 miles remaining.  Next stop 55 miles. ",
       "Total time elapsed, 7 days, 1 hours, 50.9 minutes. ", false},
      {26, 18041.69, 1, "You have just reached check point 26  in  Nome ",
       "Miles travelled 1163 with  0 miles remaining.  Next stop 0 miles. ",
       "Total time elapsed, 12 days, 16 hours, 35.0 minutes. ", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.checkpoint);
    Arrive(c.checkpoint, 15, c.elapsedBefore, c.breakTaken);
    EXPECT_TRUE(ShowsAt(game_, 2, 5, c.row5));
    EXPECT_TRUE(ShowsAt(game_, 2, 6, c.row6));
    EXPECT_TRUE(ShowsAt(game_, 2, 7, c.row7));
    // The forced break also counts as taken, so the flag ends at 1 if it was 1 before or if the
    // message appeared.
    EXPECT_EQ(gameState.breakTaken, c.breakTaken == 1 || c.breakMessage ? 1 : 0);
    EXPECT_TRUE(ShowsAt(
        game_, 2, 15,
        c.breakMessage ? "You have to take your 24 hour break here. " : kBlankInside.c_str()));
    // Row 15 is left out because the break message may stand there; the other rows must stay empty
    // with or without it.
    for (const int row : {4, 8, 9, 10, 11, 12, 13, 14, 16}) {
      EXPECT_TRUE(ShowsAt(game_, 2, row, kBlankInside));
    }
  }
}

TEST_F(ArrivalTest, LegPaceIsTheDogsPlusTheKitLoadPlusTheLastLegsTrailEffect) {
  struct Case {
    const char* what;
    int checkpoint;
    double dogs;
    double kitLoad;      // summed as the outfitting page sums it
    double trailEffect;  // left by the last leg's incident
    double legMinutes;   // worked by hand: miles x pace x 12.12
    // 372.69 minutes on top of 1000 make 1372.69: 22 hours (1320) and 52.69, shown rounded to one
    // decimal as 52.7.
    const char* row7;    // from 1000 minutes before the leg
  };
  const Case cases[] = {
      {"stove and tent at Rainy Pass", 7, 15, (0 + 0.05) + 0.1, 0,
       372.69,  // 30 x (0.875 + 0.15) x 12.12
       "Total time elapsed, 0 days, 22 hours, 52.7 minutes. "},
      {"no kit, the leg after a dog injured but OK", 8, 15, 0, 0.3,
       683.568,  // 48 x (0.875 + 0.3) x 12.12
       "Total time elapsed, 1 days, 4 hours, 3.6 minutes. "},
      {"extra parts, the leg after a good day", 2, 15, 0.25, -0.1,
       248.46,  // 20 x (0.875 + 0.25 - 0.1) x 12.12
       "Total time elapsed, 0 days, 20 hours, 48.5 minutes. "},
      {"parts stored at checkpoints", 5, 15, -0.02, 0,
       911.9088,  // 88 x (0.875 - 0.02) x 12.12
       "Total time elapsed, 1 days, 7 hours, 51.9 minutes. "},
      {"stove and tent, the leg after a dog lost", 15, 14, (0 + 0.05) + 0.1, 0.4,
       437.415957,  // 25 x (1.4 / (14 / 30 + 1.1) + 0.15 + 0.4) x 12.12
       "Total time elapsed, 0 days, 23 hours, 57.4 minutes. "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both are set anew for every case, because the arrival keeps the kit load but uses up the
    // trail effect.
    gameState.kitLoad = c.kitLoad;
    gameState.trailEffect = c.trailEffect;
    Arrive(c.checkpoint, c.dogs, 1000);
    EXPECT_NEAR(gameState.elapsedMinutes, 1000 + c.legMinutes, 1e-6);
    EXPECT_TRUE(ShowsAt(game_, 2, 7, c.row7));
    EXPECT_EQ(gameState.kitLoad, c.kitLoad) << "the kit weighs on every leg";
    EXPECT_EQ(gameState.trailEffect, 0) << "an incident slows the next leg only";
  }
}

// The pace is still worked out at the start, 0.875 + 0.5 = 1.375, but the clock is set to 0
// instead of having a leg added.
TEST_F(ArrivalTest, TheStartTakesNoTimeWhateverTheKit) {
  gameState.kitLoad = 0.5;
  Arrive(1, 15, 4321);
  EXPECT_EQ(gameState.elapsedMinutes, 0);
  EXPECT_NEAR(gameState.pace, 0.875 + 0.5, 1e-12);
  EXPECT_TRUE(ShowsAt(game_, 2, 7, "Total time elapsed, 0 days, 0 hours, 0.0 minutes. "));
}

TEST_F(ArrivalTest, BreaksTheElapsedTimeIntoDaysHoursAndMinutes) {
  struct Case {
    double elapsed;
    double days;
    double hours;
    double minutes;
  };
  // 18275 is 12 x 1440 + 16 x 60 + 35. The others sit at or near the limits: 1440 is exactly one
  // day, 1439.5 is not yet one, and 59.96 must stay in the minutes and not be rounded up to an
  // hour.
  const Case cases[] = {
      {18275, 12, 16, 35},  {1440, 1, 0, 0},     {1439.5, 0, 23, 59.5},
      {59.96, 0, 0, 59.96}, {212.1, 0, 3, 32.1}, {32035.75, 22, 5, 55.75},
  };
  for (const Case& c : cases) {
    gameState.elapsedMinutes = c.elapsed;
    BreakDownElapsedTime();
    EXPECT_EQ(gameState.days, c.days) << c.elapsed;
    EXPECT_EQ(gameState.hours, c.hours) << c.elapsed;
    EXPECT_NEAR(gameState.minutes, c.minutes, 1e-9) << c.elapsed;
  }
}

// The count fills two places, so one digit gets a blank before it. Nine dogs give 1.4 / (0.3 +
// 1.1), a pace of 1.
TEST_F(ArrivalTest, TeamOfNineIsShownWithALeadingBlank) {
  Arrive(3, 9, 0);
  EXPECT_TRUE(
      ShowsAt(game_, 2, 2, "You are allowed from 7 to 21 dogs in your team.  You have  9 dogs."));
  EXPECT_NEAR(gameState.pace, 1.4 / (9.0 / 30 + 1.1), 1e-15);
}

TEST(RunLeg, NomeShowsNoWeatherMenuOrIncidentAndPausesThreeSeconds) {
  GameHarness game;
  gameState.checkpoint = 25;
  gameState.dogs = 12;
  gameState.breakTaken = 1;
  gameState.elapsedMinutes = 15000;
  // A known seed lets the last check tell whether a random number was drawn, as the seed must come
  // out unchanged.
  SetRandomSeed(12345);
  EXPECT_EQ(RunLeg(), LegResult::kNextLeg);  // no key is scripted: none may be read
  EXPECT_EQ(gameState.checkpoint, 26);
  EXPECT_EQ(game.Terminal().Pauses(), (std::vector<int>{3000}));
  EXPECT_TRUE(
      ShowsAt(game, 2, 6, "Miles travelled 1163 with  0 miles remaining.  Next stop 0 miles."));
  for (int row = 8; row <= 22; ++row) EXPECT_TRUE(ShowsAt(game, 2, row, kBlankInside)) << row;
  EXPECT_EQ(RandomSeed(), 12345U) << "a draw was made";
}

TEST(RunLeg, WaitAndIncidentOfOneLegShowAtTheNext) {
  GameHarness game;
  // Each scripted draw pairs a range with the value to return: 6 for the weather, 720 for the
  // wait, 12 for the incident. They must be queued in the order in which the two legs draw them.
  ScriptedDraws draws(game.Clock());
  gameState.checkpoint = 6;
  gameState.dogs = 15;
  gameState.breakTaken = 0;
  gameState.elapsedMinutes = 1000.25;
  // Rainy Pass: weather, a wait of 100 minutes, the moose; Rohn: weather, a dog injured but OK.
  draws.Then(6, 3).Then(720, 100).Then(12, 5).Then(6, 3).Then(12, 10);
  // One key for each leg: 2 waits at Rainy Pass and 1 goes on at Rohn.
  game.Terminal().Type("21");
  game.Terminal().KeepHistory(true);

  ASSERT_EQ(RunLeg(), LegResult::kNextLeg);
  // The wait adds 100 minutes and the moose 120, giving 1538.4.
  EXPECT_NEAR(gameState.elapsedMinutes, 1000.25 + 318.15 + 100 + 120, 1e-9);
  EXPECT_TRUE(ShowsAt(game, 2, 11, "Attacked by a moose."));
  // The page still shows the 1318.4 minutes of the arrival, because its time line is not rewritten
  // after the wait and the incident; they show up only at Rohn.
  EXPECT_TRUE(ShowsAt(game, 2, 7, "Total time elapsed, 0 days, 21 hours, 58.4 minutes."));

  ASSERT_EQ(RunLeg(), LegResult::kNextLeg);
  EXPECT_EQ(gameState.checkpointName, "Rohn");
  // 1538.4 + 48 x 0.875 x 12.12 = 2047.44
  EXPECT_TRUE(ShowsAt(game, 2, 7, "Total time elapsed, 1 days, 10 hours, 7.4 minutes."));
  EXPECT_TRUE(ShowsAt(game, 2, 11, "One of your dogs is injured, but will be OK."));
  EXPECT_EQ(game.Terminal().Pauses(), (std::vector<int>{3000, 3000}));
  // Nothing left over means that both legs made every scripted draw.
  EXPECT_EQ(draws.Remaining(), 0U);
}

}  // namespace
}  // namespace munvelak
