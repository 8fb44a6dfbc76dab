/*
 * Follows the colour and character-set state that a run of terminal output leaves behind. The
 * caller passes in the state reached so far and gets the new one back, so output can be tracked
 * piece by piece.
 */
#include "console/sgr_tracker.h"

#include <cctype>

namespace munvelak {
namespace {

constexpr char kEscape = '\x1b';
constexpr char kShiftOut = '\x0e';
constexpr char kShiftIn = '\x0f';

void ApplyParameter(int code, SgrState& state) {
  if (code == 0) {
    state.foreground = SgrState::kDefault;
    state.background = SgrState::kDefault;
    state.coloursOnly = true;
  } else if (code >= 30 && code <= 37) {
    state.foreground = code - 30;
  } else if (code >= 90 && code <= 97) {
    state.foreground = code - 90 + 8;
  } else if (code == 39) {
    state.foreground = SgrState::kDefault;
  } else if (code >= 40 && code <= 47) {
    state.background = code - 40;
  } else if (code >= 100 && code <= 107) {
    state.background = code - 100 + 8;
  } else if (code == 49) {
    state.background = SgrState::kDefault;
  } else {
    // Any other attribute, such as 1 for bold, clears the flag, and only a later 0 sets it again.
    state.coloursOnly = false;
  }
}

}  // namespace

SgrState TrackSgr(std::string_view bytes, SgrState state) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    if (bytes[i] == kShiftOut || bytes[i] == kShiftIn) {
      state.lineDrawingSet = bytes[i] == kShiftOut;
      ++i;
      continue;
    }
    if (bytes[i] == kEscape && i + 2 < bytes.size() && bytes[i + 1] == '(') {
      // Only '0' selects line drawing; any other set, such as 'B', ends it.
      state.lineDrawingSet = bytes[i + 2] == '0';
      i += 3;
      continue;
    }
    if (bytes[i] != kEscape || i + 1 >= bytes.size() || bytes[i + 1] != '[') {
      ++i;
      continue;
    }
    // A control sequence: parameters, then a final byte from '@' to '~'.
    std::size_t end = i + 2;
    while (end < bytes.size() && (bytes[end] < '@' || bytes[end] > '~')) ++end;
    // A sequence cut off by the end of the bytes has no effect and is not kept for the next call.
    if (end >= bytes.size()) break;
    if (bytes[end] == 'm') {
      const std::string_view parameters = bytes.substr(i + 2, end - i - 2);
      int code = 0;
      bool digits = true;
      for (const char c : parameters) {
        if (c == ';') {
          ApplyParameter(code, state);
          code = 0;
        } else if (std::isdigit(static_cast<unsigned char>(c)) != 0) {
          code = code * 10 + (c - '0');
        } else {
          digits = false;
        }
      }
      if (digits) {
        // The last parameter has no semicolon after it. For "1;31" the loop applies 1 and this
        // applies 31; an empty list applies 0, a reset.
        ApplyParameter(code, state);
      } else {
        state.coloursOnly = false;
      }
    }
    i = end + 1;
  }
  return state;
}

}  // namespace munvelak
