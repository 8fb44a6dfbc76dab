// Writes what the page's scripts must know of the console, from the headers
// that the game is built with, so that the page never says it a second time:
// as an ES module (console_facts.js, which the page's modules import) the
// screen's size, the bound of queued keys, the key codes and the scan codes;
// with the argument "cp437", the Unicode code points of code page 437's 256
// characters, one a line, which the build cuts the screen font down to.
// Built with emscripten and run with Node.js by the page's build.
#include <cstdio>
#include <cstring>

#include "console/cp437.h"
#include "console/key_codes.h"
#include "console/key_queue_bound.h"
#include "console/screen_buffer.h"

namespace {

struct NamedCode {
  const char* name;
  int code;
};

// The character codes of the keys that have one, and the prefix of a scan code.
constexpr NamedCode kKeyCodes[] = {
    {"EXTENDED_KEY_PREFIX", munvelak::kExtendedKeyPrefix},
    {"BACKSPACE_KEY", munvelak::kBackspaceKey},
    {"TAB_KEY", munvelak::kTabKey},
    {"ENTER_KEY", munvelak::kEnterKey},
    {"ESC_KEY", munvelak::kEscKey},
};

// A scan code's name in the ScanCode enum, without kScan, or none for a code
// that is not in it. The switch names every member and has no default, so a
// member added to the enum and not here is a warning (an error in the
// developer's build).
constexpr const char* ScanName(munvelak::ScanCode code) {
  switch (code) {
    case munvelak::kScanCtrlAt:
      return "CtrlAt";
    case munvelak::kScanShiftTab:
      return "ShiftTab";
    case munvelak::kScanF1:
      return "F1";
    case munvelak::kScanF2:
      return "F2";
    case munvelak::kScanF3:
      return "F3";
    case munvelak::kScanF4:
      return "F4";
    case munvelak::kScanF5:
      return "F5";
    case munvelak::kScanF6:
      return "F6";
    case munvelak::kScanF7:
      return "F7";
    case munvelak::kScanF8:
      return "F8";
    case munvelak::kScanF9:
      return "F9";
    case munvelak::kScanF10:
      return "F10";
    case munvelak::kScanHome:
      return "Home";
    case munvelak::kScanUp:
      return "Up";
    case munvelak::kScanPageUp:
      return "PageUp";
    case munvelak::kScanLeft:
      return "Left";
    case munvelak::kScanRight:
      return "Right";
    case munvelak::kScanEnd:
      return "End";
    case munvelak::kScanDown:
      return "Down";
    case munvelak::kScanPageDown:
      return "PageDown";
    case munvelak::kScanInsert:
      return "Insert";
    case munvelak::kScanDelete:
      return "Delete";
    case munvelak::kScanF11:
      return "F11";
    case munvelak::kScanF12:
      return "F12";
  }
  return nullptr;
}

bool WriteModule() {
  bool written =
      std::printf(
          "// The console's facts, written by console_facts.cpp from the game's headers.\n") > 0;
  written = written && std::printf("export const COLUMNS = %d;\n", munvelak::kScreenColumns) > 0;
  written = written && std::printf("export const ROWS = %d;\n", munvelak::kScreenRows) > 0;
  written = written && std::printf("export const CELL_BYTES = %zu;\n", sizeof(munvelak::Cell)) > 0;
  written = written &&
            std::printf("export const MOST_QUEUED_KEYS = %zu;\n", munvelak::kMostQueuedKeys) > 0;
  for (const NamedCode& key : kKeyCodes) {
    written = written && std::printf("export const %s = %d;\n", key.name, key.code) > 0;
  }
  written = written && std::printf("export const SCAN_CODES = {\n") > 0;
  for (int code = 0; code <= 0xFF; ++code) {
    const char* name = ScanName(static_cast<munvelak::ScanCode>(code));
    if (name != nullptr) written = written && std::printf("  %s: %d,\n", name, code) > 0;
  }
  return written && std::printf("};\n") > 0;
}

bool WriteCp437() {
  bool written = true;
  for (const char32_t point : munvelak::kCp437ToUnicode) {
    written = written && std::printf("%u\n", static_cast<unsigned>(point)) > 0;
  }
  return written;
}

}  // namespace

int main(int argc, char** argv) {
  const bool cp437 = argc == 2 && std::strcmp(argv[1], "cp437") == 0;
  if (argc > 2 || (argc == 2 && !cp437)) {
    std::fprintf(stderr, "usage: console_facts [cp437]\n");
    return 2;
  }
  const bool written = cp437 ? WriteCp437() : WriteModule();
  if (!written || std::fflush(stdout) != 0) {
    std::perror("console_facts");
    return 1;
  }
  return 0;
}
