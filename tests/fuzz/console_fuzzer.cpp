// Runs arbitrary console operations taken from the fuzz input over a headless
// terminal and checks the console model after each one: the window stays on
// the screen, the cursor inside the window, and nothing outside the window
// changes.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/active_console.h"
#include "console/page_frame.h"
#include "state/clock.h"
#include "support/headless_terminal.h"

namespace munvelak {
namespace {

// The abort is what libFuzzer counts as a crash, so the input that broke a rule is reported
// instead of the run going on.
[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "console: %s\n", what);
  std::abort();
}

void Require(bool condition, const char* what) {
  if (!condition) Fail(what);
}

// All four edges are inclusive screen positions counted from 1, hence the + 1 in the sizes: left 5
// and right 10 make 6 columns.
struct Window {
  int left;
  int top;
  int right;
  int bottom;

  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
  bool Contains(int column, int row) const {
    return column >= left && column <= right && row >= top && row <= bottom;
  }
};

// Returns a snapshot by value, so a window taken before an operation still describes the old state
// afterwards.
Window WindowOf(const Console& console) {
  return {console.WindowLeft(), console.WindowTop(), console.WindowRight(), console.WindowBottom()};
}

// Checks the window first, because the cursor's limits are taken from its width and height. The
// cursor is counted from the window's own corner, not the screen's.
void CheckModel(const Console& console) {
  const Window window = WindowOf(console);
  Require(window.left >= 1 && window.top >= 1 && window.right <= kScreenColumns &&
              window.bottom <= kScreenRows && window.left <= window.right &&
              window.top <= window.bottom,
          "the window left the screen");
  Require(console.CursorColumn() >= 1 && console.CursorColumn() <= window.Width() &&
              console.CursorRow() >= 1 && console.CursorRow() <= window.Height(),
          "the cursor left the window");
  Require(console.TextColour() >= 0 && console.TextColour() <= 15, "a text colour beyond 15");
  Require(console.BackgroundColour() >= 0 && console.BackgroundColour() <= 7,
          "a background colour beyond 7");
}

// Cells inside the window may change freely and are skipped. The caller passes the window as it
// stands after the operation.
void CheckOutsideUnchanged(const ScreenBuffer& before, const ScreenBuffer& after,
                           const Window& window) {
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      if (window.Contains(column, row)) continue;
      Require(before.At(column, row) == after.At(column, row), "a cell outside the window changed");
    }
  }
}

// Turns a position in the window into one on the screen. Both count from 1, so one is taken off:
// with the window's left edge at 5, column 1 is screen column 5.
const Cell& CellInWindow(const Console& console, int column, int row) {
  return console.Screen().At(console.WindowLeft() + column - 1, console.WindowTop() + row - 1);
}

// One character written where the model says: a shown code lands at the
// cursor, and the cursor moves on, wraps or scrolls; the four control codes
// only move the cursor.
void CheckWriteChar(Console& console, std::uint8_t code) {
  // The window, cursor and colours must be read before WriteChar, which moves the cursor and may
  // scroll the text away from where it was written.
  const Window window = WindowOf(console);
  const int column = console.CursorColumn();
  const int row = console.CursorRow();
  const Cell written{code, MakeAttribute(static_cast<std::uint8_t>(console.TextColour()),
                                         static_cast<std::uint8_t>(console.BackgroundColour()))};
  console.WriteChar(code);
  int expectedColumn = column;
  int expectedRow = row;
  switch (code) {
    case 7:
      break;
    case 8:
      // Going back stops at column 1 and does not climb to the end of the row above.
      expectedColumn = column > 1 ? column - 1 : 1;
      break;
    case 10:
      // The column is kept, and on the bottom row the cursor stays where it is.
      expectedRow = row < window.Height() ? row + 1 : row;
      break;
    case 13:
      expectedColumn = 1;
      break;
    default: {
      const bool wraps = column == window.Width();
      const bool scrolls = wraps && row == window.Height();
      // Filling the last cell of the window scrolls it, so the character is then found one row
      // higher. In a window of 10 by 5, a character written at column 10, row 5 ends up in row 4
      // and the cursor at column 1, row 5. In a window one row high it has scrolled out, and there
      // is no cell left to compare.
      if (scrolls && row > 1) {
        Require(CellInWindow(console, column, row - 1) == written, "a scrolled character moved");
      } else if (!scrolls) {
        Require(CellInWindow(console, column, row) == written, "a character missed the cursor");
      }
      expectedColumn = wraps ? 1 : column + 1;
      expectedRow = wraps && row < window.Height() ? row + 1 : row;
    }
  }
  Require(console.CursorColumn() == expectedColumn && console.CursorRow() == expectedRow,
          "the cursor moved wrongly after a character");
}

