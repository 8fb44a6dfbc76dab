/*
 * Checks the text console on a scripted terminal: windows, wrapping, scrolling, control codes,
 * line input, single keys and delays. The fixture fills the screen with known letters and keeps a
 * copy; many tests then work in a small window and compare the cells inside with exact text and
 * those outside with the copy. Cursor positions on the console count from the window's corner,
 * while Text, At and UnchangedOutside take screen positions. Keys are typed into the terminal
 * before the console reads, because a read with none left throws. The last tests cover the
 * terminal's own script and clock, and a missing console.
 */
#include <gtest/gtest.h>

#include <string>

#include "console/active_console.h"
#include "console/key_codes.h"
#include "console/page_frame.h"
#include "state/clock.h"
#include "support/headless_terminal.h"

namespace munvelak {
namespace {

// A console on the headless terminal whose screen starts with a different
// letter on every row, so that any cell a test did not expect to change shows it.
class ConsoleTest : public ::testing::Test {
 protected:
  // Writes 80 letters for each of rows 1 to 24, the cursor wrapping to the next row by itself: row
  // 5 holds e, row 10 holds j, and row 25 gets 79 times y. The tests rely on these letters when
  // they name what should still be there.
  void SetUp() override {
    console_.SetTextColour(kLightGreen);
    console_.SetBackground(kRed);
    console_.Clear();
    for (int row = 1; row < kScreenRows; ++row) {
      console_.Write(std::string(kScreenColumns, static_cast<char>('a' + row - 1)));
    }
    // All of row 25 but its last cell: writing that one would scroll the screen.
    console_.Write(std::string(kScreenColumns - 1, 'y'));
    before_ = console_.Screen();
  }

  const Cell& At(int column, int row) const { return console_.Screen().At(column, row); }
  std::string Text(int column, int row, int length) const {
    return console_.Screen().Codes(column, row, length);
  }
  // True when every cell outside the rectangle is as the set-up left it.
  ::testing::AssertionResult UnchangedOutside(int x1, int y1, int x2, int y2) const {
    for (int row = 1; row <= kScreenRows; ++row) {
      for (int column = 1; column <= kScreenColumns; ++column) {
        const bool inside = column >= x1 && column <= x2 && row >= y1 && row <= y2;
        if (!inside && !(At(column, row) == before_.At(column, row))) {
          return ::testing::AssertionFailure() << "cell (" << column << ", " << row << ") changed";
        }
      }
    }
    return ::testing::AssertionSuccess();
  }

