#pragma once

#include "console/console.h"

namespace munvelak {

// The console the pages draw on; the program entry and the tests install one.
Console& ActiveConsole();
void SetActiveConsole(Console* console);

}  // namespace munvelak
