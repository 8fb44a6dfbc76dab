/*
 * Reads the cell grid back as raw code page 437 bytes or as UTF-8 text, and compares single rows.
 */
#include "console/screen_buffer.h"

#include <cstring>

#include "console/cp437.h"

namespace munvelak {

std::string ScreenBuffer::Codes(int column, int row, int length) const {
  std::string codes;
  // Stops at the right edge: column 78 with length 5 gives 3 codes.
  for (int c = column; c < column + length && c <= kScreenColumns; ++c) {
    codes += static_cast<char>(At(c, row).code);
  }
  return codes;
}

bool ScreenBuffer::SameRow(const ScreenBuffer& other, int row) const {
  const std::size_t first = Index(1, row);
  // A Cell is two bytes with no padding, so these 160 bytes cover codes and attributes alike.
  return std::memcmp(&cells_[first], &other.cells_[first], sizeof(Cell) * kScreenColumns) == 0;
}

std::string ScreenBuffer::RowCodes(int row) const { return Codes(1, row, kScreenColumns); }

std::string ScreenBuffer::RowText(int row) const {
  std::string text;
  for (int column = 1; column <= kScreenColumns; ++column) {
    text += Cp437ToUtf8(At(column, row).code);
  }
  return text;
}

std::string ScreenBuffer::ToString() const {
  std::string text;
  for (int row = 1; row <= kScreenRows; ++row) {
    // Newlines stand only between rows, 24 for the 25 rows.
    if (row > 1) text += '\n';
    text += RowText(row);
  }
  return text;
}

}  // namespace munvelak
