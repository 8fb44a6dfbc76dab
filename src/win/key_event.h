#pragma once

#include <windows.h>

#include <array>
#include <cstdint>

namespace munvelak {

// The PC key codes of one console key event: none, one character code, or
// 0 and a scan code.
struct PcKeyCodes {
  std::array<std::uint8_t, 2> codes{};
  int count = 0;
};

// What a key press in the console gives the game: characters as their code
// page 437 codes (Enter 13, Backspace 8, Tab 9, Esc 27, Ctrl+letter 1 to 26),
// the keys without a character as 0 and their PC scan code, whatever the
// modifiers (as the terminal's key decoder does). Releases, modifier keys
// alone and characters that code page 437 lacks give nothing. One event
// stands for one press: its repeat count is the caller's.
PcKeyCodes TranslateKeyEvent(const KEY_EVENT_RECORD& event);

}  // namespace munvelak
