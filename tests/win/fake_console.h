#pragma once

#include <windows.h>

#include <algorithm>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "win/console_calls.h"

namespace munvelak {

// A console for the backend's tests: the player's buffer, the game's, the
// input queue and the modes, any call made to fail by its name. A program's
// end, an endless wait and a spin are thrown, for the test to catch.
class FakeConsole final : public ConsoleCalls {
 public:
  struct Ended {
    UINT exitCode;
  };
  // ReadKey waiting for input that will never come.
  struct Stalled {};
  // Waits on and on that all return at once: the game spins on one core.
  struct Spinning {};

  struct Buffer {
    COORD size{80, 25};
    SMALL_RECT window{0, 0, 79, 24};
    std::vector<wchar_t> text = std::vector<wchar_t>(80 * 25, L' ');

    std::string Row(int row) const {  // from 0, ASCII only
      std::string line;
      for (int column = 0; column < size.X; ++column) {
        line += static_cast<char>(text[static_cast<std::size_t>(row * size.X + column)]);
      }
      return line;
    }
    void Resize(COORD newSize) {
      std::vector<wchar_t> kept(static_cast<std::size_t>(newSize.X * newSize.Y), L' ');
      for (int row = 0; row < std::min(size.Y, newSize.Y); ++row) {
        for (int column = 0; column < std::min(size.X, newSize.X); ++column) {
          kept[static_cast<std::size_t>(row * newSize.X + column)] =
              text[static_cast<std::size_t>(row * size.X + column)];
        }
      }
      text = kept;
      size = newSize;
    }
  };

  static constexpr DWORD kPlayerInputMode = 0x1F7;

  std::set<std::string> failing;
  // Cell writes that fail before they work again.
  int failingCellWrites = 0;
  std::vector<std::string> calls;
  Buffer player;
  Buffer game;
  HANDLE active = PlayerBuffer();
  DWORD inputMode = kPlayerInputMode;
  int handlers = 0;
  // The routine the console would call on Ctrl+C, Ctrl+Break or a closed window.
  PHANDLER_ROUTINE handler = nullptr;
  int openHandles = 0;
  std::deque<INPUT_RECORD> input;
  int waits = 0;

  static HANDLE Input() { return Handle(1); }
  static HANDLE PlayerBuffer() { return Handle(2); }
  static HANDLE GameBuffer() { return Handle(3); }

  bool GivenBack() const {
    return active == PlayerBuffer() && inputMode == kPlayerInputMode && handlers == 0 &&
           openHandles == 0;
  }

  // The player drags the window's edge, as the Windows tests' console
  // driver does it: the window takes the size, the buffer its width and
  // keeps its rows where it had more; a size event follows.
  void ResizeWindow(SHORT columns, SHORT rows) {
    game.Resize({columns, std::max(game.size.Y, rows)});
    game.window = {0, 0, static_cast<SHORT>(columns - 1), static_cast<SHORT>(rows - 1)};
    INPUT_RECORD record{};
    record.EventType = WINDOW_BUFFER_SIZE_EVENT;
    record.Event.WindowBufferSizeEvent.dwSize = game.size;
    input.push_back(record);
  }
  void Type(wchar_t character) {
    INPUT_RECORD record{};
    record.EventType = KEY_EVENT;
    record.Event.KeyEvent.bKeyDown = TRUE;
    record.Event.KeyEvent.wRepeatCount = 1;
    record.Event.KeyEvent.uChar.UnicodeChar = character;
    input.push_back(record);
  }

