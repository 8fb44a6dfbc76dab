#include <gtest/gtest.h>

#include <set>

#include "support/game_harness.h"

namespace munvelak {
namespace {

using testing::GameHarness;

constexpr int kRaces = 1000;

bool AsksToPlayAgain(const ScreenBuffer& screen) {
  return screen.Codes(30, 19, 32) == "Do you want to play again? [y/n]";
}

// A player who presses Enter at every question (no, continue, an empty name)
// and answers the replay question with yes until the last race. The draws
// follow the virtual clock, so the races differ from one another.
TEST(ManyRaces, OneRunPlaysAThousandRacesOnTheSameStackDepth) {
  GameHarness game(8LL * 3600 * 1000);
  int replayQuestions = 0;
  int finishedRaces = 0;
  std::set<const void*> framesAtTheQuestion;
  game.Terminal().OnPresent([&](const ScreenBuffer& screen) {
    if (game.Terminal().PendingKeys() > 0) return;
    if (!AsksToPlayAgain(screen)) {
      game.Terminal().Type("\r");
      return;
    }
    framesAtTheQuestion.insert(__builtin_frame_address(0));
    if (gameState.place > 0) ++finishedRaces;
    ++replayQuestions;
    game.Terminal().Type(replayQuestions < kRaces ? "y" : "n");
  });

  ASSERT_TRUE(game.RunGameToEnd());
  EXPECT_EQ(replayQuestions, kRaces);
  EXPECT_GT(finishedRaces, 0);
  EXPECT_LT(finishedRaces, kRaces);  // some races ended early
  EXPECT_EQ(framesAtTheQuestion.size(), 1U) << "the call stack grew from race to race";
}

}  // namespace
}  // namespace munvelak
