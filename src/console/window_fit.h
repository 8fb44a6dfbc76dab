#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "console/screen_buffer.h"

namespace munvelak {

// The smallest window a front end shows the page in: the screen's width and
// the page rows, which show every page whole.
inline constexpr int kMinimumWindowColumns = kScreenColumns;
inline constexpr int kMinimumWindowRows = kPageRows;

inline bool WindowFits(int columns, int rows) {
  return columns >= kMinimumWindowColumns && rows >= kMinimumWindowRows;
}

// Where `text` names `number` in decimal at or after `from`, or npos: for the
// static_asserts that keep the texts telling the minimum in step with it.
constexpr std::size_t FindNumber(std::string_view text, int number, std::size_t from = 0) {
  std::array<char, 10> digits{};  // enough for any int that is not negative
  std::size_t length = 0;
  for (int rest = number; rest > 0 || length == 0; rest /= 10) {
    digits.at(length++) = static_cast<char>('0' + rest % 10);
  }
  std::reverse(digits.begin(), digits.begin() + static_cast<std::ptrdiff_t>(length));
  return text.find(std::string_view(digits.data(), length), from);
}

// Whether `text` names the minimum window: its columns, then its rows.
constexpr bool NamesMinimumWindow(std::string_view text) {
  const std::size_t columns = FindNumber(text, kMinimumWindowColumns);
  return columns != std::string_view::npos &&
         FindNumber(text, kMinimumWindowRows, columns + 1) != std::string_view::npos;
}

}  // namespace munvelak
