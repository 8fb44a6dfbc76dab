#pragma once

#include <windows.h>

#include <string>

namespace munvelak {

// The program's hold on the console it runs in. It opens the console itself
// (CONIN$ and CONOUT$: under a pseudo console the standard handles may be
// pipes), draws into a screen buffer of its own and gives the console back as
// it found it: the player's buffer active again with its text, cursor and
// input modes untouched. The give-back runs at the normal end, on Ctrl+C or
// Ctrl+Break (exit code 130) and when the window is closed (129).
class ConsoleSession {
 public:
  ConsoleSession() = default;
  ~ConsoleSession();
  ConsoleSession(const ConsoleSession&) = delete;
  ConsoleSession& operator=(const ConsoleSession&) = delete;

  // Takes over the console. On failure returns false with a message for the player.
  bool Open(std::string& error);
  // Gives the console back; more calls do nothing.
  void Close();

  HANDLE Input() const { return input_; }
  HANDLE Output() const { return buffer_; }
  // The part of the game's buffer that the window shows.
  SMALL_RECT Window() const;

  // Held around every write, so that a Ctrl+C handled on its own thread
  // never gives the console back in the middle of one.
  void Lock() { EnterCriticalSection(&lock_); }
  void Unlock() { LeaveCriticalSection(&lock_); }

 private:
  static BOOL WINAPI OnControlEvent(DWORD event);
  void Restore();

  CRITICAL_SECTION lock_{};
  bool lockMade_ = false;
  HANDLE input_ = INVALID_HANDLE_VALUE;
  HANDLE playerBuffer_ = INVALID_HANDLE_VALUE;
  HANDLE buffer_ = INVALID_HANDLE_VALUE;
  DWORD playerInputMode_ = 0;
  bool open_ = false;
};

}  // namespace munvelak
