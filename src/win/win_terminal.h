#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "console/device_terminal.h"
#include "win/cell_frame.h"
#include "win/console_session.h"

namespace munvelak {

// The Windows console as the game's terminal, through its cell interface:
// the console's cells hold the PC's character and attribute bytes, so a page
// goes out as rows 1 to 24 in one write, and its key events carry the PC's
// scan codes. Waits block on the console's input handle with the time left,
// so a pause or a question uses no CPU. A console whose input can no longer
// be read has gone away: the game ends as on a terminal that hangs up.
class WinTerminal final : public DeviceTerminal {
 public:
  explicit WinTerminal(ConsoleCalls& calls = SystemConsoleCalls()) : session_(calls) {}
  ~WinTerminal() override { Stop(); }
  WinTerminal(const WinTerminal&) = delete;
  WinTerminal& operator=(const WinTerminal&) = delete;

  // Takes over the console. On failure returns false with a message for the player.
  bool Start(std::string& error) override { return session_.Open(error); }
  // Gives the console back as it was; the destructor does it too.
  void Stop() { session_.Close(); }
  // The same at the game's end: the player's buffer comes back, not the last page.
  void Stop(const ScreenBuffer&, int, int) override { Stop(); }

  void Present(const ScreenBuffer& screen, int cursorColumn, int cursorRow) override;
  int ReadKey() override;
  void Pause(int delayMs) override;
  void Bell() override;
  void DiscardTypeahead() override;

 private:
  // Shows the last presented screen, or the notice when the window is too
  // small; writes nothing when the window already shows it.
  void Draw();
  // After a change of the console's size: the buffer fitted to the window
  // again and everything drawn anew, since the console may have cut or
  // moved what it showed.
  void Redraw();
  // Moves the console's input events into the key queue, up to its bound.
  void ReadInput();
  // Waits until input arrives or timeoutMs pass (INFINITE: input alone).
  void WaitForInput(DWORD timeoutMs);

  ConsoleSession session_;
  std::deque<std::uint8_t> keys_;
  ScreenBuffer screen_;
  int cursorColumn_ = 1;
  int cursorRow_ = 1;
  bool haveScreen_ = false;

  // What the window shows now.
  enum class Shown { kNothing, kPage, kNotice };
  Shown shown_ = Shown::kNothing;
  ScreenBuffer shownScreen_;
  SMALL_RECT shownWindow_{};
  COORD shownCursor_{-1, -1};
  PageCells cells_{};
};

}  // namespace munvelak
