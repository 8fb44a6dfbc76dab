#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "soak/heap_in_use.h"
#include "support/game_harness.h"

namespace munvelak {
namespace {

using testing::GameHarness;
using testing::HeapBytesInUse;

constexpr int kRaces = 10000;
constexpr int kWarmUpRaces = 1000;
// Far less than one small block leaked per race after the warm-up would need.
constexpr std::size_t kAllowedGrowthBytes = 4096;

bool AsksToPlayAgain(const ScreenBuffer& screen) {
  return screen.Codes(30, 19, 26) == "Do you want to play again?";
}

bool AsksForName(const ScreenBuffer& screen) {
  return screen.Codes(4, 13, 16) == "Enter your name:";
}

// A player who answers every question with a key as soon as the page shows:
// a name at the name prompt, yes to the replay question until the last race,
// "1" everywhere else (typed ahead, so the name prompt drops it).
TEST(ManyRacesMemory, TenThousandRacesInOneRunKeepTheHeapFlat) {
  GameHarness game;
  HeadlessTerminal& terminal = game.Terminal();
  std::uint32_t clockSteps = 20240101U;
  int races = 0;
  std::size_t heapAfterWarmUp = 0;
  std::size_t heapAtEnd = 0;
  terminal.OnPresent([&](const ScreenBuffer& screen) {
    // A varying time passes before each page, so every race draws differently.
    clockSteps = clockSteps * 1664525U + 1013904223U;
    game.Clock().Advance((clockSteps >> 16) % 4000);
    if (terminal.PendingKeys() > 0) return;
    if (AsksToPlayAgain(screen)) {
      ++races;
      terminal.ForgetPauses();
      if (races == kWarmUpRaces) heapAfterWarmUp = HeapBytesInUse();
      if (races == kRaces) heapAtEnd = HeapBytesInUse();
      terminal.Type(races < kRaces ? "y" : "n");
    } else if (AsksForName(screen)) {
      terminal.Type("Soak Musher\r");
    } else {
      terminal.TypeAhead("1");
    }
  });

  ASSERT_TRUE(game.RunGameToEnd());
  EXPECT_EQ(races, kRaces);
  EXPECT_GT(heapAfterWarmUp, 0U);
  EXPECT_LE(heapAtEnd, heapAfterWarmUp + kAllowedGrowthBytes)
      << "the heap grew by " << heapAtEnd - heapAfterWarmUp << " bytes over "
      << kRaces - kWarmUpRaces << " races";
}

}  // namespace
}  // namespace munvelak
