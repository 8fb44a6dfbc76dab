/*
 * Rethrows the current exception, if there is one, to read its message, then prints to standard
 * error and aborts.
 */
#include "tty/terminate_message.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace munvelak {

void TerminateWithMessage() noexcept {
  if (const std::exception_ptr current = std::current_exception()) {
    try {
      // An exception_ptr has no what() of its own; catch (...) stops other types leaving this
      // noexcept function.
      std::rethrow_exception(current);
    } catch (const std::exception& error) {
      std::fprintf(stderr, "munvelak: terminate called after an exception\n  what():  %s\n",
                   error.what());
    } catch (...) {
      std::fputs("munvelak: terminate called after an exception\n", stderr);
    }
  } else {
    std::fputs("munvelak: terminate called without an exception\n", stderr);
  }
  std::abort();
}

}  // namespace munvelak
