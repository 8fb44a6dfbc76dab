#include "tty/signal_relay.h"

#include <gtest/gtest.h>

#include <csignal>

namespace munvelak {
namespace {

void EmbeddersHandler(int) {}

// What a signal's handling is now: its handler, or SIG_DFL or SIG_IGN.
void (*HandlerOf(int signalNumber))(int) {
  struct sigaction now {};
  sigaction(signalNumber, nullptr, &now);
  return now.sa_handler;
}

void SetHandler(int signalNumber, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  ASSERT_EQ(sigaction(signalNumber, &action, nullptr), 0);
}

// A program that had its own handling for the signals the game takes over
// gets it back when the game lets go: its own handler, an ignored signal, and
// the default.
TEST(SignalRelayTest, LettingGoPutsBackTheHandlingThatWasThere) {
  struct Case {
    int signalNumber;
    void (*before)(int);
  };
  const Case cases[] = {{SIGINT, EmbeddersHandler},   {SIGHUP, SIG_IGN},
                        {SIGWINCH, EmbeddersHandler}, {SIGTSTP, SIG_DFL},
                        {SIGSEGV, EmbeddersHandler},  {SIGPIPE, SIG_DFL}};
  for (const Case& c : cases) SetHandler(c.signalNumber, c.before);

  ASSERT_TRUE(SignalRelay::Install());
  // A second Install keeps what was there before the first.
  ASSERT_TRUE(SignalRelay::Install());
  for (const Case& c : cases) {
    EXPECT_NE(HandlerOf(c.signalNumber), c.before)
        << "signal " << c.signalNumber << " not taken over";
  }
  SignalRelay::Uninstall();
  for (const Case& c : cases) {
    EXPECT_EQ(HandlerOf(c.signalNumber), c.before) << "signal " << c.signalNumber;
    SetHandler(c.signalNumber, SIG_DFL);
  }
}

}  // namespace
}  // namespace munvelak
