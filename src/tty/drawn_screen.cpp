/*
 * Copies a screen and recolours the blanks in the copy, row by row. Each run of blanks on one
 * background is measured in the untouched original, so the colour given to one run never affects
 * the next. Characters keep their attributes.
 */
#include "tty/drawn_screen.h"

#include <array>

#include "console/cp437.h"

namespace munvelak {
namespace {

// By background: the text colour of the pages drawn on it.
constexpr std::array<std::uint8_t, 8> kBlankTextColours = {
    kLightGrey, kWhite, kBlack, kWhite, kYellow, kWhite, kWhite, kWhite,
};

bool IsBlank(const Cell& cell) { return kCp437ToUnicode[cell.code] == U' '; }

}  // namespace

std::uint8_t BlankTextColour(std::uint8_t background) {
  return kBlankTextColours[background & 0x07];
}

ScreenBuffer DrawnScreen(const ScreenBuffer& screen) {
  ScreenBuffer drawn = screen;
  for (int row = 1; row <= kScreenRows; ++row) {
    int column = 1;
    while (column <= kScreenColumns) {
      if (!IsBlank(screen.At(column, row))) {
        ++column;
        continue;
      }
      const std::uint8_t background = screen.At(column, row).Background();
      int end = column;
      while (end <= kScreenColumns && IsBlank(screen.At(end, row)) &&
             screen.At(end, row).Background() == background) {
        ++end;
      }
      std::uint8_t attribute = MakeAttribute(BlankTextColour(background), background);
      if (column > 1 && end <= kScreenColumns) {
        const Cell& left = screen.At(column - 1, row);
        const Cell& right = screen.At(end, row);
        // The background must match as well as the two attributes, since the whole attribute is
        // copied and would otherwise repaint the blanks. A run at either edge of the row keeps the
        // default.
        if (left.attribute == right.attribute && left.Background() == background) {
          attribute = left.attribute;
        }
      }
      for (int c = column; c < end; ++c) drawn.At(c, row).attribute = attribute;
      column = end;
    }
  }
  return drawn;
}

}  // namespace munvelak
