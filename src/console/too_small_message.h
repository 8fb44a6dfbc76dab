#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "console/window_fit.h"

namespace munvelak {

// What the player sees while the window is too small, the longest that fits.
inline constexpr std::array<std::string_view, 3> kTooSmallMessages = {
    "Please make this window at least 80 columns by 24 rows.",
    "Window too small: need 80 x 24.",
    "Need 80 x 24",
};
static_assert(std::all_of(kTooSmallMessages.begin(), kTooSmallMessages.end(), NamesMinimumWindow),
              "each notice names the minimum window");

inline std::string_view TooSmallMessage(int columns) {
  for (const std::string_view candidate : kTooSmallMessages) {
    if (static_cast<int>(candidate.size()) <= columns) return candidate;
  }
  return kTooSmallMessages.back().substr(0, static_cast<std::size_t>(std::max(columns, 0)));
}

}  // namespace munvelak