  HANDLE OpenConsoleFile(const wchar_t* name) override {
    if (Fails("OpenConsoleFile")) return INVALID_HANDLE_VALUE;
    ++openHandles;
    return std::wstring(name) == L"CONIN$" ? Input() : PlayerBuffer();
  }
  BOOL CloseConsoleHandle(HANDLE) override {
    --openHandles;
    return TRUE;
  }
  HANDLE CreateScreenBuffer() override {
    if (Fails("CreateScreenBuffer")) return INVALID_HANDLE_VALUE;
    ++openHandles;
    return GameBuffer();
  }
  BOOL GetMode(HANDLE, DWORD* mode) override {
    *mode = inputMode;
    return !Fails("GetMode");
  }
  BOOL SetMode(HANDLE, DWORD mode) override {
    if (Fails("SetMode")) return FALSE;
    inputMode = mode;
    return TRUE;
  }
  BOOL GetBufferInfo(HANDLE handle, CONSOLE_SCREEN_BUFFER_INFO* info) override {
    if (Fails("GetBufferInfo")) return FALSE;
    const Buffer& buffer = Of(handle);
    *info = {};
    info->dwSize = buffer.size;
    info->srWindow = buffer.window;
    return TRUE;
  }
  BOOL SetBufferSize(HANDLE handle, COORD size) override {
    Buffer& buffer = Of(handle);
    // As a real console: never smaller than the window.
    if (Fails("SetBufferSize") || size.X <= buffer.window.Right || size.Y <= buffer.window.Bottom) {
      return FALSE;
    }
    buffer.Resize(size);
    return TRUE;
  }
  BOOL SetWindow(HANDLE handle, const SMALL_RECT& window) override {
    Buffer& buffer = Of(handle);
    if (window.Right >= buffer.size.X || window.Bottom >= buffer.size.Y) return FALSE;
    buffer.window = window;
    return TRUE;
  }
  BOOL SetActiveBuffer(HANDLE handle) override {
    calls.push_back(handle == GameBuffer() ? "show game" : "show player");
    if (Fails("SetActiveBuffer")) return FALSE;
    active = handle;
    return TRUE;
  }
  BOOL SetControlHandler(PHANDLER_ROUTINE routine, BOOL add) override {
    calls.push_back(add ? "add handler" : "remove handler");
    if (add && Fails("SetControlHandler")) return FALSE;
    handlers += add ? 1 : -1;
    handler = add ? routine : nullptr;
    return TRUE;
  }
  BOOL WriteCells(HANDLE handle, const CHAR_INFO* cells, COORD size, SMALL_RECT* target) override {
    if (failingCellWrites > 0) {
      --failingCellWrites;
      return FALSE;
    }
    Buffer& buffer = Of(handle);
    for (int row = 0; row < size.Y && target->Top + row < buffer.size.Y; ++row) {
      for (int column = 0; column < size.X && target->Left + column < buffer.size.X; ++column) {
        buffer.text[static_cast<std::size_t>((target->Top + row) * buffer.size.X + target->Left +
                                             column)] =
            cells[row * size.X + column].Char.UnicodeChar;
      }
    }
    return TRUE;
  }
  BOOL SetCursorPosition(HANDLE, COORD) override { return TRUE; }
  BOOL SetCursorInfo(HANDLE, const CONSOLE_CURSOR_INFO&) override { return TRUE; }
  BOOL WriteText(HANDLE, const wchar_t*, DWORD) override { return TRUE; }
  DWORD WaitForInput(HANDLE, DWORD timeoutMs) override {
    if (++waits > 1000) throw Spinning{};
    if (Fails("WaitForInput")) return WAIT_FAILED;
    // A console gone away leaves its handle signalled.
    if (!input.empty() || Fails("CountInputEvents") || Fails("ReadInput")) return WAIT_OBJECT_0;
    if (timeoutMs == INFINITE) throw Stalled{};
    return WAIT_TIMEOUT;
  }
  BOOL CountInputEvents(HANDLE, DWORD* events) override {
    *events = static_cast<DWORD>(input.size());
    return !Fails("CountInputEvents");
  }
  BOOL ReadInput(HANDLE, INPUT_RECORD* records, DWORD length, DWORD* read) override {
    *read = 0;
    if (Fails("ReadInput")) return FALSE;
    for (; *read < length && !input.empty(); ++*read) {
      records[*read] = input.front();
      input.pop_front();
    }
    return TRUE;
  }
  BOOL FlushInput(HANDLE) override {
    input.clear();
    return TRUE;
  }
  [[noreturn]] void EndProgram(UINT exitCode) override { throw Ended{exitCode}; }

 private:
  static HANDLE Handle(int value) { return reinterpret_cast<HANDLE>(static_cast<INT_PTR>(value)); }
  bool Fails(const std::string& call) {
    if (!failing.contains(call)) return false;
    SetLastError(ERROR_INVALID_HANDLE);
    return true;
  }
  Buffer& Of(HANDLE handle) { return handle == GameBuffer() ? game : player; }
};

}  // namespace munvelak
