#pragma once

#include <memory>
#include <string>

#include "console/device_terminal.h"

namespace munvelak {

// The real terminal, driven from its terminfo entry. It shows the console's
// screen at the top left of the terminal, reads keys from standard input
// itself (so that any byte sequence decodes to keys and nothing else), and
// gives the terminal back as it found it on every way out: the normal end,
// Ctrl+C, SIGTERM, SIGHUP, Ctrl+Z (restored while stopped) and a crash.
class TtyTerminal final : public DeviceTerminal {
 public:
  TtyTerminal();
  ~TtyTerminal() override;
  TtyTerminal(const TtyTerminal&) = delete;
  TtyTerminal& operator=(const TtyTerminal&) = delete;

  // Takes over the terminal. On failure returns false with a message for the player.
  bool Start(std::string& error) override;
  // Gives the terminal back; the destructor does it too.
  void Stop();
  // Gives the terminal back at the program's end. A terminal without an
  // alternate screen is left showing `lastScreen`, the program's last page,
  // with the cursor at (cursorColumn, cursorRow); in the same write.
  void Stop(const ScreenBuffer& lastScreen, int cursorColumn, int cursorRow) override;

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
