/*
 * Checks how one console key event becomes the codes a PC program would read: one code for a
 * character or control key, zero and a scan code for a key without a character, or none. Each test
 * hands a table of cases to one helper, which plays every case as a press and as a release.
 */
#include "win/key_event.h"

#include <gtest/gtest.h>

#include <vector>

#include "console/key_codes.h"

namespace munvelak {
namespace {

struct KeyEventCase {
  const char* name;
  WORD virtualKey;
  WORD scanCode;  // as the console reports it
  wchar_t character;
  DWORD modifiers;
  // Empty when the key must give nothing; a leading zero marks a key told by its scan code.
  std::vector<int> codes;
};

KEY_EVENT_RECORD Press(const KeyEventCase& key, bool down = true) {
  KEY_EVENT_RECORD event{};
  event.bKeyDown = down ? TRUE : FALSE;
  event.wRepeatCount = 1;
  event.wVirtualKeyCode = key.virtualKey;
  event.wVirtualScanCode = key.scanCode;
  event.uChar.UnicodeChar = key.character;
  event.dwControlKeyState = key.modifiers;
  return event;
}

// Takes just the first count codes, so whatever lies behind them in the array cannot affect the
// comparison.
std::vector<int> Codes(const PcKeyCodes& key) {
  return std::vector<int>(key.codes.begin(), key.codes.begin() + key.count);
}

void ExpectTranslations(const std::vector<KeyEventCase>& cases) {
  for (const KeyEventCase& key : cases) {
    EXPECT_EQ(Codes(TranslateKeyEvent(Press(key))), key.codes) << key.name;
    // A release carries the same key, character and modifiers as its press, so bKeyDown alone must
    // silence it; otherwise each key would count twice.
    EXPECT_EQ(TranslateKeyEvent(Press(key, false)).count, 0) << key.name << " released";
  }
}

constexpr DWORD kShift = SHIFT_PRESSED;
constexpr DWORD kCtrl = LEFT_CTRL_PRESSED;
constexpr DWORD kEnhanced = ENHANCED_KEY;

// The e acute comes with no virtual key or scan code, so its character alone must lead to 0x82.
// AltGr arrives as left Ctrl plus right Alt, and a character with no code in the page gives
// nothing rather than a substitute.
TEST(TranslateKeyEvent, CharactersGiveTheirCodePage437Codes) {
  ExpectTranslations({
      {"y", 'Y', 0x15, L'y', 0, {'y'}},
      {"Shift+Y", 'Y', 0x15, L'Y', kShift, {'Y'}},
      {"digit", '2', 0x03, L'2', 0, {'2'}},
      {"space", VK_SPACE, 0x39, L' ', 0, {' '}},
      {"e acute", 0, 0, L'\u00E9', 0, {0x82}},
      {"AltGr euro, which code page 437 lacks",
       'E',
       0x12,
       L'\u20AC',
       LEFT_CTRL_PRESSED | RIGHT_ALT_PRESSED,
       {}},
      {"a half of a surrogate pair", 0, 0, static_cast<wchar_t>(0xD83D), 0, {}},
  });
}

// With Ctrl held, the event already carries the control character: Ctrl+A comes as 1 and stays 1.
// Backspace gives 8, but with Ctrl 127, though key and scan code are the same.
TEST(TranslateKeyEvent, ControlKeysGiveTheirControlCodes) {
  ExpectTranslations({
      {"Enter", VK_RETURN, 0x1C, L'\r', 0, {kEnterKey}},
      {"keypad Enter", VK_RETURN, 0x1C, L'\r', kEnhanced, {kEnterKey}},
      {"Backspace", VK_BACK, 0x0E, L'\b', 0, {kBackspaceKey}},
      {"Tab", VK_TAB, 0x0F, L'\t', 0, {kTabKey}},
      {"Esc", VK_ESCAPE, 0x01, L'\x1b', 0, {kEscKey}},
      {"Ctrl+A", 'A', 0x1E, L'\x01', kCtrl, {1}},
      {"Ctrl+Z", 'Z', 0x2C, L'\x1a', kCtrl, {26}},
      {"Ctrl+Backspace", VK_BACK, 0x0E, L'\x7f', kCtrl, {127}},
  });
}

// Shift+Tab carries a tab character yet must give the zero pair, so the character cannot decide
// before Shift is looked at.
TEST(TranslateKeyEvent, KeysWithoutACharacterGiveZeroAndThePcScanCode) {
  ExpectTranslations({
      {"F1", VK_F1, 0x3B, 0, 0, {0, kScanF1}},
      {"F10", VK_F10, 0x44, 0, 0, {0, kScanF10}},
      // The console reports the AT keyboard's scan codes for these two.
      {"F11", VK_F11, 0x57, 0, 0, {0, kScanF11}},
      {"F12", VK_F12, 0x58, 0, 0, {0, kScanF12}},
      {"Up", VK_UP, 0x48, 0, kEnhanced, {0, kScanUp}},
      {"keypad Up with Num Lock off", VK_UP, 0x48, 0, 0, {0, kScanUp}},
      {"Left", VK_LEFT, 0x4B, 0, kEnhanced, {0, kScanLeft}},
      {"Right", VK_RIGHT, 0x4D, 0, kEnhanced, {0, kScanRight}},
      {"Down", VK_DOWN, 0x50, 0, kEnhanced, {0, kScanDown}},
      {"Home", VK_HOME, 0x47, 0, kEnhanced, {0, kScanHome}},
      {"End", VK_END, 0x4F, 0, kEnhanced, {0, kScanEnd}},
      {"Page Up", VK_PRIOR, 0x49, 0, kEnhanced, {0, kScanPageUp}},
      {"Page Down", VK_NEXT, 0x51, 0, kEnhanced, {0, kScanPageDown}},
      {"Insert", VK_INSERT, 0x52, 0, kEnhanced, {0, kScanInsert}},
      {"Delete", VK_DELETE, 0x53, 0, kEnhanced, {0, kScanDelete}},
      {"Shift+F1 as F1", VK_F1, 0x3B, 0, kShift, {0, kScanF1}},
      {"Shift+Tab", VK_TAB, 0x0F, L'\t', kShift, {0, kScanShiftTab}},
      {"Ctrl+2 is Ctrl+@", '2', 0x03, 0, kCtrl, {0, kScanCtrlAt}},
  });
}

// These events have a scan code but no character, as F1 does, so a missing character is not enough
// to give the zero pair. Ctrl+3 differs from Ctrl+2 above only in its key and scan code.
TEST(TranslateKeyEvent, ModifiersAndLockKeysAloneGiveNothing) {
  ExpectTranslations({
      {"Shift", VK_SHIFT, 0x2A, 0, kShift, {}},
      {"Ctrl", VK_CONTROL, 0x1D, 0, kCtrl, {}},
      {"Alt", VK_MENU, 0x38, 0, LEFT_ALT_PRESSED, {}},
      {"Caps Lock", VK_CAPITAL, 0x3A, 0, CAPSLOCK_ON, {}},
      {"Num Lock", VK_NUMLOCK, 0x45, 0, NUMLOCK_ON, {}},
      {"Windows key", VK_LWIN, 0x5B, 0, kEnhanced, {}},
      {"Ctrl+3, no PC key", '3', 0x04, 0, kCtrl, {}},
  });
}

}  // namespace
}  // namespace munvelak
