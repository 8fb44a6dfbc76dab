// The game in a Windows console: started from cmd, PowerShell or Windows
// Terminal, or by a double click, which opens a console window of its own.
#include <cstdio>
#include <string>

#include "console/console.h"
#include "title/command_line.h"
#include "title/run_game.h"
#include "win/win_terminal.h"

int main(int argc, char** argv) {
  const munvelak::CommandLine commandLine = munvelak::ParseCommandLine(argc, argv);
  if (commandLine.action != munvelak::CommandLineAction::kPlay) {
    const bool toStandardOutput = commandLine.action == munvelak::CommandLineAction::kPrintAndEnd;
    std::FILE* stream = toStandardOutput ? stdout : stderr;
    const bool written =
        std::fputs(commandLine.text.c_str(), stream) >= 0 && std::fflush(stream) == 0;
    return written ? commandLine.exitCode : 1;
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
