#pragma once

#include <termios.h>

#include <string_view>

namespace munvelak {

// The signals the game handles. Those it lives through or ends on are relayed
// through a pipe and acted on in the wait loop, where everything is safe to
// call. A crash is handled at once, in the handler: the terminal gets back the
// bytes prepared for it and the shell's modes, then the signal ends the process.
class SignalRelay {
 public:
  // Installs the handlers, keeping the ones they replace; false when the
  // pipe cannot be made or a handler cannot be installed.
  static bool Install();
  // Puts back the handling that each signal had before Install.
  static void Uninstall();
  // The pipe's reading end: readable when a relayed signal has arrived.
  static int Descriptor();
  // The next relayed signal, or 0 when none is waiting.
  static int Next();

  // What a crash handler sends to the terminal and the modes it restores;
  // both are copied into storage of their own. Armed only while the terminal
  // shows the game.
  static void PrepareCrashRestore(std::string_view bytes, const termios* shellModes);
  static void ArmCrashRestore(bool armed);
};

}  // namespace munvelak