// Writing a text does what writing its characters one by one does.
void CheckWrite(Console& console, const std::string& codes) {
  // The copy has to be made before either console writes, so that both start from the same screen,
  // cursor and colours.
  Console oneByOne(console);
  for (const char code : codes) oneByOne.WriteChar(static_cast<std::uint8_t>(code));
  console.Write(codes);
  Require(console.Screen() == oneByOne.Screen() &&
              console.CursorColumn() == oneByOne.CursorColumn() &&
              console.CursorRow() == oneByOne.CursorRow(),
          "a text came out differently from its characters one by one");
}

// A line typed with echo shows on screen as it is returned, when the echo
// cannot scroll the window.
void CheckReadLine(Console& console, HeadlessTerminal& terminal, FuzzedDataProvider& input) {
  // A limit of 0 is included; the line returned must then be empty.
  const auto maxLength = input.ConsumeIntegralInRange<std::size_t>(0, 40);
  std::string keys = input.ConsumeRandomLengthString(60);
  keys += '\r';
  // Typed ahead, so that whatever follows an early Enter can be dropped.
  terminal.TypeAhead(keys);
  const Window window = WindowOf(console);
  // The cursor's cell counted from 0 along the rows of the window. With a width of 10, column 3 of
  // row 2 gives 10 + 3 - 1 = 12, and the loop below turns 12 back into column 12 % 10 + 1 = 3 and
  // row 12 / 10 + 1 = 2.
  const int startIndex = (console.CursorRow() - 1) * window.Width() + console.CursorColumn() - 1;
  // Judged by the longest line allowed, not the one typed, and with a row to spare. From index 12
  // in a window 10 wide and 3 high, a limit of 7 gives row 19 / 10 + 1 = 2 and is compared; a
  // limit of 8 gives row 3 and is not.
  const bool echoFits =
      (startIndex + static_cast<int>(maxLength)) / window.Width() + 1 < window.Height();
  std::string line;
  try {
    line = console.ReadLine(maxLength);
  } catch (const ScriptExhausted&) {
    // A function key's 0 took the Enter as its scan code.
    return;
  }
  terminal.DiscardTypeahead();
  Require(line.size() <= maxLength, "the line is longer than allowed");
  for (const char code : line)
    Require(static_cast<std::uint8_t>(code) >= 0x20, "a control code in the line");
  // The length and the control codes are checked for any line; only the comparison with the screen
  // needs text that has not scrolled.
  if (!echoFits) return;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const int index = startIndex + static_cast<int>(i);
    const Cell& shown =
        CellInWindow(console, index % window.Width() + 1, index / window.Width() + 1);
    Require(shown.code == static_cast<std::uint8_t>(line[i]), "the echo differs from the line");
  }
}

// The fuzz input picks an operation by its number, so kLastOperation must stay equal to the last
// entry. Inserting an entry in the middle renumbers the later ones and changes what saved inputs
// do.
enum Operation : std::uint8_t {
  kSetWindow,
  kSetTextColour,
  kSetBackground,
  kClear,
  kGoTo,
  kWrite,
  kWriteChar,
  kWriteLineEnd,
  kReadLine,
  kReadKey,
  kDelay,
  kResetScreen,
  kDrawFrame,
  kLastOperation = kDrawFrame,
};

}  // namespace
}  // namespace munvelak

