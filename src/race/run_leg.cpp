/*
 * Runs one leg on a fresh page: arrival, then choice and incident, which Nome skips.
 */
#include "race/run_leg.h"

#include "console/active_console.h"
#include "console/page_frame.h"
#include "finish/finish_race.h"
#include "race/trail_table.h"
#include "state/game_state.h"

namespace munvelak {
namespace {

constexpr int kLegPauseMs = 3000;

}  // namespace

LegResult RunLeg() {
  ResetScreen();
  DrawFrame();
  ++gameState.checkpoint;
  // Nome is checkpoint 26 and has its own arrival page; the following call counts to 27 and must
  // stop here, as the trail table has no such row.
  if (gameState.checkpoint > kFinishCheckpoint) {
    FinishRace();
    return LegResult::kRaceOver;
  }
  const std::int16_t nextStopMiles = ArriveAtCheckpoint();
  if (gameState.checkpoint < kFinishCheckpoint) {
    ChooseAtCheckpoint();
    if (RunIncident(nextStopMiles) == LegResult::kRaceOver) return LegResult::kRaceOver;
  }
  ActiveConsole().Delay(kLegPauseMs);
  return LegResult::kNextLeg;
}

}  // namespace munvelak
