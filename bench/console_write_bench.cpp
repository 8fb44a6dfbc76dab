#include <benchmark/benchmark.h>

#include <string>

#include "console/active_console.h"
#include "console/page_frame.h"
#include "state/clock.h"
#include "support/headless_terminal.h"

namespace munvelak {
namespace {

// A status line of a leg page, written at its place as the pages do.
void BM_ConsoleWriteLine(benchmark::State& state) {
  VirtualClock clock;
  HeadlessTerminal terminal(clock);
  Console console(terminal);
  const std::string line = "Miles travelled 226 with 937 miles remaining.  Next stop 48 miles.";
  for (auto _ : state) {
    console.GoTo(2, 6);
    console.Write(line);
    benchmark::DoNotOptimize(console.Screen());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * line.size()));
}
BENCHMARK(BM_ConsoleWriteLine);

// The page every leg starts with: the black screen, then the magenta frame.
void BM_ResetScreenAndDrawFrame(benchmark::State& state) {
  VirtualClock clock;
  HeadlessTerminal terminal(clock);
  Console console(terminal);
  SetActiveConsole(&console);
  for (auto _ : state) {
    ResetScreen();
    DrawFrame();
    benchmark::DoNotOptimize(console.Screen());
  }
  SetActiveConsole(nullptr);
}
BENCHMARK(BM_ResetScreenAndDrawFrame);

}  // namespace
}  // namespace munvelak