// Turns one input into a series of operations on a console of its own. An operation that finds the
// input used up gets the lowest value of each range and empty strings.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace munvelak;
  FuzzedDataProvider input(data, size);
  VirtualClock clock;
  HeadlessTerminal terminal(clock);
  Console console(terminal);
  // ResetScreen and DrawFrame take no console, so they can reach this local one only through the
  // active pointer.
  SetActiveConsole(&console);
  // Picking the operation takes at least one byte, so the loop is bound to end.
  while (input.remaining_bytes() > 0) {
    const ScreenBuffer before = console.Screen();
    const auto operation = input.ConsumeIntegralInRange<int>(0, kLastOperation);
    switch (operation) {
      case kSetWindow: {
        // The corners run from -1 to two past the edge and are not sorted, so windows off the
        // screen and reversed ones are tried too. CheckModel then requires a valid window whatever
        // was asked for.
        const int x1 = input.ConsumeIntegralInRange(-1, kScreenColumns + 2);
        const int y1 = input.ConsumeIntegralInRange(-1, kScreenRows + 2);
        const int x2 = input.ConsumeIntegralInRange(-1, kScreenColumns + 2);
        const int y2 = input.ConsumeIntegralInRange(-1, kScreenRows + 2);
        console.SetWindow(x1, y1, x2, y2);
        Require(console.Screen() == before, "setting the window changed the screen");
        break;
      }
      case kSetTextColour:
        // Any int may be asked for; CheckModel holds the resulting colour to 0 to 15.
        console.SetTextColour(input.ConsumeIntegral<int>());
        break;
      case kSetBackground:
        console.SetBackground(input.ConsumeIntegral<int>());
        break;
      case kClear: {
        console.Clear();
        const Cell blank{' ', MakeAttribute(static_cast<std::uint8_t>(console.TextColour()),
                                            static_cast<std::uint8_t>(console.BackgroundColour()))};
        const Window window = WindowOf(console);
        for (int row = 1; row <= window.Height(); ++row) {
          for (int column = 1; column <= window.Width(); ++column) {
            Require(CellInWindow(console, column, row) == blank, "Clear left a cell");
          }
        }
        Require(console.CursorColumn() == 1 && console.CursorRow() == 1, "Clear left the cursor");
        break;
      }
      case kGoTo: {
        const int column = input.ConsumeIntegralInRange(-1, kScreenColumns + 2);
        const int row = input.ConsumeIntegralInRange(-1, kScreenRows + 2);
        const Window window = WindowOf(console);
        console.GoTo(column, row);
        // A target outside the window has no expected position here; only CheckModel's limits
        // apply to it.
        if (column >= 1 && column <= window.Width() && row >= 1 && row <= window.Height()) {
          Require(console.CursorColumn() == column && console.CursorRow() == row,
                  "GoTo missed a position inside the window");
        }
        break;
      }
      case kWrite:
        CheckWrite(console, input.ConsumeRandomLengthString(200));
        break;
      case kWriteChar:
        CheckWriteChar(console, input.ConsumeIntegral<std::uint8_t>());
        break;
      case kWriteLineEnd:
        console.WriteLineEnd();
        Require(console.CursorColumn() == 1, "a line end left the cursor off column 1");
        break;
      case kReadLine:
        CheckReadLine(console, terminal, input);
        break;
      case kReadKey: {
        const auto key = input.ConsumeIntegral<std::uint8_t>();
        // The key must be typed before ReadKey asks for it. All 256 codes can come up, 0 among
        // them.
        terminal.Type(std::string(1, static_cast<char>(key)));
        Require(console.ReadKey() == key, "ReadKey returned another key");
        break;
      }
      case kDelay:
        console.Delay(input.ConsumeIntegralInRange(-10, 10000));
        break;
      case kResetScreen:
        ResetScreen();
        break;
      case kDrawFrame:
        DrawFrame();
        break;
    }
    CheckModel(console);
    CheckOutsideUnchanged(before, console.Screen(), WindowOf(console));
    // The terminal is compared after these two waiting operations only. Its cursor counts from the
    // screen's corner: window left 5 and cursor column 3 must show at column 7.
    if (operation == kReadKey || operation == kDelay) {
      Require(terminal.LastScreen() == console.Screen(), "the page was not shown before waiting");
      Require(terminal.CursorColumn() == console.WindowLeft() + console.CursorColumn() - 1 &&
                  terminal.CursorRow() == console.WindowTop() + console.CursorRow() - 1,
              "the cursor was shown away from where the console has it");
    }
  }
  // The console is destroyed on return, so the active pointer must not outlive it.
  SetActiveConsole(nullptr);
  return 0;
}
