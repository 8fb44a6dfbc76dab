#include "console/active_console.h"

#include <cstdio>
#include <cstdlib>

namespace munvelak {
namespace {

Console* activeConsole = nullptr;

}  // namespace

Console& ActiveConsole() {
  // Every page draws on the active console; a run without one is a fault of
  // the program's entry or of a test, not something to carry on from.
  if (activeConsole == nullptr) {
    std::fputs("munvelak: no console is installed (SetActiveConsole was not called)\n", stderr);
    std::abort();
  }
  return *activeConsole;
}

void SetActiveConsole(Console* console) { activeConsole = console; }

}  // namespace munvelak
