/*
 * Checks the race reset, the bounded text copy and the dog pace against values worked out by hand.
 * The reset test works on the global gameState, so it starts from a default state and puts one
 * back at the end.
 */
#include "state/game_state.h"

#include <gtest/gtest.h>

namespace munvelak {
namespace {

// The fields checked start non-zero or non-empty, so one that ResetRace misses, or clears by
// mistake, shows up.
TEST(ResetRace, ZeroesTheRaceFieldsAndKeepsTheRest) {
  gameState = GameState{};
  gameState.checkpoint = 27;
  gameState.days = 9;
  gameState.hours = 16;
  gameState.minutes = 5.25;
  gameState.breakTaken = 1;
  gameState.place = 3;
  gameState.dogs = 12;
  gameState.pace = 1.0;
  gameState.kitLoad = 0.5;
  gameState.trailEffect = 0.4;
  gameState.elapsedMinutes = 13925.25;
  gameState.milesTravelled = 1163;
  gameState.checkpointName = "Nome";
  gameState.playerName = "Amy";
  ResetRace();
  EXPECT_EQ(gameState.checkpoint, 0);
  EXPECT_EQ(gameState.days, 0);
  EXPECT_EQ(gameState.hours, 0);
  EXPECT_EQ(gameState.minutes, 0);
  EXPECT_EQ(gameState.breakTaken, 0);
  EXPECT_EQ(gameState.place, 0);
  EXPECT_EQ(gameState.kitLoad, 0);
  EXPECT_EQ(gameState.trailEffect, 0);
  EXPECT_EQ(gameState.dogs, 12);
  EXPECT_EQ(gameState.pace, 1.0);
  EXPECT_EQ(gameState.elapsedMinutes, 13925.25);
  EXPECT_EQ(gameState.milesTravelled, 1163);
  EXPECT_EQ(gameState.checkpointName, "Nome");
  EXPECT_EQ(gameState.playerName, "Amy");
  gameState = GameState{};
}

// The old content is replaced, not extended, and the 27-character text is cut after its 16th
// character.
TEST(AssignBounded, KeepsTheFirstCharactersOfALongerText) {
  std::string field = "old";
  AssignBounded(field, "Rainy Pass", kCheckpointNameLength);
  EXPECT_EQ(field, "Rainy Pass");
  AssignBounded(field, "A very long checkpoint name", kCheckpointNameLength);
  EXPECT_EQ(field, "A very long chec");
  AssignBounded(field, "", kCheckpointNameLength);
  EXPECT_EQ(field, "");
}

TEST(PaceForDogs, IsOnePointFourOverDogsByThirtyPlusOnePointOne) {
  // 15 / 30 + 1.1 is 1.6, and 1.4 / 1.6 gives 0.875.
  EXPECT_DOUBLE_EQ(PaceForDogs(15), 0.875);
  EXPECT_DOUBLE_EQ(PaceForDogs(30), 1.4 / 2.1);
  EXPECT_DOUBLE_EQ(PaceForDogs(8), 1.4 / (8.0 / 30 + 1.1));
}

}  // namespace
}  // namespace munvelak
