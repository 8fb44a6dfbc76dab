#pragma once

namespace munvelak {

// The smallest window a front end shows the page in: the pages never write
// row 25, so 24 rows show all of them.
inline constexpr int kMinimumWindowColumns = 80;
inline constexpr int kMinimumWindowRows = 24;

inline bool WindowFits(int columns, int rows) {
  return columns >= kMinimumWindowColumns && rows >= kMinimumWindowRows;
}

}  // namespace munvelak
