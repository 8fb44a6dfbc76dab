/*
 * Owns the single state object and the helpers that store bounded text, clear a race and derive a
 * pace.
 */
#include "state/game_state.h"

namespace munvelak {

GameState gameState;

void AssignBounded(std::string& field, std::string_view text, std::size_t maxLength) {
  field.assign(text.substr(0, maxLength));
}

void ResetRace() {
  gameState.checkpoint = 0;
  gameState.days = 0;
  gameState.hours = 0;
  gameState.minutes = 0;
  gameState.breakTaken = 0;
  gameState.place = 0;
  gameState.kitLoad = 0;
  gameState.trailEffect = 0;
}

// More dogs lower the factor: 27 dogs give 1 / (0.9 + 1.1) * 1.4 = 0.7.
double PaceForDogs(double dogs) { return 1.0 / (dogs / 30.0 + 1.1) * 1.4; }

}  // namespace munvelak
