#pragma once

#include <cstdint>

#include "console/active_console.h"
#include "state/clock.h"
#include "state/game_state.h"
#include "state/random.h"
#include "support/headless_terminal.h"

namespace munvelak {

// A fresh game on the headless terminal, without a test framework: a virtual
// clock from the given time of day, installed as the game's clock and console
// for the object's lifetime, with a cleared game state and seed.
class HeadlessGame {
 public:
  explicit HeadlessGame(std::int64_t millisecondsSinceMidnight)
      : clock_(millisecondsSinceMidnight), terminal_(clock_), console_(terminal_) {
    SetActiveClock(&clock_);
    SetActiveConsole(&console_);
    gameState = GameState{};
    SetRandomSeed(0);
  }
  ~HeadlessGame() {
    SetActiveConsole(nullptr);
    SetActiveClock(nullptr);
  }
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  HeadlessTerminal& Terminal() { return terminal_; }

 private:
  VirtualClock clock_;
  HeadlessTerminal terminal_;
  Console console_;
};

}  // namespace munvelak
