#include <benchmark/benchmark.h>

#include <string>

#include "console/console.h"
#include "state/clock.h"
#include "state/game_state.h"
#include "state/random.h"
#include "support/headless_terminal.h"
#include "title/run_game.h"

namespace munvelak {
namespace {

// Keys for one whole race: the equipment answers, "continue" at every menu,
// a name in case of a top-ten place, then no more races. A race that ends
// early takes the same keys; the later ones are then simply not read.
std::string RaceKeys() {
  return "yynyyyy" + std::string(25, '1') + "Bench\r" + std::string(8, 'n');
}

// The whole program from the title pages to the exit, on the virtual clock:
// every page is built and presented, and no pause takes real time.
void BM_WholeRace(benchmark::State& state) {
  const std::string keys = RaceKeys();
  std::int64_t presentations = 0;
  for (auto _ : state) {
    VirtualClock clock(12 * 3600 * 1000);
    HeadlessTerminal terminal(clock);
    Console console(terminal);
    SetActiveClock(&clock);
    SetActiveConsole(&console);
    gameState = GameState{};
    SetRandomSeed(0);
    terminal.Type(keys);
    try {
      RunGame();
    } catch (const ScriptExhausted&) {
      state.SkipWithError("the race asked for more keys than the script has");
    }
    presentations += terminal.Presentations();
    SetActiveConsole(nullptr);
    SetActiveClock(nullptr);
  }
  state.counters["pages"] =
      benchmark::Counter(static_cast<double>(presentations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeRace)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace munvelak
