#pragma once

#include <termios.h>

#include <string_view>

namespace munvelak {

// The terminal device as a session: its modes while the game runs and as the
// shell had them, its size, the job's stop, and the writes to it.
class TtySession {
 public:
  // Saves the shell's modes; false when standard input has none (no terminal).
  bool Save();
  // The game's modes: keys one by one without echo or translation, Ctrl+C and
  // Ctrl+\ as signals, Ctrl+S, Ctrl+Q and Ctrl+Z as keys (see the .cpp).
  // False when the terminal refuses them.
  bool EnterGameModes();
  // The shell's modes again, once what was written has gone out. Nothing when
  // they are back already: a job in the background that set them would be
  // stopped by the terminal (SIGTTOU).
  void RestoreShellModes();
  const termios* ShellModes() const { return saved_ ? &shellModes_ : nullptr; }

  // Stops the whole job, as the terminal's own Ctrl+Z would, and returns when
  // it is continued.
  static void StopJob();
  // The window's size; false when the terminal does not say.
  static bool WindowSize(int& columns, int& rows);
  // Writes all the bytes to standard output: one write(), more only when the
  // terminal takes fewer bytes at once. False when the terminal is gone.
  static bool WriteAll(std::string_view bytes);

 private:
  termios shellModes_{};
  bool saved_ = false;
  bool inGameModes_ = false;
};

}  // namespace munvelak
