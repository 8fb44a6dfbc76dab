/*
 * Prepares the 24 page rows of the active console and places text on them. DrawFrame sets only the
 * background, so its border takes the text colour in force, which is white when ResetScreen ran
 * just before.
 */
#include "console/page_frame.h"

#include <string>

#include "console/active_console.h"
#include "console/screen_buffer.h"

namespace munvelak {
namespace {

// The frame's bottom line is the last page row but one; the last is blank.
constexpr int kFrameBottomRow = kPageRows - 1;
constexpr char kTopLeft = '\xDA';
constexpr char kTopRight = '\xBF';
constexpr char kBottomLeft = '\xC0';
constexpr char kBottomRight = '\xD9';
constexpr char kHorizontal = '\xC4';
constexpr char kVertical = '\xB3';

std::string BorderRow(char left, char right) {
  return left + std::string(kScreenColumns - 2, kHorizontal) + right;
}

}  // namespace

void ResetScreen() {
  Console& console = ActiveConsole();
  console.SetWindow(1, 1, kScreenColumns, kPageRows);
  console.SetTextColour(kWhite);
  console.SetBackground(kBlack);
  console.Clear();
}

void DrawFrame() {
  Console& console = ActiveConsole();
  console.SetWindow(1, 1, kScreenColumns, kPageRows);
  console.SetBackground(kMagenta);
  console.Clear();
  console.GoTo(1, 1);
  console.Write(BorderRow(kTopLeft, kTopRight));
  const std::string vertical(1, kVertical);
  for (int row = 2; row < kFrameBottomRow; ++row) {
    console.GoTo(1, row);
    console.Write(vertical);
    console.GoTo(kScreenColumns, row);
    console.Write(vertical);
  }
  // The 80th character wraps the cursor to row 24, still inside the window; the same line written
  // on row 24 would scroll the page up.
  console.GoTo(1, kFrameBottomRow);
  console.Write(BorderRow(kBottomLeft, kBottomRight));
}

}  // namespace munvelak

namespace munvelak {

// GoTo ignores a position outside the window, and the text then lands at the old cursor.
void WriteAt(int column, int row, std::string_view text) {
  Console& console = ActiveConsole();
  console.GoTo(column, row);
  console.Write(text);
}

}  // namespace munvelak
