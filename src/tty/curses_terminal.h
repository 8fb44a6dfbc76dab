#pragma once

#include <memory>
#include <string>

#include "console/terminal.h"

namespace munvelak {

// The real terminal, through ncursesw. It shows the console's screen at the top
// left of the terminal, reads keys from standard input itself (so that any
// byte sequence decodes to keys and nothing else), and gives the terminal back
// as it found it on every way out: the normal end, Ctrl+C, SIGTERM, SIGHUP,
// Ctrl+Z (restored while stopped) and a crash.
class CursesTerminal final : public Terminal {
 public:
  CursesTerminal();
  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  // Takes over the terminal. On failure returns false with a message for the player.
  bool Start(std::string& error);
  // Gives the terminal back; the destructor does it too.
  void Stop();

  void Present(const ScreenBuffer& screen, int cursorColumn, int cursorRow) override;
  int ReadKey() override;
  void Pause(int delayMs) override;
  void Bell() override;
  void DiscardTypeahead() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace munvelak
