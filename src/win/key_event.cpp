#include "win/key_event.h"

#include <optional>

#include "console/cp437.h"
#include "console/key_codes.h"

namespace munvelak {
namespace {

struct VirtualKeyScan {
  WORD virtualKey;
  std::uint8_t scanCode;
};

// Keys without a character, by virtual key rather than by the event's scan
// code: the console gives F11 and F12 the AT keyboard's 0x57 and 0x58, where
// the PC's key read has 133 and 134, and the keypad's keys with Num Lock off
// come with their own virtual keys.
constexpr std::array<VirtualKeyScan, 22> kExtendedKeys = {{
    {VK_F1, kScanF1},         {VK_F2, kScanF2},         {VK_F3, kScanF3},
    {VK_F4, kScanF4},         {VK_F5, kScanF5},         {VK_F6, kScanF6},
    {VK_F7, kScanF7},         {VK_F8, kScanF8},         {VK_F9, kScanF9},
    {VK_F10, kScanF10},       {VK_F11, kScanF11},       {VK_F12, kScanF12},
    {VK_HOME, kScanHome},     {VK_UP, kScanUp},         {VK_PRIOR, kScanPageUp},
    {VK_LEFT, kScanLeft},     {VK_RIGHT, kScanRight},   {VK_END, kScanEnd},
    {VK_DOWN, kScanDown},     {VK_NEXT, kScanPageDown}, {VK_INSERT, kScanInsert},
    {VK_DELETE, kScanDelete},
}};
static_assert(kExtendedKeys.size() == 22, "F1 to F12 and the ten cursor and editing keys");

constexpr DWORD kShiftKeys = SHIFT_PRESSED;
constexpr DWORD kCtrlKeys = LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED;
// The highest character that stands for a control key rather than a glyph.
constexpr wchar_t kLastControlCharacter = 0x1F;
constexpr wchar_t kDeleteCharacter = 0x7F;

PcKeyCodes One(std::uint8_t code) { return {{code, 0}, 1}; }
PcKeyCodes Extended(std::uint8_t scanCode) { return {{kExtendedKeyPrefix, scanCode}, 2}; }

}  // namespace

PcKeyCodes TranslateKeyEvent(const KEY_EVENT_RECORD& event) {
  if (!event.bKeyDown) return {};
  const wchar_t character = event.uChar.UnicodeChar;
  const DWORD modifiers = event.dwControlKeyState;
  if (character == kTabKey && (modifiers & kShiftKeys) != 0) return Extended(kScanShiftTab);
  if (character != 0) {
    if (character <= kLastControlCharacter || character == kDeleteCharacter) {
      return One(static_cast<std::uint8_t>(character));
    }
    // A character outside the basic plane comes as two surrogate halves,
    // neither of which code page 437 has.
    const std::optional<std::uint8_t> code = UnicodeToCp437(static_cast<char32_t>(character));
    return code ? One(*code) : PcKeyCodes{};
  }
  for (const VirtualKeyScan& key : kExtendedKeys) {
    if (key.virtualKey == event.wVirtualKeyCode) return Extended(key.scanCode);
  }
  // Ctrl+2 (Ctrl+@ on a US keyboard) is the PC's NUL key.
  if (event.wVirtualKeyCode == '2' && (modifiers & kCtrlKeys) != 0) return Extended(kScanCtrlAt);
  return {};
}

}  // namespace munvelak
