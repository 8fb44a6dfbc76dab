#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "console/console.h"
#include "state/clock.h"
#include "state/game_state.h"
#include "support/headless_terminal.h"

namespace munvelak::testing {

// A row of blanks as wide as the screen, as ShowsAt compares it.
inline const std::string kBlankRow(kScreenColumns, ' ');

// A fresh game on the headless terminal: scripted keys, a virtual clock that
// starts at the given time of day, and a cleared game state and seed.
class GameHarness {
 public:
  explicit GameHarness(std::int64_t millisecondsSinceMidnight = 0);
  ~GameHarness();
  GameHarness(const GameHarness&) = delete;
  GameHarness& operator=(const GameHarness&) = delete;

  VirtualClock& Clock() { return clock_; }
  HeadlessTerminal& Terminal() { return terminal_; }
  munvelak::Console& Console() { return console_; }
  const ScreenBuffer& Screen() const { return console_.Screen(); }

  // The codes of `length` cells from (column, row), as text (code page 437 bytes).
  std::string Text(int column, int row, int length) const;
  // A whole row of 80 cells.
  std::string Row(int row) const;
  std::uint8_t Foreground(int column, int row) const;
  std::uint8_t Background(int column, int row) const;

  // Runs the whole program flow until the player quits (returns true) or the
  // key script runs out (returns false).
  bool RunGameToEnd();

 private:
  VirtualClock clock_;
  HeadlessTerminal terminal_;
  munvelak::Console console_;
};

// The first time of day at or after `fromMs` (in milliseconds since midnight)
// at which a draw over 0 to n - 1 gives `value`.
std::int64_t TimeWhereDrawGives(int n, int value, std::int64_t fromMs = 0);

// Asserts that the screen shows `expected` at (column, row); on failure the
// message names the position and shows the whole row.
::testing::AssertionResult ShowsAt(const GameHarness& harness, int column, int row,
                                   std::string_view expected);

}  // namespace munvelak::testing
