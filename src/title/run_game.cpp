#include "title/run_game.h"

#include "finish/show_winners.h"
#include "outfit/outfit.h"
#include "title/title_screen.h"

namespace munvelak {

// Each race returns here before the next one starts, so any number of races
// run one after another without the call stack growing.
void RunGame() {
  TitleScreen();
  do {
    Outfit();
  } while (ShowWinners() == ReplayChoice::kPlayAgain);
}

}  // namespace munvelak
