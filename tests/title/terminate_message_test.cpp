#include "title/terminate_message.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace munvelak {
namespace {

// Each case ends the process; what it printed and how it ended are checked.
// An emulator (the arm64 build's tests) may add a line of its own about the
// signal, which never starts with a space as the message's second line does.
constexpr const char* kEmulatorNote = "([^ ][^\n]*\n)?$";

TEST(TerminateMessageDeathTest, TellsTheExceptionsMessage) {
  EXPECT_DEATH(
      {
        try {
          throw std::length_error("a page too long");
        } catch (...) {
          TerminateWithMessage();
        }
      },
      std::string(
          "^munvelak: terminate called after an exception\n  what\\(\\):  a page too long\n") +
          kEmulatorNote);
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
      std::string("^munvelak: terminate called after an exception\n") + kEmulatorNote);
}

TEST(TerminateMessageDeathTest, NoExceptionAtAll) {
  EXPECT_DEATH(TerminateWithMessage(),
               std::string("^munvelak: terminate called without an exception\n") + kEmulatorNote);
}

}  // namespace
}  // namespace munvelak
