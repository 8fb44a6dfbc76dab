// The game in a Windows console: started from cmd, PowerShell or Windows
// Terminal, or by a double click, which opens a console window of its own.
#include "title/play_game.h"
#include "win/win_terminal.h"

int main(int argc, char** argv) {
  // The game ends on the cleared screen; the player's console comes back as it was.
  munvelak::WinTerminal terminal;
  return munvelak::PlayFromCommandLine(argc, argv, terminal);
}
