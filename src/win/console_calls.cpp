/*
 * Passes each call straight on to Windows and adds no checks of its own, so a caller can ask
 * GetLastError for the reason right after a failure. The object holds no state: handles come in as
 * arguments and stay the caller's to close. SystemConsoleCalls hands out the one shared instance.
 */
#include "win/console_calls.h"

namespace munvelak {
namespace {

class SystemCalls final : public ConsoleCalls {
 public:
  // A failed open gives INVALID_HANDLE_VALUE, not null.
  HANDLE OpenConsoleFile(const wchar_t* name) override {
    return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       nullptr, OPEN_EXISTING, 0, nullptr);
  }
  BOOL CloseConsoleHandle(HANDLE handle) override { return CloseHandle(handle); }
  HANDLE CreateScreenBuffer() override {
    return CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                     CONSOLE_TEXTMODE_BUFFER, nullptr);
  }
  BOOL GetMode(HANDLE input, DWORD* mode) override { return GetConsoleMode(input, mode); }
  BOOL SetMode(HANDLE input, DWORD mode) override { return SetConsoleMode(input, mode); }
  BOOL GetBufferInfo(HANDLE buffer, CONSOLE_SCREEN_BUFFER_INFO* info) override {
    return GetConsoleScreenBufferInfo(buffer, info);
  }
  BOOL SetBufferSize(HANDLE buffer, COORD size) override {
    return SetConsoleScreenBufferSize(buffer, size);
  }
  // TRUE makes the rectangle absolute; with FALSE its numbers would be offsets from the present
  // window edges. Right and bottom are inclusive, so 80 by 25 cells are {0, 0, 79, 24}.
  BOOL SetWindow(HANDLE buffer, const SMALL_RECT& window) override {
    return SetConsoleWindowInfo(buffer, TRUE, &window);
  }
  BOOL SetActiveBuffer(HANDLE buffer) override { return SetConsoleActiveScreenBuffer(buffer); }
  BOOL SetControlHandler(PHANDLER_ROUTINE handler, BOOL add) override {
    return SetConsoleCtrlHandler(handler, add);
  }
  // The source starts at the array's first cell, and `size` must be the array's own width and
  // height. Windows overwrites `target` with the rectangle it really wrote.
  BOOL WriteCells(HANDLE buffer, const CHAR_INFO* cells, COORD size, SMALL_RECT* target) override {
    return WriteConsoleOutputW(buffer, cells, size, {0, 0}, target);
  }
  BOOL SetCursorPosition(HANDLE buffer, COORD position) override {
    return SetConsoleCursorPosition(buffer, position);
  }
  BOOL SetCursorInfo(HANDLE buffer, const CONSOLE_CURSOR_INFO& cursor) override {
    return SetConsoleCursorInfo(buffer, &cursor);
  }
  BOOL WriteText(HANDLE buffer, const wchar_t* text, DWORD length) override {
    DWORD written = 0;
    return WriteConsoleW(buffer, text, length, &written, nullptr);
  }
  // Waiting takes nothing out of the queue: the handle stays signalled while unread events remain.
  DWORD WaitForInput(HANDLE input, DWORD timeoutMs) override {
    return WaitForSingleObject(input, timeoutMs);
  }
  BOOL CountInputEvents(HANDLE input, DWORD* events) override {
    return GetNumberOfConsoleInputEvents(input, events);
  }
  // Blocks until there is at least one record.
  BOOL ReadInput(HANDLE input, INPUT_RECORD* records, DWORD length, DWORD* read) override {
    return ReadConsoleInputW(input, records, length, read);
  }
  BOOL FlushInput(HANDLE input) override { return FlushConsoleInputBuffer(input); }
  [[noreturn]] void EndProgram(UINT exitCode) override { ExitProcess(exitCode); }
};

}  // namespace

// Built on the first call and kept until the program ends, so callers may hold on to the
// reference.
ConsoleCalls& SystemConsoleCalls() {
  static SystemCalls calls;
  return calls;
}

}  // namespace munvelak
