#include <clocale>
#include <cstdio>
#include <optional>
#include <string>

#include "console/console.h"
#include "title/command_line.h"
#include "title/run_game.h"
#include "tty/tty_terminal.h"

int main(int argc, char** argv) {
  if (const std::optional<int> exitCode = munvelak::AnswerCommandLine(argc, argv)) {
    return *exitCode;
  }
  // Only the character set comes from the environment: it decides between
  // Unicode and the terminal's line-drawing set. Numbers are written by the
  // game itself in one fixed form, whatever decimal point the player's locale
  // has, and loading the other categories would only slow the start.
  // The portable program goes by the locale's name alone (LocaleIsUtf8):
  // its own C library may not read this system's locale data, and loading it
  // would cost more than the rest of its start.
#if !MUNVELAK_LOCALE_BY_NAME
  std::setlocale(LC_CTYPE, "");
#endif
  munvelak::TtyTerminal terminal;
  std::string error;
  if (!terminal.Start(error)) {
    std::fprintf(stderr, "munvelak: %s\n", error.c_str());
    return 1;
  }
  munvelak::Console console(terminal);
  munvelak::SetActiveConsole(&console);
  munvelak::RunGame();
  // The game ends on its last page, the cleared screen; a terminal without an
  // alternate screen keeps showing it.
  terminal.Stop(console.Screen(), console.WindowLeft() + console.CursorColumn() - 1,
                console.WindowTop() + console.CursorRow() - 1);
  return 0;
}
