/*
 * Draws the game's pages into the console window and turns the console's key events into a queue
 * of key codes. Present stores the screen and calls Draw, which compares it with the record of
 * what the window shows and writes where they differ. ReadKey and Pause both wait through
 * WaitForInput, which fills the queue in ReadInput, so a key pressed during a pause is kept for
 * the next read. A change of size arrives as an input event too, so the page is redrawn from
 * inside such a wait.
 */
#include "win/win_terminal.h"

#include <algorithm>
#include <array>
#include <vector>

#include "console/key_queue_bound.h"
#include "console/window_fit.h"
#include "win/key_event.h"

namespace munvelak {
namespace {

// Input events taken from the console at once.
constexpr DWORD kEventsPerRead = 128;
// The console's usual cursor, an underline of a quarter of the cell.
constexpr DWORD kCursorSizePercent = 25;

bool SameRect(const SMALL_RECT& a, const SMALL_RECT& b) {
  return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}

void ShowCursor(ConsoleCalls& calls, HANDLE output, bool visible) {
  const CONSOLE_CURSOR_INFO cursor = {kCursorSizePercent, visible ? TRUE : FALSE};
  calls.SetCursorInfo(output, cursor);
}

}  // namespace

void WinTerminal::Present(const ScreenBuffer& screen, int cursorColumn, int cursorRow) {
  screen_ = screen;
  cursorColumn_ = cursorColumn;
  cursorRow_ = cursorRow;
  haveScreen_ = true;
  Draw();
}

void WinTerminal::Draw() {
  if (!haveScreen_) return;
  ConsoleCalls& calls = session_.Calls();
  const HANDLE output = session_.Output();
  const SMALL_RECT window = session_.Window();
  const int columns = window.Right - window.Left + 1;
  const int rows = window.Bottom - window.Top + 1;
  const ConsoleSession::WriteGuard guard;
  // What a write that fails would have shown is not recorded: the next
  // update writes it again.
  if (WindowFits(columns, rows)) {
    // The window counts too: cells are addressed in the buffer, so a window that has moved needs
    // the page written again at its new place.
    const bool unchanged =
        shown_ == Shown::kPage && SameRect(window, shownWindow_) && screen_ == shownScreen_;
    if (!unchanged) {
      FillPageCells(screen_, cells_);
      SMALL_RECT target = {window.Left, window.Top,
                           static_cast<SHORT>(window.Left + kScreenColumns - 1),
                           static_cast<SHORT>(window.Top + kPageRows - 1)};
      if (calls.WriteCells(output, cells_.data(), {kScreenColumns, kPageRows}, &target) == 0) {
        shown_ = Shown::kNothing;
        return;
      }
      // The notice hides the cursor, so a page that follows it has to show it again.
      if (shown_ != Shown::kPage) ShowCursor(calls, output, true);
      shown_ = Shown::kPage;
      shownScreen_ = screen_;
      shownWindow_ = window;
    }
    // The game's columns and rows count from 1 and the buffer's from 0: column 1 in a window whose
    // Left is 0 gives X 0.
    const COORD cursor = {static_cast<SHORT>(window.Left + cursorColumn_ - 1),
                          static_cast<SHORT>(window.Top + cursorRow_ - 1)};
    if (cursor.X != shownCursor_.X || cursor.Y != shownCursor_.Y) {
      // A failed move leaves -1, -1, which no page cell matches, so the next Draw tries again.
      shownCursor_ = calls.SetCursorPosition(output, cursor) != 0 ? cursor : COORD{-1, -1};
    }
  } else if (shown_ != Shown::kNotice || !SameRect(window, shownWindow_)) {
    // The game carries on unseen; the page comes back once the window fits.
    const std::vector<CHAR_INFO> cells = NoticeCells(columns, rows);
    SMALL_RECT target = window;
    if (calls.WriteCells(output, cells.data(),
                         {static_cast<SHORT>(columns), static_cast<SHORT>(rows)}, &target) == 0) {
      shown_ = Shown::kNothing;
      return;
    }
    ShowCursor(calls, output, false);
    shown_ = Shown::kNotice;
    shownWindow_ = window;
    shownCursor_ = {-1, -1};
  }
}

void WinTerminal::Redraw() {
  session_.FitBufferToWindow();
  shown_ = Shown::kNothing;
  shownCursor_ = {-1, -1};
  Draw();
}

void WinTerminal::ReadInput() {
  ConsoleCalls& calls = session_.Calls();
  std::array<INPUT_RECORD, kEventsPerRead> records{};
  bool resized = false;
  DWORD waiting = 0;
  while (keys_.size() < kMostQueuedKeys) {
    // The console gone, or its handle closed: no input will come again.
    if (calls.CountInputEvents(session_.Input(), &waiting) == 0) session_.HangUp();
    if (waiting == 0) break;
    DWORD read = 0;
    if (calls.ReadInput(session_.Input(), records.data(), std::min(waiting, kEventsPerRead),
                        &read) == 0) {
      session_.HangUp();
    }
    for (DWORD i = 0; i < read; ++i) {
      const INPUT_RECORD& record = records[i];
      // Just noted here: a burst of size events costs one redraw, after the loop.
      if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) resized = true;
      if (record.EventType != KEY_EVENT) continue;
      const PcKeyCodes key = TranslateKeyEvent(record.Event.KeyEvent);
      const int repeats = std::max<int>(record.Event.KeyEvent.wRepeatCount, 1);
      for (int repeat = 0; repeat < repeats && key.count > 0; ++repeat) {
        // Both codes of a key go in together, once per repeat: Up with a repeat count of 2 queues
        // 0, 72, 0, 72.
        keys_.insert(keys_.end(), key.codes.begin(), key.codes.begin() + key.count);
      }
    }
  }
  if (resized) Redraw();
}

void WinTerminal::WaitForInput(DWORD timeoutMs) {
  const DWORD result = session_.Calls().WaitForInput(session_.Input(), timeoutMs);
  if (result == WAIT_OBJECT_0) {
    ReadInput();
  } else if (result != WAIT_TIMEOUT) {
    session_.HangUp();
  }
}

// A key release or a change of size ends a wait without a key, hence the loop. A key without a
// character takes two calls, 0 first and then its scan code.
int WinTerminal::ReadKey() {
  while (keys_.empty()) WaitForInput(INFINITE);
  const int code = keys_.front();
  keys_.pop_front();
  return code;
}

void WinTerminal::Pause(int delayMs) {
  if (delayMs <= 0) return;
  // The end is fixed before waiting, since input ends a wait early: in a pause of 3000 ms with a
  // key after 1000, the next wait gets 2000.
  const ULONGLONG endMs = GetTickCount64() + static_cast<ULONGLONG>(delayMs);
  for (ULONGLONG now = GetTickCount64(); now < endMs; now = GetTickCount64()) {
    const auto leftMs = static_cast<DWORD>(endMs - now);
    // Past the bound the keys wait in the console's own buffer.
    if (keys_.size() < kMostQueuedKeys) {
      WaitForInput(leftMs);
    } else {
      // With the queue full ReadInput takes nothing, so the input handle would stay signalled and
      // waiting on it would return at once, over and over.
      Sleep(leftMs);
    }
  }
}

void WinTerminal::Bell() {
  // The console rings for a BEL it is given to write, and shows nothing.
  const ConsoleSession::WriteGuard guard;
  session_.Calls().WriteText(session_.Output(), L"\a", 1);
}

void WinTerminal::DiscardTypeahead() {
  keys_.clear();
  session_.Calls().FlushInput(session_.Input());
}

}  // namespace munvelak
