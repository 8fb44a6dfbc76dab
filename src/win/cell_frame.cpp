/*
 * Builds console cells in memory, row by row from the top left, and leaves writing them to the
 * caller.
 */
#include "win/cell_frame.h"

#include <string_view>

#include "console/cp437.h"
#include "console/too_small_message.h"

namespace munvelak {
namespace {

constexpr WORD kNoticeAttribute = kLightGrey;

}  // namespace

void FillPageCells(const ScreenBuffer& screen, PageCells& cells) {
  // Screen positions count from 1 and cells from 0: column 3 of row 2 goes to index kScreenColumns
  // + 2.
  std::size_t index = 0;
  for (int row = 1; row <= kPageRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell& cell = screen.At(column, row);
      CHAR_INFO& out = cells[index++];
      // Every code page 437 character lies in the basic plane.
      out.Char.UnicodeChar = static_cast<WCHAR>(kCp437ToUnicode[cell.code]);
      out.Attributes = cell.attribute;
    }
  }
}

std::vector<CHAR_INFO> NoticeCells(int columns, int rows) {
  CHAR_INFO blank{};
  blank.Char.UnicodeChar = L' ';
  blank.Attributes = kNoticeAttribute;
  const std::size_t width = columns > 0 ? static_cast<std::size_t>(columns) : 0;
  std::vector<CHAR_INFO> cells(width * static_cast<std::size_t>(rows > 0 ? rows : 0), blank);
  // With 80 columns and 0 rows, width is still 80, so the loop below would write into an empty
  // vector.
  if (cells.empty()) return cells;
  const std::string_view message = TooSmallMessage(columns);
  // Stopping at width cuts a long message at the window's edge instead of running into the second
  // row.
  for (std::size_t i = 0; i < message.size() && i < width; ++i) {
    cells[i].Char.UnicodeChar = static_cast<WCHAR>(message[i]);
  }
  return cells;
}

}  // namespace munvelak
