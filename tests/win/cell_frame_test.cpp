/*
 * Checks how a ScreenBuffer becomes Windows console cells, and what fills a window too small for
 * the page. In both cases the cells are a flat array, row after row, so the tests turn a column
 * and row into an index before they compare glyphs and attributes.
 */
#include "win/cell_frame.h"

#include <gtest/gtest.h>

#include <string>

namespace munvelak {
namespace {

TEST(FillPageCells, RowsOneTo24GoOverWithTheirAttributeAndUnicodeGlyph) {
  ScreenBuffer screen;
  screen.At(1, 1) = {0xC9, MakeAttribute(kYellow, kRed)};       // the double corner
  screen.At(80, 24) = {0x01, MakeAttribute(kWhite, kMagenta)};  // a smiling face
  screen.At(40, 12) = {'A', MakeAttribute(kLightCyan, kBlue)};
  screen.At(1, 25) = {'X', MakeAttribute(kWhite, kRed)};  // row 25 is not the game's
  PageCells cells{};
  FillPageCells(screen, cells);
  EXPECT_EQ(cells[0].Char.UnicodeChar, L'\u2554');
  // The background is in the high four bits and the text colour in the low four: yellow (14) on
  // red (4) gives 0x4E.
  EXPECT_EQ(cells[0].Attributes, 0x4E);
  // At counts from 1 and the array from 0, so column 40 of row 12 is cell 11 * 80 + 39 = 919.
  EXPECT_EQ(cells[11 * 80 + 39].Char.UnicodeChar, L'A');
  EXPECT_EQ(cells[11 * 80 + 39].Attributes, 0x1B);
  EXPECT_EQ(cells.back().Char.UnicodeChar, L'\u263A');
  EXPECT_EQ(cells.back().Attributes, 0x5F);
  // An untouched cell: a blank in grey on black.
  EXPECT_EQ(cells[1].Char.UnicodeChar, L' ');
  EXPECT_EQ(cells[1].Attributes, 0x07);
  for (const CHAR_INFO& cell : cells) EXPECT_NE(cell.Char.UnicodeChar, L'X');
}

std::wstring RowText(const std::vector<CHAR_INFO>& cells, int columns, int row) {
  std::wstring text;
  for (int column = 0; column < columns; ++column) {
    text += cells[static_cast<std::size_t>(row * columns + column)].Char.UnicodeChar;
  }
  return text;
}

TEST(NoticeCells, TheLongestNoticeThatFitsOnTheFirstRowOfABlankWindow) {
  struct NoticeCase {
    int columns;
    int rows;
    std::wstring firstRow;
  };
  // From the second case on, each width is too narrow for the notice before it. At 8 columns even
  // the 12-character notice is cut, to its first 8.
  const NoticeCase cases[] = {
      {79, 25, L"Please make this window at least 80 columns by 24 rows."},
      {40, 30, L"Window too small: need 80 x 24."},
      {20, 10, L"Need 80 x 24"},
      {8, 3, L"Need 80 "},
  };
  for (const NoticeCase& notice : cases) {
    const std::vector<CHAR_INFO> cells = NoticeCells(notice.columns, notice.rows);
    ASSERT_EQ(cells.size(), static_cast<std::size_t>(notice.columns * notice.rows));
    std::wstring expected = notice.firstRow;
    expected.resize(static_cast<std::size_t>(notice.columns), L' ');
    EXPECT_EQ(RowText(cells, notice.columns, 0), expected) << notice.columns;
    EXPECT_EQ(RowText(cells, notice.columns, notice.rows - 1),
              std::wstring(static_cast<std::size_t>(notice.columns), L' '));
    for (const CHAR_INFO& cell : cells) EXPECT_EQ(cell.Attributes, 0x07);
  }
  EXPECT_TRUE(NoticeCells(0, 0).empty());
}

}  // namespace
}  // namespace munvelak
