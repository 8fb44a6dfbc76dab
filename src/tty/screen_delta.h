#pragma once

#include <bitset>

#include "console/screen_buffer.h"

namespace munvelak {

// What a terminal backend still has to draw so that the terminal shows a
// screen: the cells that changed since the screen it last showed. A cell that
// has never left the initial screen is not drawn at all, so the terminal
// keeps the picture it starts with there (the bottom row, which no page writes).
class ScreenDelta {
 public:
  explicit ScreenDelta(const ScreenBuffer& initial = ScreenBuffer{}) : shown_(initial) {}

  // Calls draw(column, row, cell) for every cell of rows 1 to `rows` that the
  // terminal does not show yet, and takes them as shown.
  template <typename DrawCell>
  void Show(const ScreenBuffer& screen, int rows, DrawCell&& draw);

  // The terminal's picture was wiped: every cell ever drawn is drawn again.
  void Forget();

 private:
  static std::size_t Index(int column, int row) {
    return static_cast<std::size_t>((row - 1) * kScreenColumns + (column - 1));
  }

  // No console cell has the blink bit set, so this one never matches a cell.
  static constexpr Cell kUnknown{0, 0x80};

  ScreenBuffer shown_;
  std::bitset<kScreenColumns * kScreenRows> written_;
};

template <typename DrawCell>
void ScreenDelta::Show(const ScreenBuffer& screen, int rows, DrawCell&& draw) {
  for (int row = 1; row <= rows && row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell& cell = screen.At(column, row);
      Cell& shown = shown_.At(column, row);
      if (cell == shown) continue;
      draw(column, row, cell);
      shown = cell;
      written_[Index(column, row)] = true;
    }
  }
}

inline void ScreenDelta::Forget() {
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      if (written_[Index(column, row)]) shown_.At(column, row) = kUnknown;
    }
  }
}

}  // namespace munvelak
