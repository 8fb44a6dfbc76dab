#pragma once

#include <string_view>

namespace munvelak {

// The plain black 24-row screen with white text.
void ResetScreen();
// The magenta 24-row page with a single-line border on rows 1 to 23.
void DrawFrame();
// Goes to (column, row) of the current window and writes the text there.
void WriteAt(int column, int row, std::string_view text);

}  // namespace munvelak
