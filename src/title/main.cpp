#include <clocale>
#include <cstdio>
#include <string>

#include "console/console.h"
#include "console/curses_terminal.h"
#include "title/title_screen.h"

int main(int argc, char** argv) {
  (void)argv;
  if (argc > 1) {
    std::fputs("usage: munvelak\n", stderr);
    return 2;
  }
  std::setlocale(LC_ALL, "");
  munvelak::CursesTerminal terminal;
  std::string error;
  if (!terminal.Start(error)) {
    std::fprintf(stderr, "munvelak: %s\n", error.c_str());
    return 1;
  }
  munvelak::Console console(terminal);
  munvelak::SetActiveConsole(&console);
  munvelak::RunGame();
  terminal.Stop();
  return 0;
}
