/*
 * Runs the game once on a terminal and keeps the device, the console and the active pointer in
 * step. Arguments are answered first, so a help text or a refusal returns before the device is
 * started; the callback then stops the device while the console still exists.
 */
#include "title/play_game.h"

#include <cstdio>
#include <optional>
#include <string>

#include "console/active_console.h"
#include "title/command_line.h"
#include "title/run_game.h"

namespace munvelak {

void PlayOnTerminal(Terminal& terminal, const std::function<void(Console&)>& atEnd) {
  Console console(terminal);
  SetActiveConsole(&console);
  RunGame();
  atEnd(console);
  // The console is a local, so the active pointer must be dropped before it is destroyed.
  SetActiveConsole(nullptr);
}

int PlayFromCommandLine(int argc, const char* const* argv, DeviceTerminal& terminal) {
  if (const std::optional<int> exitCode = AnswerCommandLine(argc, argv)) return *exitCode;
  std::string error;
  if (!terminal.Start(error)) {
    std::fprintf(stderr, "munvelak: %s\n", error.c_str());
    return 1;
  }
  PlayOnTerminal(terminal, [&terminal](Console& console) {
    terminal.Stop(console.Screen(), console.WindowLeft() + console.CursorColumn() - 1,
                  console.WindowTop() + console.CursorRow() - 1);
  });
  return 0;
}

}  // namespace munvelak
