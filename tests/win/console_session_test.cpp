/*
 * Checks that a ConsoleSession gives the player's console back however it ends: by its destructor,
 * by a failed Open or by a control event. The fake console holds the active buffer, input mode,
 * handler and list of calls that the tests compare, and is told through its failing member which
 * calls are to fail. The handler's exit arrives as an Ended exception, so a test can go on to look
 * at the console afterwards.
 */
#include "win/console_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "fake_console.h"

namespace munvelak {
namespace {

TEST(ConsoleSession, TakesTheConsoleWithTheHandlerFirstAndGivesItBack) {
  FakeConsole console;
  std::string error;
  {
    // The inner scope runs the destructor before GivenBack is asked.
    ConsoleSession session(console);
    ASSERT_TRUE(session.Open(error)) << error;
    EXPECT_EQ(console.active, FakeConsole::GameBuffer());
    EXPECT_NE(console.inputMode, FakeConsole::kPlayerInputMode);
    EXPECT_EQ(console.handlers, 1);
    // A Ctrl+C as the game's buffer appears finds the handler in place.
    const auto added = std::find(console.calls.begin(), console.calls.end(), "add handler");
    const auto shown = std::find(console.calls.begin(), console.calls.end(), "show game");
    EXPECT_LT(added, shown);
  }
  EXPECT_TRUE(console.GivenBack());
}

// Each call at the start whose failure would leave the player a console in
// another state: the game does not start, and the console is as it was.
class StartFailure : public testing::TestWithParam<const char*> {};

TEST_P(StartFailure, EndsTheStartWithTheConsoleAsItWas) {
  FakeConsole console;
  console.failing = {GetParam()};
  ConsoleSession session(console);
  std::string error;
  EXPECT_FALSE(session.Open(error));
  EXPECT_EQ(error.rfind("cannot ", 0), 0U) << error;
  // The session is still alive here, so Open itself must have undone whatever it did before the
  // failing call.
  EXPECT_TRUE(console.GivenBack());
}

INSTANTIATE_TEST_SUITE_P(Calls, StartFailure,
                         testing::Values("CreateScreenBuffer", "GetBufferInfo", "SetBufferSize",
                                         "SetControlHandler", "SetMode", "SetActiveBuffer"));

TEST(ConsoleSession, WithoutAConsoleSaysWhereToStart) {
  FakeConsole console;
  console.failing = {"GetMode"};
  ConsoleSession session(console);
  std::string error;
  EXPECT_FALSE(session.Open(error));
  EXPECT_NE(error.find("console window"), std::string::npos) << error;
  EXPECT_TRUE(console.GivenBack());
}

// What the console tells the game: Ctrl+C, Ctrl+Break, the window closed.
struct ControlEvent {
  const char* name;
  DWORD event;
  // 128 plus the signal's number, as a shell reports it: 130 for SIGINT (2), 129 for SIGHUP (1).
  UINT exitCode;
  // GoogleTest prints a failing case's parameter through this; without it the struct would show as
  // raw bytes.
  friend void PrintTo(const ControlEvent& event, std::ostream* out) { *out << event.name; }
};

class ConsoleControlEvent : public testing::TestWithParam<ControlEvent> {};

TEST_P(ConsoleControlEvent, GivesTheConsoleBackAndEndsWithTheStatusOfItsSignal) {
  FakeConsole console;
  ConsoleSession session(console);
  std::string error;
  ASSERT_TRUE(session.Open(error)) << error;
  ASSERT_NE(console.handler, nullptr);
  try {
    console.handler(GetParam().event);
    FAIL() << "the event was left to the system's handler, which gives nothing back";
  } catch (const FakeConsole::Ended& end) {
    EXPECT_EQ(end.exitCode, GetParam().exitCode);
  }
  // The destructor has not run yet, so these values can only come from the handler.
  EXPECT_EQ(console.active, FakeConsole::PlayerBuffer());
  EXPECT_EQ(console.inputMode, FakeConsole::kPlayerInputMode);
}

INSTANTIATE_TEST_SUITE_P(Events, ConsoleControlEvent,
                         testing::Values(ControlEvent{"CtrlC", CTRL_C_EVENT, 130},
                                         ControlEvent{"CtrlBreak", CTRL_BREAK_EVENT, 130},
                                         ControlEvent{"WindowClosed", CTRL_CLOSE_EVENT, 129}),
                         [](const testing::TestParamInfo<ControlEvent>& info) {
                           // The name becomes part of the test's name, so it may hold only
                           // letters, digits and underscores.
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace munvelak
