#pragma once

#include <windows.h>

namespace munvelak {

// The few console calls that the backend makes, behind one interface, so
// that the tests can put a console of their own in its place and make any of
// them fail. Each returns what the Windows call of the same job returns.
class ConsoleCalls {
 public:
  virtual ~ConsoleCalls() = default;

  // CreateFileW on CONIN$ or CONOUT$: the console itself, whatever the
  // standard handles are.
  virtual HANDLE OpenConsoleFile(const wchar_t* name) = 0;
  virtual BOOL CloseConsoleHandle(HANDLE handle) = 0;
  virtual HANDLE CreateScreenBuffer() = 0;
  virtual BOOL GetMode(HANDLE input, DWORD* mode) = 0;
  virtual BOOL SetMode(HANDLE input, DWORD mode) = 0;
  virtual BOOL GetBufferInfo(HANDLE buffer, CONSOLE_SCREEN_BUFFER_INFO* info) = 0;
  virtual BOOL SetBufferSize(HANDLE buffer, COORD size) = 0;
  virtual BOOL SetWindow(HANDLE buffer, const SMALL_RECT& window) = 0;
  virtual BOOL SetActiveBuffer(HANDLE buffer) = 0;
  virtual BOOL SetControlHandler(PHANDLER_ROUTINE handler, BOOL add) = 0;

  // WriteConsoleOutputW of `size` cells to `target`.
  virtual BOOL WriteCells(HANDLE buffer, const CHAR_INFO* cells, COORD size,
                          SMALL_RECT* target) = 0;
  virtual BOOL SetCursorPosition(HANDLE buffer, COORD position) = 0;
  virtual BOOL SetCursorInfo(HANDLE buffer, const CONSOLE_CURSOR_INFO& cursor) = 0;
  // WriteConsoleW, for the bell.
  virtual BOOL WriteText(HANDLE buffer, const wchar_t* text, DWORD length) = 0;

  // WaitForSingleObject on the input handle.
  virtual DWORD WaitForInput(HANDLE input, DWORD timeoutMs) = 0;
  virtual BOOL CountInputEvents(HANDLE input, DWORD* events) = 0;
  virtual BOOL ReadInput(HANDLE input, INPUT_RECORD* records, DWORD length, DWORD* read) = 0;
  virtual BOOL FlushInput(HANDLE input) = 0;

  // Ends the program with the exit code (ExitProcess).
  [[noreturn]] virtual void EndProgram(UINT exitCode) = 0;
};

// The real console's calls.
ConsoleCalls& SystemConsoleCalls();

}  // namespace munvelak
