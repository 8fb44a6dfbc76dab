#pragma once

#include <cstdint>

namespace munvelak {

// The PC key codes that a key read returns. A key with a character gives its
// code page 437 code; a key without one gives kExtendedKeyPrefix and then its
// scan code, one per read.
inline constexpr std::uint8_t kExtendedKeyPrefix = 0;
inline constexpr std::uint8_t kBackspaceKey = 8;
inline constexpr std::uint8_t kTabKey = 9;
inline constexpr std::uint8_t kEnterKey = 13;
inline constexpr std::uint8_t kEscKey = 27;

// The scan codes of the keys that have no character.
enum ScanCode : std::uint8_t {
  kScanCtrlAt = 3,
  kScanShiftTab = 15,
  kScanF1 = 59,
  kScanF2 = 60,
  kScanF3 = 61,
  kScanF4 = 62,
  kScanF5 = 63,
  kScanF6 = 64,
  kScanF7 = 65,
  kScanF8 = 66,
  kScanF9 = 67,
  kScanF10 = 68,
  kScanHome = 71,
  kScanUp = 72,
  kScanPageUp = 73,
  kScanLeft = 75,
  kScanRight = 77,
  kScanEnd = 79,
  kScanDown = 80,
  kScanPageDown = 81,
  kScanInsert = 82,
  kScanDelete = 83,
  kScanF11 = 133,
  kScanF12 = 134,
};

}  // namespace munvelak
