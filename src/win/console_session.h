#pragma once

#include <windows.h>

#include <string>

#include "win/console_calls.h"

namespace munvelak {

// The program's hold on the console it runs in. It opens the console itself
// (CONIN$ and CONOUT$: under a pseudo console the standard handles may be
// pipes), draws into a screen buffer of its own and gives the console back as
// it found it: the player's buffer active again with its text, cursor and
// input modes untouched. The give-back runs at the normal end, on Ctrl+C or
// Ctrl+Break (exit code 130), when the window is closed and when the console
// goes away under the game (both 129, as for a terminal that hangs up).
class ConsoleSession {
 public:
  explicit ConsoleSession(ConsoleCalls& calls = SystemConsoleCalls()) : calls_(calls) {}
  ~ConsoleSession() { Close(); }
  ConsoleSession(const ConsoleSession&) = delete;
  ConsoleSession& operator=(const ConsoleSession&) = delete;

  // Takes over the console. On failure returns false with a message for the
  // player, and the console is as it was.
  bool Open(std::string& error);
  // Gives the console back; more calls do nothing.
  void Close();
  // Gives the console back and ends the program as a hang-up does.
  [[noreturn]] void HangUp();

  ConsoleCalls& Calls() const { return calls_; }
  HANDLE Input() const { return input_; }
  HANDLE Output() const { return buffer_; }
  // The part of the game's buffer that the window shows.
  SMALL_RECT Window() const;
  // Makes the game's buffer as large as the window again, with the window at
  // its top left: a console resized by the player may have left it larger
  // (scroll bars) or scrolled.
  void FitBufferToWindow();

  // Held around every write, so that a Ctrl+C handled on its own thread
  // never gives the console back in the middle of one. One lock for the
  // program's whole life, never destroyed: a handler that runs while the
  // session ends cannot meet a lock that is gone.
  class WriteGuard {
   public:
    WriteGuard();
    ~WriteGuard();
    WriteGuard(const WriteGuard&) = delete;
    WriteGuard& operator=(const WriteGuard&) = delete;
  };

 private:
  static BOOL WINAPI OnControlEvent(DWORD event);
  // What went wrong at the start: the console given back, the message made.
  bool Refuse(const char* what, std::string& error);
  // The player's input modes and buffer again; call under the write lock.
  void Restore();
  void CloseHandles();

  ConsoleCalls& calls_;
  HANDLE input_ = INVALID_HANDLE_VALUE;
  HANDLE playerBuffer_ = INVALID_HANDLE_VALUE;
  HANDLE buffer_ = INVALID_HANDLE_VALUE;
  DWORD playerInputMode_ = 0;
  // The console may have been changed: it is to be given back.
  bool taken_ = false;
  bool handlerInstalled_ = false;
};

}  // namespace munvelak
