#pragma once

#include "console/terminal.h"

namespace munvelak {

// The web page as the game's terminal. Every call goes to the page's script
// (terminal_imports.js): a key read and a pause suspend the game until a
// keydown or one timer resumes it, so nothing runs while the game waits.
class WebTerminal final : public Terminal {
 public:
  void Present(const ScreenBuffer& screen, int cursorColumn, int cursorRow) override;
  int ReadKey() override;
  void Pause(int delayMs) override;
  void Bell() override;
  void DiscardTypeahead() override;

  // Waits until the player asks for a new game after the last one ended.
  void OfferNewGame();
};

}  // namespace munvelak
