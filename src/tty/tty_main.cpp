#include <clocale>
#include <exception>

#include "title/play_game.h"
#include "tty/terminate_message.h"
#include "tty/tty_terminal.h"

#if MUNVELAK_BRIEF_TERMINATE
// The static program's terminate handler. The C++ library's default one, the
// function defined here, names the exception's type through its demangler;
// defining it in the program keeps that library member and the demangler out
// of the link, and std::terminate calls this one.
namespace __gnu_cxx {
void __verbose_terminate_handler() { munvelak::TerminateWithMessage(); }
}  // namespace __gnu_cxx
#endif

int main(int argc, char** argv) {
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
  // The game ends on its last page, the cleared screen; a terminal without an
  // alternate screen keeps showing it.
  return munvelak::PlayFromCommandLine(argc, argv, terminal);
}
