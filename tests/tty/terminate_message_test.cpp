#include "tty/terminate_message.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace munvelak {
namespace {

// Each case ends the process; what it printed and how it ended are checked.
// What may follow the message is not: an emulator (the arm64 build's tests)
// adds a line of its own about the signal.
TEST(TerminateMessageDeathTest, TellsTheExceptionsMessage) {
  EXPECT_DEATH(
      {
        try {
          throw std::length_error("a page too long");
        } catch (...) {
          TerminateWithMessage();
        }
      },
      "^munvelak: terminate called after an exception\n  what\\(\\):  a page too long\n");
}

TEST(TerminateMessageDeathTest, AnExceptionWithoutMessage) {
  EXPECT_DEATH(
      {
        try {
          throw 42;
        } catch (...) {
          TerminateWithMessage();
        }
      },
      "^munvelak: terminate called after an exception\n");
}

TEST(TerminateMessageDeathTest, NoExceptionAtAll) {
  EXPECT_DEATH(TerminateWithMessage(), "^munvelak: terminate called without an exception\n");
}

}  // namespace
}  // namespace munvelak
