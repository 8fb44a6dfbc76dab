#pragma once

#include <string_view>

namespace munvelak {

// The page rows (kPageRows) cleared to black, with white text.
void ResetScreen();
// The page rows in magenta, with a single-line border on all of them but the last.
void DrawFrame();
// Goes to (column, row) of the current window and writes the text there.
void WriteAt(int column, int row, std::string_view text);

}  // namespace munvelak
