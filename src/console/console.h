#pragma once

#include <string>
#include <string_view>

#include "console/screen_buffer.h"
#include "console/terminal.h"

namespace munvelak {

// The PC text console the pages draw on: a window, a text colour, a background
// colour and a cursor over an 80 x 25 screen. Positions are counted from 1
// within the current window.
class Console {
 public:
  explicit Console(Terminal& terminal) : terminal_(terminal) {}

  void SetWindow(int x1, int y1, int x2, int y2);
  void SetTextColour(int colour) { foreground_ = static_cast<std::uint8_t>(colour & 0x0F); }
  void SetBackground(int colour) { background_ = static_cast<std::uint8_t>(colour & 0x07); }
  void Clear();
  void GoTo(int column, int row);
  // Writes code page 437 codes at the cursor; 7, 8, 10 and 13 act as bell,
  // backspace, line feed and carriage return.
  void Write(std::string_view codes);
  void WriteChar(std::uint8_t code);
  void WriteLineEnd();
  int ReadKey();
  // Reads a line with echo, ended by Enter; at most maxLength characters are kept.
  std::string ReadLine(std::size_t maxLength);
  void Delay(int delayMs);
  void DiscardTypeahead() { terminal_.DiscardTypeahead(); }

  const ScreenBuffer& Screen() const { return screen_; }
  // The cursor within the current window.
  int CursorColumn() const { return cursorColumn_; }
  int CursorRow() const { return cursorRow_; }
  int TextColour() const { return foreground_; }
  int BackgroundColour() const { return background_; }
  int WindowLeft() const { return windowLeft_; }
  int WindowTop() const { return windowTop_; }
  int WindowRight() const { return windowRight_; }
  int WindowBottom() const { return windowBottom_; }

  // Shows the screen now; the blocking operations do this themselves.
  void Present();

 private:
  int WindowWidth() const { return windowRight_ - windowLeft_ + 1; }
  int WindowHeight() const { return windowBottom_ - windowTop_ + 1; }
  void NextRow();
  void ScrollWindowUp();
  // Takes back the echo of the last character of a line being read.
  void EraseEchoedChar();

  Terminal& terminal_;
  ScreenBuffer screen_;
  int windowLeft_ = 1;
  int windowTop_ = 1;
  int windowRight_ = kScreenColumns;
  int windowBottom_ = kScreenRows;
  std::uint8_t foreground_ = kLightGrey;
  std::uint8_t background_ = kBlack;
  int cursorColumn_ = 1;
  int cursorRow_ = 1;
};

}  // namespace munvelak
