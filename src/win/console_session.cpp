#include "win/console_session.h"

#include <atomic>

namespace munvelak {
namespace {

// Exit codes as a shell gives them for the signals these stand for: SIGINT
// for Ctrl+C and Ctrl+Break, SIGHUP for a window closed under the game or a
// console gone.
constexpr UINT kInterruptedExitCode = 130;
constexpr UINT kHungUpExitCode = 129;

// Keys without line editing or echo, Ctrl+C as a control event rather than a
// key, window size changes as events; no mouse, and no quick edit, whose
// selection would stop the game's writes until the player pressed a key.
constexpr DWORD kGameInputMode =
    ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS;

SRWLOCK writeLock = SRWLOCK_INIT;

// The session a control event gives back; a handler has no other way to it.
// Set and cleared under the write lock.
std::atomic<ConsoleSession*> handledSession{nullptr};

bool Valid(HANDLE handle) { return handle != INVALID_HANDLE_VALUE && handle != nullptr; }

// The size of the part of a buffer that the window shows.
COORD WindowSize(const CONSOLE_SCREEN_BUFFER_INFO& info) {
  return {static_cast<SHORT>(info.srWindow.Right - info.srWindow.Left + 1),
          static_cast<SHORT>(info.srWindow.Bottom - info.srWindow.Top + 1)};
}

}  // namespace

ConsoleSession::WriteGuard::WriteGuard() { AcquireSRWLockExclusive(&writeLock); }
ConsoleSession::WriteGuard::~WriteGuard() { ReleaseSRWLockExclusive(&writeLock); }

bool ConsoleSession::Open(std::string& error) {
  input_ = calls_.OpenConsoleFile(L"CONIN$");
  playerBuffer_ = calls_.OpenConsoleFile(L"CONOUT$");
  if (!Valid(input_) || !Valid(playerBuffer_) || calls_.GetMode(input_, &playerInputMode_) == 0) {
    CloseHandles();
    error = "there is no console to play in; start the game from a console window";
    return false;
  }
  buffer_ = calls_.CreateScreenBuffer();
  if (!Valid(buffer_)) return Refuse("cannot make a screen buffer in this console", error);
  // The game's buffer is as large as the window, so that the window shows
  // all of it, with no scroll bars.
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (calls_.GetBufferInfo(playerBuffer_, &info) == 0) {
    return Refuse("cannot read the size of the console's window", error);
  }
  if (calls_.SetBufferSize(buffer_, WindowSize(info)) == 0) {
    return Refuse("cannot size the game's screen buffer to the window", error);
  }
  // From here on the console is given back on every way out, a Ctrl+C
  // pressed while the game starts included: the handler is in place before
  // anything of the player's changes.
  {
    const WriteGuard guard;
    taken_ = true;
    handledSession = this;
  }
  if (calls_.SetControlHandler(OnControlEvent, TRUE) == 0) {
    return Refuse("cannot set up Ctrl+C handling", error);
  }
  handlerInstalled_ = true;
  if (calls_.SetMode(input_, kGameInputMode) == 0) {
    return Refuse("cannot set the console's input modes", error);
  }
  if (calls_.SetActiveBuffer(buffer_) == 0) {
    return Refuse("cannot show the game's screen buffer", error);
  }
  return true;
}

bool ConsoleSession::Refuse(const char* what, std::string& error) {
  const DWORD code = GetLastError();
  Close();
  error = std::string(what) + " (Windows error " + std::to_string(code) + ")";
  return false;
}

void ConsoleSession::Restore() {
  if (!taken_) return;
  taken_ = false;
  calls_.SetMode(input_, playerInputMode_);
  calls_.SetActiveBuffer(playerBuffer_);
}

void ConsoleSession::CloseHandles() {
  for (HANDLE* handle : {&buffer_, &playerBuffer_, &input_}) {
    if (Valid(*handle)) calls_.CloseConsoleHandle(*handle);
    *handle = INVALID_HANDLE_VALUE;
  }
}

void ConsoleSession::Close() {
  {
    const WriteGuard guard;
    Restore();
    if (handledSession.load() == this) handledSession = nullptr;
  }
  if (handlerInstalled_) {
    calls_.SetControlHandler(OnControlEvent, FALSE);
    handlerInstalled_ = false;
  }
  CloseHandles();
}

void ConsoleSession::HangUp() {
  Close();
  calls_.EndProgram(kHungUpExitCode);
  // Not reached: the compiler is not told that an override never returns.
  ExitProcess(kHungUpExitCode);
}

SMALL_RECT ConsoleSession::Window() const {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (calls_.GetBufferInfo(buffer_, &info) == 0) return {0, 0, 79, 24};
  return info.srWindow;
}

void ConsoleSession::FitBufferToWindow() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (calls_.GetBufferInfo(buffer_, &info) == 0) return;
  const COORD size = WindowSize(info);
  if (info.dwSize.X == size.X && info.dwSize.Y == size.Y) return;
  // The window first, so that it lies inside the smaller buffer.
  const WriteGuard guard;
  calls_.SetWindow(buffer_, {0, 0, static_cast<SHORT>(size.X - 1), static_cast<SHORT>(size.Y - 1)});
  calls_.SetBufferSize(buffer_, size);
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
  // Runs on a thread of its own: once it holds the lock, no write is under
  // way, and the session is either still open or already given back. The
  // program ends holding it, so nothing is written after the give-back.
  const WriteGuard guard;
  ConsoleSession* session = handledSession.load();
  if (session == nullptr) ExitProcess(exitCode);
  session->Restore();
  session->calls_.EndProgram(exitCode);
  // Not reached: the compiler is not told that an override never returns.
  ExitProcess(exitCode);
}

}  // namespace munvelak
