#include "console/console.h"

#include <algorithm>

#include "console/key_codes.h"

namespace munvelak {
namespace {

constexpr std::uint8_t kBell = 7;
constexpr std::uint8_t kBackspace = 8;
constexpr std::uint8_t kLineFeed = 10;
constexpr std::uint8_t kCarriageReturn = 13;

}  // namespace

void Console::SetWindow(int x1, int y1, int x2, int y2) {
  if (x1 < 1 || y1 < 1 || x2 > kScreenColumns || y2 > kScreenRows || x1 > x2 || y1 > y2) return;
  windowLeft_ = x1;
  windowTop_ = y1;
  windowRight_ = x2;
  windowBottom_ = y2;
  cursorColumn_ = 1;
  cursorRow_ = 1;
}

void Console::Clear() {
  // The cells of one row lie side by side in the buffer: the first row of the
  // window is filled, and the others are copies of it.
  Cell* firstRow = &screen_.At(windowLeft_, windowTop_);
  std::fill_n(firstRow, WindowWidth(), Cell{' ', MakeAttribute(foreground_, background_)});
  for (int row = windowTop_ + 1; row <= windowBottom_; ++row) {
    std::copy_n(firstRow, WindowWidth(), &screen_.At(windowLeft_, row));
  }
  cursorColumn_ = 1;
  cursorRow_ = 1;
}

void Console::GoTo(int column, int row) {
  if (column < 1 || row < 1 || column > WindowWidth() || row > WindowHeight()) return;
  cursorColumn_ = column;
  cursorRow_ = row;
}

void Console::ScrollWindowUp() {
  for (int row = windowTop_; row < windowBottom_; ++row) {
    std::copy_n(&screen_.At(windowLeft_, row + 1), WindowWidth(), &screen_.At(windowLeft_, row));
  }
  const Cell blank{' ', MakeAttribute(foreground_, background_)};
  std::fill_n(&screen_.At(windowLeft_, windowBottom_), WindowWidth(), blank);
}

void Console::NextRow() {
  if (cursorRow_ < WindowHeight()) {
    ++cursorRow_;
  } else {
    ScrollWindowUp();
  }
}

void Console::WriteChar(std::uint8_t code) {
  switch (code) {
    case kBell:
      terminal_.Bell();
      return;
    case kBackspace:
      cursorColumn_ = std::max(1, cursorColumn_ - 1);
      return;
    case kLineFeed:
      NextRow();
      return;
    case kCarriageReturn:
      cursorColumn_ = 1;
      return;
    default:
      break;
  }
  screen_.At(windowLeft_ + cursorColumn_ - 1, windowTop_ + cursorRow_ - 1) =
      Cell{code, MakeAttribute(foreground_, background_)};
  if (++cursorColumn_ > WindowWidth()) {
    cursorColumn_ = 1;
    NextRow();
  }
}

void Console::Write(std::string_view codes) {
  const std::uint8_t attribute = MakeAttribute(foreground_, background_);
  std::size_t next = 0;
  while (next < codes.size()) {
    // Shown characters that end before the window's last column go straight
    // into the row; the controls and the character that wraps take the long way.
    const auto room = static_cast<std::size_t>(WindowWidth() - cursorColumn_);
    Cell* cell = &screen_.At(windowLeft_ + cursorColumn_ - 1, windowTop_ + cursorRow_ - 1);
    std::size_t written = 0;
    for (; written < room && next < codes.size(); ++written, ++next) {
      const auto code = static_cast<std::uint8_t>(codes[next]);
      if (code == kBell || code == kBackspace || code == kLineFeed || code == kCarriageReturn)
        break;
      cell[written] = Cell{code, attribute};
    }
    cursorColumn_ += static_cast<int>(written);
    if (written == 0) WriteChar(static_cast<std::uint8_t>(codes[next++]));
  }
}

void Console::WriteLineEnd() {
  cursorColumn_ = 1;
  NextRow();
}

void Console::Present() {
  terminal_.Present(screen_, windowLeft_ + cursorColumn_ - 1, windowTop_ + cursorRow_ - 1);
}

int Console::ReadKey() {
  Present();
  return terminal_.ReadKey();
}

void Console::EraseEchoedChar() {
  if (cursorColumn_ > 1) {
    --cursorColumn_;
  } else if (cursorRow_ > 1) {
    // The echo had wrapped: the character stands at the end of the row above.
    cursorColumn_ = WindowWidth();
    --cursorRow_;
  } else {
    // It scrolled out of the window with the row it stood on.
    return;
  }
  screen_.At(windowLeft_ + cursorColumn_ - 1, windowTop_ + cursorRow_ - 1) =
      Cell{' ', MakeAttribute(foreground_, background_)};
}

std::string Console::ReadLine(std::size_t maxLength) {
  std::string line;
  for (;;) {
    const int key = ReadKey();
    if (key == kEnterKey) break;
    if (key == kExtendedKeyPrefix) {
      // The scan code of a function or cursor key is no text; drop it too.
      ReadKey();
      continue;
    }
    if (key == kBackspaceKey) {
      if (!line.empty()) {
        line.pop_back();
        EraseEchoedChar();
      }
      continue;
    }
    if (key < 0x20 || line.size() >= maxLength) continue;
    line += static_cast<char>(key);
    WriteChar(static_cast<std::uint8_t>(key));
  }
  WriteLineEnd();
  return line;
}

void Console::Delay(int delayMs) {
  Present();
  terminal_.Pause(delayMs);
}

}  // namespace munvelak
