#include "win/win_terminal.h"

#include <gtest/gtest.h>

#include <string>

#include "fake_console.h"

namespace munvelak {
namespace {

// A page with its row number written at the start of every row.
ScreenBuffer NumberedPage() {
  ScreenBuffer screen;
  for (int row = 1; row <= kScreenRows; ++row) {
    const std::string label = "row " + std::to_string(row);
    for (std::size_t i = 0; i < label.size(); ++i) {
      screen.At(static_cast<int>(i) + 1, row).code = static_cast<std::uint8_t>(label[i]);
    }
  }
  return screen;
}

class WinTerminalTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(terminal_.Start(error)) << error;
  }
  // The game's buffer shows the whole page, rows 1 to 24.
  void ExpectWholePage() {
    for (int row = 1; row <= 24; ++row) {
      EXPECT_EQ(console_.game.Row(row - 1).substr(0, 8).find("row " + std::to_string(row)), 0U)
          << "row " << row << ": " << console_.game.Row(row - 1);
    }
  }

  FakeConsole console_;
  WinTerminal terminal_{console_};
};

TEST_F(WinTerminalTest, AFailedWriteIsWrittenAgainByTheNextUpdate) {
  console_.failingCellWrites = 1;
  terminal_.Present(NumberedPage(), 1, 1);
  EXPECT_EQ(console_.game.Row(0).substr(0, 5), "     ");
  terminal_.Present(NumberedPage(), 1, 1);
  ExpectWholePage();
}

// Input that can no longer be read: the console gone or its handle closed.
class ReadFailure : public WinTerminalTest, public testing::WithParamInterface<const char*> {};

TEST_P(ReadFailure, EndsAsAHangUpWithTheConsoleGivenBack) {
  terminal_.Present(NumberedPage(), 1, 1);
  console_.Type(L'y');
  console_.failing = {GetParam()};
  try {
    terminal_.ReadKey();
    FAIL() << "a key was read";
  } catch (const FakeConsole::Ended& end) {
    EXPECT_EQ(end.exitCode, 129U);
  }
  // At once, not after a spin on a handle that stays signalled.
  EXPECT_EQ(console_.waits, 1);
  EXPECT_TRUE(console_.GivenBack());
}

INSTANTIATE_TEST_SUITE_P(Calls, ReadFailure,
                         testing::Values("WaitForInput", "CountInputEvents", "ReadInput"));

TEST_F(WinTerminalTest, TooSmallWindowShowsTheNoticeAndKeepsTheKeyTyped) {
  terminal_.Present(NumberedPage(), 1, 1);
  console_.ResizeWindow(70, 20);
  console_.Type(L'y');
  EXPECT_EQ(terminal_.ReadKey(), 'y');
  // No scroll bars: the buffer is the window again.
  EXPECT_EQ(console_.game.size.X, 70);
  EXPECT_EQ(console_.game.size.Y, 20);
  EXPECT_EQ(console_.game.Row(0).rfind("Please make this window at least 80 columns by 24 rows."),
            0U);
  console_.ResizeWindow(80, 25);
  console_.Type(L'n');
  EXPECT_EQ(terminal_.ReadKey(), 'n');
  ExpectWholePage();
}

TEST_F(WinTerminalTest, AShrinkAndAGrowReadTogetherDrawTheWholePageAgain) {
  terminal_.Present(NumberedPage(), 1, 1);
  // The console cut the rows below 20 before the game saw either change.
  console_.ResizeWindow(80, 20);
  console_.game.Resize({80, 20});
  console_.ResizeWindow(80, 25);
  console_.Type(L'y');
  EXPECT_EQ(terminal_.ReadKey(), 'y');
  ExpectWholePage();
}

}  // namespace
}  // namespace munvelak
