/*
 * Installs a virtual clock and a console on a headless terminal as the game's active ones, so that
 * a whole game can run from scripted keys. The constructor also clears the global game state and
 * seed, so a test that wants other values sets them after making the harness. The clock and
 * console slots are global and the destructor empties them, so two harnesses must not overlap in
 * lifetime.
 */
#include "support/game_harness.h"

#include "console/active_console.h"
#include "state/random.h"
#include "title/run_game.h"

namespace munvelak::testing {

GameHarness::GameHarness(std::int64_t millisecondsSinceMidnight)
    : clock_(millisecondsSinceMidnight), terminal_(clock_), console_(terminal_) {
  SetActiveClock(&clock_);
  SetActiveConsole(&console_);
  gameState = GameState{};
  SetRandomSeed(0);
}

GameHarness::~GameHarness() {
  SetActiveConsole(nullptr);
  SetActiveClock(nullptr);
}

std::string GameHarness::Text(int column, int row, int length) const {
  return Screen().Codes(column, row, length);
}

std::string GameHarness::Row(int row) const { return Screen().RowCodes(row); }

std::uint8_t GameHarness::Foreground(int column, int row) const {
  return Screen().At(column, row).Foreground();
}

std::uint8_t GameHarness::Background(int column, int row) const {
  return Screen().At(column, row).Background();
}

bool GameHarness::RunGameToEnd() {
  try {
    RunGame();
    return true;
  } catch (const ScriptExhausted&) {
    return false;
  }
}

// Tries the draw on a probe clock every 10 ms through one full day, up to 8,640,000 times, and
// gives -1 if none matches. A clock must already be active, since it is put back at the end
// together with the seed.
std::int64_t TimeWhereDrawGives(int n, int value, std::int64_t fromMs) {
  VirtualClock probe(fromMs);
  Clock& previous = ActiveClock();
  SetActiveClock(&probe);
  const std::uint32_t savedSeed = RandomSeed();
  std::int64_t found = -1;
  for (std::int64_t ms = fromMs; ms < fromMs + 24LL * 3600 * 1000; ms += 10) {
    probe.Set(ms);
    if (FreshRandom(n) == value) {
      found = ms;
      break;
    }
  }
  SetRandomSeed(savedSeed);
  SetActiveClock(&previous);
  return found;
}

::testing::AssertionResult ShowsAt(const GameHarness& harness, int column, int row,
                                   std::string_view expected) {
  const std::string actual = harness.Text(column, row, static_cast<int>(expected.size()));
  if (actual == expected) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "at column " << column << ", row " << row << " expected \"" << expected
         << "\" but found \"" << actual << "\"; the row reads \"" << harness.Row(row) << "\"";
}

}  // namespace munvelak::testing
