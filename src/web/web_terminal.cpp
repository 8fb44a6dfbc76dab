#include "web/web_terminal.h"

#include <cstdint>

namespace munvelak {

// The page's side of the terminal. The three that wait suspend the game
// through Asyncify and are listed in ASYNCIFY_IMPORTS (CMakeLists.txt).
extern "C" {
void munvelak_present(const std::uint8_t* cells, int cursorColumn, int cursorRow);
int munvelak_read_key();
void munvelak_pause(int delayMs);
void munvelak_offer_new_game();
void munvelak_bell();
void munvelak_discard_typeahead();
}

// The page reads the cells straight out of the module's memory as pairs of
// code and attribute, row by row.
static_assert(sizeof(Cell) == 2, "the page reads cells as two bytes each");

void WebTerminal::Present(const ScreenBuffer& screen, int cursorColumn, int cursorRow) {
  const Cell& first = screen.At(1, 1);
  munvelak_present(&first.code, cursorColumn, cursorRow);
}

int WebTerminal::ReadKey() { return munvelak_read_key(); }

void WebTerminal::Pause(int delayMs) {
  // As in the terminal, a pause of no time returns at once, without a timer.
  if (delayMs <= 0) return;
  munvelak_pause(delayMs);
}

void WebTerminal::Bell() { munvelak_bell(); }

void WebTerminal::DiscardTypeahead() { munvelak_discard_typeahead(); }

void WebTerminal::OfferNewGame() { munvelak_offer_new_game(); }

}  // namespace munvelak
