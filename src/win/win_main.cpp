// The game in a Windows console: started from cmd, PowerShell or Windows
// Terminal, or by a double click, which opens a console window of its own.
#include <cstdio>
#include <optional>
#include <string>

#include "console/console.h"
#include "title/command_line.h"
#include "title/run_game.h"
#include "win/win_terminal.h"

int main(int argc, char** argv) {
  if (const std::optional<int> exitCode = munvelak::AnswerCommandLine(argc, argv)) {
    return *exitCode;
  }
  munvelak::WinTerminal terminal;
  std::string error;
  if (!terminal.Start(error)) {
    std::fprintf(stderr, "munvelak: %s\n", error.c_str());
    return 1;
  }
  munvelak::Console console(terminal);
  munvelak::SetActiveConsole(&console);
  munvelak::RunGame();
  // The game ends on the cleared screen; the player's console comes back as it was.
  terminal.Stop();
  return 0;
}
