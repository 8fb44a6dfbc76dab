#pragma once

#include <functional>

#include "console/console.h"
#include "console/device_terminal.h"
#include "console/terminal.h"

namespace munvelak {

// One run of the game on `terminal`: a console on it made the active one,
// the title pages, and races until the player declines another. `atEnd` gets
// the console with the run's last page, the cleared screen, before it goes.
void PlayOnTerminal(Terminal& terminal, const std::function<void(Console&)>& atEnd);

// What a program's entry does from its arguments to its exit code: the
// command line answered, the device taken over (a refusal told on standard
// error, exit code 1), the game played and the device given back with the
// last page.
int PlayFromCommandLine(int argc, const char* const* argv, DeviceTerminal& terminal);

}  // namespace munvelak
