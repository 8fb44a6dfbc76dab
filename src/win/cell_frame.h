#pragma once

#include <windows.h>

#include <array>
#include <vector>

#include "console/screen_buffer.h"

namespace munvelak {

// The page rows of the screen (kPageRows) as console cells; row 25 is left to
// the console. The console's attribute has the PC's bit layout and its 16
// colours, so an attribute goes over as it is; each code page 437 glyph is one
// UTF-16 character.
using PageCells = std::array<CHAR_INFO, kScreenColumns * kPageRows>;
void FillPageCells(const ScreenBuffer& screen, PageCells& cells);

// A whole window of the given size, blank but for the too-small notice on its
// first row, in the console's default grey on black.
std::vector<CHAR_INFO> NoticeCells(int columns, int rows);

}  // namespace munvelak
