// What the kit is worth: plays many whole games on the real core, each from a
// random time of day, once for every kit strategy, and prints per strategy the
// median finishing place and how many races end in the top ten.
//
// Usage: munvelak_kit_strategies [RACES]   (default 10000 per strategy)
//
// Every strategy plays the same games: the same times of day and the same pace
// of typing, so the draws differ only where the answers themselves move the
// clock (the question on storing parts is one key more). The musher always
// continues at the menu and never waits or takes the break early.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "state/game_state.h"
#include "support/headless_game.h"
#include "support/headless_terminal.h"
#include "title/run_game.h"

namespace munvelak {
namespace {

constexpr int kDefaultRaces = 10000;
constexpr std::int64_t kMsPerDay = 24LL * 3600 * 1000;
// A player takes a fifth of a second to three seconds a key.
constexpr int kFastestKeyMs = 200;
constexpr int kSlowestKeyMs = 3000;
constexpr int kLastTopTenPlace = 10;

struct Strategy {
  std::string_view name;
  std::string_view answers;  // questions 1 to 7, with the store-parts question after an N to 5
};

constexpr std::array<Strategy, 10> kStrategies = {{
    {"nothing packed", "nnnnnnnn"},
    {"stove and fuel only", "ynnnnnnn"},
    {"extra clothing only", "nynnnnnn"},
    {"flashlight only", "nnynnnnn"},
    {"rifle only", "nnnynnnn"},
    {"extra parts only", "nnnnynn"},
    {"parts stored only", "nnnnnynn"},
    {"first aid kit only", "nnnnnnyn"},
    {"tent only", "nnnnnnny"},
    {"everything packed", "yyyyyyy"},
}};

struct Game {
  std::int64_t startMs;
  int keyIntervalMs;
};

// Answers, "continue" at every menu, a name for a top-ten place, then no more
// races. A race that ends early leaves keys unread; the replay question takes
// the others as unknown answers until the closing "n".
std::string Keys(const Strategy& strategy) {
  return std::string(strategy.answers) + std::string(25, '1') + "Sim\r" + "n";
}

struct Outcome {
  int place;  // 0 when the race ended early
  double kitLoad;
};

Outcome Play(const Game& game, const std::string& keys) {
  HeadlessGame headless(game.startMs);
  headless.Terminal().SetKeyIntervalMs(game.keyIntervalMs);
  headless.Terminal().Type(keys);
  try {
    RunGame();
  } catch (const ScriptExhausted&) {
    std::fprintf(stderr, "kit strategies: a game asked for more keys than its script has\n");
    std::exit(1);
  }
  return {gameState.place, gameState.kitLoad};
}

double Median(std::vector<int> values) {
  if (values.empty()) return 0;
  const std::size_t middle = values.size() / 2;
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle),
                   values.end());
  const double upper = values[middle];
  if (values.size() % 2 == 1) return upper;
  const double lower =
      *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle));
  return (lower + upper) / 2;
}

}  // namespace
}  // namespace munvelak

int main(int argc, char** argv) {
  using namespace munvelak;
  const int races = argc > 1 ? std::atoi(argv[1]) : kDefaultRaces;
  if (races <= 0) {
    std::fprintf(stderr, "usage: munvelak_kit_strategies [RACES]\n");
    return 2;
  }
  // A fixed seed: the same table from every run.
  std::mt19937_64 generator(1991);
  std::uniform_int_distribution<std::int64_t> timeOfDay(0, kMsPerDay - 1);
  std::uniform_int_distribution<int> keyInterval(kFastestKeyMs, kSlowestKeyMs);
  std::vector<Game> games(static_cast<std::size_t>(races));
  for (Game& game : games) game = {timeOfDay(generator), keyInterval(generator)};

  std::printf("%d races per strategy, each from a random time of day, continuing at every menu\n\n",
              races);
  std::printf("%-22s %9s %13s %9s %13s\n", "Kit", "Kit load", "Median place", "Top ten",
              "Ended early");
  for (const Strategy& strategy : kStrategies) {
    const std::string keys = Keys(strategy);
    std::vector<int> places;
    places.reserve(games.size());
    int topTen = 0;
    int endedEarly = 0;
    double kitLoad = 0;
    for (const Game& game : games) {
      const Outcome outcome = Play(game, keys);
      kitLoad = outcome.kitLoad;
      if (outcome.place == 0) {
        ++endedEarly;
        continue;
      }
      places.push_back(outcome.place);
      if (outcome.place <= kLastTopTenPlace) ++topTen;
    }
    std::printf("%-22.*s %+9.2f %13.1f %8.1f%% %12.1f%%\n", static_cast<int>(strategy.name.size()),
                strategy.name.data(), kitLoad, Median(places), 100.0 * topTen / races,
                100.0 * endedEarly / races);
  }
  std::printf(
      "\nThe median place is over the races that reached Nome; the top ten and the\n"
      "early endings are shares of all races.\n");
  return 0;
}
