#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace munvelak {

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;
// The rows that pages use, 1 to 24. No page writes or clears row 25, so a
// window of 24 rows shows every page whole, and a device leaves row 25 as it
// found it.
inline constexpr int kPageRows = 24;
static_assert(kPageRows == kScreenRows - 1, "the pages leave the last row alone");

// The PC colour numbers.
enum Colour : std::uint8_t {
  kBlack = 0,
  kBlue = 1,
  kGreen = 2,
  kCyan = 3,
  kRed = 4,
  kMagenta = 5,
  kBrown = 6,
  kLightGrey = 7,
  kDarkGrey = 8,
  kLightBlue = 9,
  kLightGreen = 10,
  kLightCyan = 11,
  kLightRed = 12,
  kLightMagenta = 13,
  kYellow = 14,
  kWhite = 15,
};

// One character cell: a code page 437 code and a PC attribute (text colour in
// the low four bits, background in the next three).
struct Cell {
  std::uint8_t code = ' ';
  std::uint8_t attribute = kLightGrey;

  std::uint8_t Foreground() const { return attribute & 0x0F; }
  std::uint8_t Background() const { return (attribute >> 4) & 0x07; }
  friend bool operator==(const Cell&, const Cell&) = default;
};
static_assert(sizeof(Cell) == 2, "rows are compared as the bytes of their cells");

inline constexpr std::uint8_t MakeAttribute(std::uint8_t foreground, std::uint8_t background) {
  return static_cast<std::uint8_t>((foreground & 0x0F) | ((background & 0x07) << 4));
}

// A rectangular grid of 80 x 25 cells, addressed from column 1, row 1.
class ScreenBuffer {
 public:
  Cell& At(int column, int row) { return cells_[Index(column, row)]; }
  const Cell& At(int column, int row) const { return cells_[Index(column, row)]; }

  // The cells of `row`, and of the rows after it, in order.
  const Cell* RowCells(int row) const { return &cells_[Index(1, row)]; }
  // Whether `row` holds the same cells as that row of `other`.
  bool SameRow(const ScreenBuffer& other, int row) const;
  // The codes of one row, or of `length` cells from a column, as raw bytes.
  std::string RowCodes(int row) const;
  std::string Codes(int column, int row, int length) const;
  // One row, or the whole screen, as UTF-8 text (rows joined by newlines).
  std::string RowText(int row) const;
  std::string ToString() const;

  friend bool operator==(const ScreenBuffer&, const ScreenBuffer&) = default;

 private:
  static std::size_t Index(int column, int row) {
    return static_cast<std::size_t>((row - 1) * kScreenColumns + (column - 1));
  }
  using Cells = std::array<Cell, kScreenColumns * kScreenRows>;
  // A new buffer is a copy of this one, rather than made a cell at a time.
  static constexpr Cells kBlank{};
  Cells cells_ = kBlank;
};

}  // namespace munvelak
