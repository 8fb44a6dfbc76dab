// The game in a web page: the same run as the terminal program's, again and
// again, for as long as the page is open.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <optional>

#include "console/cp437.h"
#include "state/clock.h"
#include "title/play_game.h"
#include "web/browser_clock.h"
#include "web/web_terminal.h"

// The code page 437 code of a typed character, or -1 where the code page has
// none: the page maps keys with the same table as the terminal's key decoder.
extern "C" EMSCRIPTEN_KEEPALIVE int munvelak_character_code(std::uint32_t character) {
  const std::optional<std::uint8_t> code = munvelak::UnicodeToCp437(character);
  return code ? *code : -1;
}

// The Unicode character shown for a code page 437 code: the page draws the
// cells with the terminal's own table.
extern "C" EMSCRIPTEN_KEEPALIVE std::uint32_t munvelak_cp437_unicode(int code) {
  return munvelak::kCp437ToUnicode[static_cast<std::size_t>(code & 0xFF)];
}

int main() {
  munvelak::BrowserClock clock;
  munvelak::SetActiveClock(&clock);
  munvelak::WebTerminal terminal;
  // The game state is kept from one run to the next, as within a run: the
  // title pages reset the race, and the player's name stays.
  for (;;) {
    munvelak::PlayOnTerminal(terminal, [&terminal](munvelak::Console& console) {
      // The run ends on the cleared black screen; show it before the offer.
      console.Present();
      terminal.OfferNewGame();
    });
  }
}
