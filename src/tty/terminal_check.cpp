/*
 * Tests both standard streams, then TERM, then its terminfo entry, stopping at the first failure;
 * error is written only on failure.
 */
#include "tty/terminal_check.h"

#include <unistd.h>

#include <cstdlib>

namespace munvelak {

std::optional<TerminfoEntry> CheckTerminal(std::string& error) {
  if (isatty(STDIN_FILENO) == 0) {
    error = "standard input is not a terminal; run the game in a terminal window";
    return std::nullopt;
  }
  if (isatty(STDOUT_FILENO) == 0) {
    error = "standard output is not a terminal; run the game in a terminal window";
    return std::nullopt;
  }
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') {
    error = "TERM is not set; set it to your terminal's type (for example TERM=xterm-256color)";
    return std::nullopt;
  }
  // With no argument the lookup uses TERM itself; term is kept for the messages below, where
  // std::string needs it not to be null.
  std::optional<TerminfoEntry> entry = LoadTerminfoEntry();
  if (!entry) {
    error = std::string("the terminal type '") + term + "' is not known here";
    return std::nullopt;
  }
  // An absent capability is an empty string, so an entry can load and still fail here.
  if (entry->cursorAddress.empty()) {
    error = std::string("the terminal type '") + term +
            "' cannot move the cursor; this game needs a full-screen terminal such as xterm";
    return std::nullopt;
  }
  return entry;
}

}  // namespace munvelak
