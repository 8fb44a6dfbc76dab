#include "win/console_session.h"

#include <atomic>

namespace munvelak {
namespace {

// Exit codes as a shell gives them for the signals these stand for: SIGINT
// for Ctrl+C and Ctrl+Break, SIGHUP for a window closed under the game.
constexpr UINT kInterruptedExitCode = 130;
constexpr UINT kHungUpExitCode = 129;

// Keys without line editing or echo, Ctrl+C as a control event rather than a
// key, window size changes as events; no mouse, and no quick edit, whose
// selection would stop the game's writes until the player pressed a key.
constexpr DWORD kGameInputMode =
    ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS;

// The session a control event gives back; a handler has no other way to it.
std::atomic<ConsoleSession*> handledSession{nullptr};

HANDLE OpenConsoleFile(const wchar_t* name) {
  return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     nullptr, OPEN_EXISTING, 0, nullptr);
}

void CloseIfOpen(HANDLE& handle) {
  if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  handle = INVALID_HANDLE_VALUE;
}

}  // namespace

ConsoleSession::~ConsoleSession() {
  Close();
  if (lockMade_) DeleteCriticalSection(&lock_);
}

bool ConsoleSession::Open(std::string& error) {
  if (!lockMade_) {
    InitializeCriticalSection(&lock_);
    lockMade_ = true;
  }
  input_ = OpenConsoleFile(L"CONIN$");
  playerBuffer_ = OpenConsoleFile(L"CONOUT$");
  if (input_ == INVALID_HANDLE_VALUE || playerBuffer_ == INVALID_HANDLE_VALUE ||
      GetConsoleMode(input_, &playerInputMode_) == 0) {
    CloseIfOpen(input_);
    CloseIfOpen(playerBuffer_);
    error = "there is no console to play in; start the game from a console window";
    return false;
  }
  buffer_ =
      CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
  if (buffer_ == INVALID_HANDLE_VALUE) {
    CloseIfOpen(input_);
    CloseIfOpen(playerBuffer_);
    error = "cannot make a screen buffer in this console";
    return false;
  }
  // The game's buffer is as large as the window, so that the window shows
  // all of it, with no scroll bars.
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (GetConsoleScreenBufferInfo(playerBuffer_, &info) != 0) {
    const COORD size = {static_cast<SHORT>(info.srWindow.Right - info.srWindow.Left + 1),
                        static_cast<SHORT>(info.srWindow.Bottom - info.srWindow.Top + 1)};
    SetConsoleScreenBufferSize(buffer_, size);
  }
  SetConsoleActiveScreenBuffer(buffer_);
  SetConsoleMode(input_, kGameInputMode);
  open_ = true;
  handledSession = this;
  SetConsoleCtrlHandler(OnControlEvent, TRUE);
  return true;
}

void ConsoleSession::Restore() {
  if (!open_) return;
  open_ = false;
  SetConsoleMode(input_, playerInputMode_);
  SetConsoleActiveScreenBuffer(playerBuffer_);
}

void ConsoleSession::Close() {
  if (!open_) return;
  Lock();
  Restore();
  Unlock();
  SetConsoleCtrlHandler(OnControlEvent, FALSE);
  handledSession = nullptr;
  CloseIfOpen(buffer_);
  CloseIfOpen(playerBuffer_);
  CloseIfOpen(input_);
}

SMALL_RECT ConsoleSession::Window() const {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (GetConsoleScreenBufferInfo(buffer_, &info) == 0) return {0, 0, 79, 24};
  return info.srWindow;
}

BOOL WINAPI ConsoleSession::OnControlEvent(DWORD event) {
  UINT exitCode = 0;
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      exitCode = kInterruptedExitCode;
      break;
    case CTRL_CLOSE_EVENT:
      exitCode = kHungUpExitCode;
      break;
    default:
      // Log-off and shut-down: the system ends the program as it ends the console.
      return FALSE;
  }
  // Runs on a thread of its own: once it holds the lock, no write is under way.
  if (ConsoleSession* session = handledSession.load()) {
    session->Lock();
    session->Restore();
  }
  ExitProcess(exitCode);
}

}  // namespace munvelak
