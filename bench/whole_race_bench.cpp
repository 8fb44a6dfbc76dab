#include <benchmark/benchmark.h>

#include <string>

#include "support/headless_game.h"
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
    HeadlessGame game(12 * 3600 * 1000);
    game.Terminal().Type(keys);
    try {
      RunGame();
    } catch (const ScriptExhausted&) {
      state.SkipWithError("the race asked for more keys than the script has");
    }
    presentations += game.Terminal().Presentations();
  }
  state.counters["pages"] =
      benchmark::Counter(static_cast<double>(presentations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeRace)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace munvelak
