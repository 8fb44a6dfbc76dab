#include <clocale>
#include <cstdio>
#include <string>

#include "console/console.h"
#include "title/command_line.h"
#include "title/run_game.h"
#include "tty/tty_terminal.h"

int main(int argc, char** argv) {
  const munvelak::CommandLine commandLine = munvelak::ParseCommandLine(argc, argv);
  if (commandLine.action != munvelak::CommandLineAction::kPlay) {
    const bool toStandardOutput = commandLine.action == munvelak::CommandLineAction::kPrintAndEnd;
    std::FILE* stream = toStandardOutput ? stdout : stderr;
    const bool written =
        std::fputs(commandLine.text.c_str(), stream) >= 0 && std::fflush(stream) == 0;
    return written ? commandLine.exitCode : 1;
  }
  // Only the character set comes from the environment: it decides between
  // Unicode and the terminal's line-drawing set. Numbers are written by the
  // game itself in one fixed form, whatever decimal point the player's locale
  // has, and loading the other categories would only slow the start.
  std::setlocale(LC_CTYPE, "");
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