  // The order matters: members are built from top to bottom, and the terminal takes the clock and
  // the console takes the terminal.
  VirtualClock clock_;
  HeadlessTerminal terminal_{clock_};
  Console console_{terminal_};
  ScreenBuffer before_;
};

TEST_F(ConsoleTest, SetWindowMovesTheCursorToItsTopLeft) {
  console_.SetWindow(10, 5, 19, 8);
  EXPECT_EQ(console_.CursorColumn(), 1);
  EXPECT_EQ(console_.CursorRow(), 1);
  // Present hands the cursor to the terminal in screen positions: column 1, row 1 of the window
  // becomes 10, 5.
  console_.Present();
  EXPECT_EQ(terminal_.CursorColumn(), 10);
  EXPECT_EQ(terminal_.CursorRow(), 5);
}

TEST_F(ConsoleTest, ClearFillsOnlyTheWindowWithBlanksInTheBackground) {
  console_.SetWindow(10, 5, 19, 8);
  console_.GoTo(4, 3);
  console_.SetTextColour(kYellow);
  console_.SetBackground(kBlue);
  console_.Clear();
  for (int row = 5; row <= 8; ++row) {
    EXPECT_EQ(Text(10, row, 10), std::string(10, ' ')) << row;
    for (int column = 10; column <= 19; ++column) {
      EXPECT_EQ(At(column, row).Background(), kBlue) << column << "," << row;
    }
  }
  EXPECT_TRUE(UnchangedOutside(10, 5, 19, 8));
  EXPECT_EQ(console_.CursorColumn(), 1);
  EXPECT_EQ(console_.CursorRow(), 1);
}

TEST_F(ConsoleTest, WritesInTheCurrentColoursAndWrapsAtTheWindowEdge) {
  console_.SetWindow(10, 5, 19, 8);
  console_.SetTextColour(kYellow);
  console_.SetBackground(kCyan);
  // Window column 7 is screen column 16, so four letters fit up to column 19 and EFG goes on at
  // column 10 of the next row, leaving the cursor at window column 4.
  console_.GoTo(7, 1);
  console_.Write("ABCDEFG");
  EXPECT_EQ(Text(16, 5, 4), "ABCD");
  EXPECT_EQ(Text(10, 6, 3), "EFG");
  EXPECT_EQ(At(16, 5), (Cell{'A', MakeAttribute(kYellow, kCyan)}));
  EXPECT_EQ(console_.CursorColumn(), 4);
  EXPECT_EQ(console_.CursorRow(), 2);
  EXPECT_TRUE(UnchangedOutside(10, 5, 19, 6));
  EXPECT_EQ(Text(13, 6, 7), "fffffff");
}

TEST_F(ConsoleTest, ScrollsOnlyTheWindowAndClearsTheNewRowInTheBackground) {
  console_.SetWindow(10, 5, 19, 8);
  console_.SetBackground(kBlue);
  console_.Clear();
  for (const char* line : {"one", "two", "three"}) {
    console_.Write(line);
    console_.WriteLineEnd();
  }
  console_.Write("four");
  // The colour changes just before the line end that scrolls: the new bottom row must be brown and
  // the rows moved up must stay blue.
  console_.SetBackground(kBrown);
  console_.WriteLineEnd();
  EXPECT_EQ(Text(10, 5, 10), "two       ");
  EXPECT_EQ(Text(10, 6, 10), "three     ");
  EXPECT_EQ(Text(10, 7, 10), "four      ");
  EXPECT_EQ(Text(10, 8, 10), std::string(10, ' '));
  for (int column = 10; column <= 19; ++column) {
    EXPECT_EQ(At(column, 8).Background(), kBrown) << column;
    EXPECT_EQ(At(column, 7).Background(), kBlue) << column;
  }
  EXPECT_TRUE(UnchangedOutside(10, 5, 19, 8));
  EXPECT_EQ(console_.CursorColumn(), 1);
  EXPECT_EQ(console_.CursorRow(), 4);
}

TEST_F(ConsoleTest, WritingTheWindowsLastCellScrolls) {
  console_.SetWindow(10, 5, 19, 6);
  console_.Clear();
  // The window holds 10 by 2 characters. The 20th scrolls at once, not when a 21st comes, so the
  // digits are gone and the bottom row is blank.
  console_.Write("0123456789abcdefghij");
  EXPECT_EQ(Text(10, 5, 10), "abcdefghij");
  EXPECT_EQ(Text(10, 6, 10), std::string(10, ' '));
  EXPECT_EQ(console_.CursorColumn(), 1);
  EXPECT_EQ(console_.CursorRow(), 2);
  EXPECT_TRUE(UnchangedOutside(10, 5, 19, 6));
}

TEST_F(ConsoleTest, ControlCodesMoveTheCursorInsteadOfBeingShown) {
  struct Case {
    const char* name;
    std::string codes;
    const char* row1;
    const char* row2;
    int column;
    int row;
    int bells;
  };
  // The window is 6 columns wide, so ABCDEF already wraps: the backspace after it finds the cursor
  // at column 1 of row 2 and does not go back to the F.
  const Case cases[] = {
      {"bell", "AB\aC", "ABC   ", "      ", 4, 1, 1},
      {"backspace", "AB\bC", "AC    ", "      ", 3, 1, 0},
      {"backspace never passes column 1", "A\b\b\bX", "X     ", "      ", 2, 1, 0},
      {"backspace stays on its row", "ABCDEF\bX", "ABCDEF", "X     ", 2, 2, 0},
      {"line feed keeps the column", "AB\nC", "AB    ", "  C   ", 4, 2, 0},
      {"carriage return", "AB\rC", "CB    ", "      ", 2, 1, 0},
      {"carriage return and line feed", "AB\r\nC", "AB    ", "C     ", 2, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A terminal of its own for each case starts the count of bells afresh.
    HeadlessTerminal terminal(clock_);
    Console console(terminal);
    console.SetWindow(3, 3, 8, 5);
    console.Clear();
    console.Write(c.codes);
    EXPECT_EQ(console.Screen().Codes(3, 3, 6), c.row1);
    EXPECT_EQ(console.Screen().Codes(3, 4, 6), c.row2);
    EXPECT_EQ(console.CursorColumn(), c.column);
    EXPECT_EQ(console.CursorRow(), c.row);
    EXPECT_EQ(terminal.Bells(), c.bells);
  }
}

TEST_F(ConsoleTest, LineFeedAtTheBottomScrolls) {
  console_.SetWindow(10, 5, 19, 6);
  console_.Clear();
  // A line feed alone keeps the column: after the 6 letters of the second line the cursor is at 7,
  // and it is still there once the row has scrolled up.
  console_.Write("top\r\nbottom\n");
  EXPECT_EQ(Text(10, 5, 10), "bottom    ");
  EXPECT_EQ(Text(10, 6, 10), std::string(10, ' '));
  EXPECT_EQ(console_.CursorColumn(), 7);
  EXPECT_EQ(console_.CursorRow(), 2);
}

TEST_F(ConsoleTest, GoToOutsideTheWindowIsIgnored) {
  console_.SetWindow(10, 5, 19, 8);
  console_.GoTo(3, 2);
  // The window is 10 by 4, so 11, 1 and 1, 5 are one step too far; 80, 24 is on the screen but not
  // in the window.
  const int outside[][2] = {{0, 1}, {1, 0}, {11, 1}, {1, 5}, {-1, -1}, {80, 24}};
  for (const auto& position : outside) {
    console_.GoTo(position[0], position[1]);
    EXPECT_EQ(console_.CursorColumn(), 3) << position[0] << "," << position[1];
    EXPECT_EQ(console_.CursorRow(), 2) << position[0] << "," << position[1];
  }
  console_.GoTo(10, 4);
  EXPECT_EQ(console_.CursorColumn(), 10);
  EXPECT_EQ(console_.CursorRow(), 4);
}

TEST_F(ConsoleTest, ReadLineEchoesAndEndsWithEnter) {
  console_.SetWindow(1, 1, 80, 24);
  console_.GoTo(5, 10);
  console_.Write("Name: ");
  terminal_.Type("Amy Lou\r");
  EXPECT_EQ(console_.ReadLine(20), "Amy Lou");
  // Prompt and name take 13 cells; the two j that follow show that Enter wrote nothing after them.
  EXPECT_EQ(Text(5, 10, 15), "Name: Amy Loujj");
  // The echo was on the screen while the last key was awaited.
  EXPECT_EQ(terminal_.LastScreen().Codes(5, 10, 13), "Name: Amy Lou");
  EXPECT_EQ(console_.CursorColumn(), 1);
  EXPECT_EQ(console_.CursorRow(), 11);
}

TEST_F(ConsoleTest, ReadLineEditsKeepsAtMostNAndDropsFunctionKeys) {
  struct Case {
    const char* name;
    std::string keys;
    std::size_t maxLength;
    const char* line;
    const char* echo;
  };
  // The keys of the F1 and Up case hold zero bytes, so that string needs its length, 8, or it
  // would end after the a.
  const Case cases[] = {
      {"backspace removes the last character", "abx\bc\r", 20, "abc", "abc...."},
      {"backspace on an empty line keeps the prompt", "\b\bz\r", 20, "z", "z......"},
      {"extra characters are neither kept nor shown", "abcdef\r", 3, "abc", "abc...."},
      {"backspace makes room again", "abcd\be\r", 3, "abe", "abe...."},
      // F1 is 0 then 59 (";"), Up is 0 then 72 ("H"): neither half is text.
      {"function and cursor keys are dropped", std::string("a\0;b\0Hc\r", 8), 20, "abc", "abc...."},
      {"a character of the code page is kept", "\x82t\x82\r", 20, "\x82t\x82", "\x82t\x82...."},
      {"an empty line", "\r", 20, "", "......."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessTerminal terminal(clock_);
    Console console(terminal);
    // Column 1 stands for a prompt, and the dots after it would reveal a character too many or an
    // erasure too far.
    for (int column = 1; column <= 8; ++column) console.Write(".");
    console.GoTo(2, 1);
    terminal.Type(c.keys);
    EXPECT_EQ(console.ReadLine(c.maxLength), c.line);
    EXPECT_EQ(console.Screen().Codes(2, 1, 7), c.echo);
    EXPECT_EQ(console.Screen().Codes(1, 1, 1), ".");
    EXPECT_EQ(terminal.PendingKeys(), 0U);
  }
}

TEST_F(ConsoleTest, ReadLineBackspaceTakesBackAnEchoThatWrapped) {
  console_.SetWindow(1, 1, 4, 3);
  console_.Clear();
  // Row 1 takes abcd and the e wraps to row 2. The second backspace has to go from column 1 of row
  // 2 back to the d, which a written backspace would not do.
  terminal_.Type("abcde\b\b\r");
  EXPECT_EQ(console_.ReadLine(20), "abc");
  EXPECT_EQ(Text(1, 1, 4), "abc ");
  EXPECT_EQ(Text(1, 2, 4), "    ");
  EXPECT_EQ(console_.CursorColumn(), 1);
  EXPECT_EQ(console_.CursorRow(), 2);
}

TEST_F(ConsoleTest, ReadKeyShowsTheScreenAndReturnsTheCodeWithoutEcho) {
  console_.GoTo(1, 1);
  console_.Write("Q?");
  terminal_.Type(std::string("y\0H", 3));
  const int before = terminal_.Presentations();
  EXPECT_EQ(console_.ReadKey(), 'y');
  EXPECT_EQ(console_.ReadKey(), 0);
  EXPECT_EQ(console_.ReadKey(), kScanUp);
  // One presentation for each of the three codes, the two of the Up key included.
  EXPECT_EQ(terminal_.Presentations(), before + 3);
  EXPECT_EQ(terminal_.LastScreen().Codes(1, 1, 3), "Q?a");
  EXPECT_EQ(terminal_.CursorColumn(), 3);
  EXPECT_EQ(terminal_.CursorRow(), 1);
  EXPECT_THROW(console_.ReadKey(), ScriptExhausted);
}

TEST_F(ConsoleTest, DelayShowsTheScreenAndAdvancesTheClock) {
  clock_.Set(1000);
  console_.GoTo(1, 1);
  console_.Write("wait");
  console_.Delay(3000);
  EXPECT_EQ(clock_.ElapsedMs(), 4000);
  EXPECT_EQ(terminal_.Pauses(), std::vector<int>{3000});
  EXPECT_EQ(terminal_.LastScreen().Codes(1, 1, 4), "wait");
}

TEST(HeadlessTerminal, DiscardTypeaheadDropsOnlyKeysTypedAhead) {
  VirtualClock clock;
  HeadlessTerminal terminal(clock);
  terminal.TypeAhead("xy");
  terminal.Type("z");
  terminal.DiscardTypeahead();
  EXPECT_EQ(terminal.PendingKeys(), 1U);
  EXPECT_EQ(terminal.ReadKey(), 'z');

  terminal.TypeAhead("ab");
  EXPECT_EQ(terminal.ReadKey(), 'a');
  EXPECT_EQ(terminal.ReadKey(), 'b');
  EXPECT_THROW(terminal.ReadKey(), ScriptExhausted);
}

TEST(HeadlessTerminal, KeysAndPausesTakeVirtualTime) {
  VirtualClock clock(500);
  HeadlessTerminal terminal(clock);
  terminal.SetKeyIntervalMs(40);
  terminal.Type("ab");
  terminal.ReadKey();
  terminal.ReadKey();
  // Two keys at 40 ms each on top of the 500 the clock started with.
  EXPECT_EQ(clock.ElapsedMs(), 580);
  terminal.Pause(5000);
  EXPECT_EQ(clock.ElapsedMs(), 5580);
}

TEST(ActiveConsoleDeathTest, WithoutAnInstalledConsoleStopsWithAMessage) {
  // EXPECT_DEATH runs the call in a child process and looks for the message in its error output,
  // so the test program itself goes on.
  SetActiveConsole(nullptr);
  EXPECT_DEATH(ResetScreen(), "no console is installed");
}

}  // namespace
}  // namespace munvelak
