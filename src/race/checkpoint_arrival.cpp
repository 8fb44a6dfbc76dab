/*
 * Brings the race to the next checkpoint and writes its status page. The order matters: the pace
 * is set first because the leg's minutes are computed from it, and a forced break is added before
 * the time is split, so that the lines shown include it. Minutes added later, by the menu or an
 * incident, appear on the next arrival.
 */
#include <cmath>

#include "console/active_console.h"
#include "console/page_frame.h"
#include "race/run_leg.h"
#include "race/team_header.h"
#include "race/trail_table.h"
#include "state/game_state.h"
#include "state/number_format.h"

namespace munvelak {
namespace {

constexpr double kMinutesPerMile = 12.12;
constexpr double kMinutesPerDay = 1440;
constexpr double kMinutesPerHour = 60;

void ApplyTrailRow(const TrailRow& row) {
  AssignBounded(gameState.checkpointName, row.name, kCheckpointNameLength);
  // Checkpoint 1 is the start, with no leg behind it. The total is cleared here because ResetRace
  // leaves elapsedMinutes from the race before.
  if (gameState.checkpoint == 1) {
    gameState.elapsedMinutes = 0;
  } else {
    // The pace multiplies the minutes per mile, so a larger pace is a slower team: 20 miles take
    // 242.4 minutes at pace 1.
    gameState.elapsedMinutes += row.legMiles * gameState.pace * kMinutesPerMile;
  }
  gameState.milesTravelled = row.milesTravelled;
}

void WriteStatusLines(std::int16_t nextStopMiles) {
  Console& console = ActiveConsole();
  WriteAt(2, 5, "You have just reached check point ");
  WriteAt(36, 5, FormatInteger(gameState.checkpoint, 1));
  WriteAt(39, 5, " in ");
  WriteAt(44, 5, gameState.checkpointName);

  gameState.milesRemaining = static_cast<std::int16_t>(kTrailMiles - gameState.milesTravelled);
  WriteAt(2, 6, "Miles travelled ");
  console.Write(FormatInteger(gameState.milesTravelled, 2));
  console.Write(" with ");
  console.Write(FormatInteger(gameState.milesRemaining, 2));
  console.Write(" miles remaining.  Next stop ");
  console.Write(FormatInteger(nextStopMiles, 1));
  console.Write(" miles.");

  WriteAt(2, 7, "Total time elapsed, ");
  console.Write(FormatReal(gameState.days, 1, 0));
  console.Write(" days, ");
  console.Write(FormatReal(gameState.hours, 1, 0));
  console.Write(" hours, ");
  console.Write(FormatReal(gameState.minutes, 1, 1));
  console.Write(" minutes.");
}

// The dogs set the pace, the kit weighs on it for the whole race, and the last
// leg's incident for this leg only. The additions keep this order: the times
// are shown to a tenth of a minute, and another order can change a rounding.
void SetLegPace() {
  // Starting afresh from the team's size drops what the last incident did to the pace itself; its
  // effect comes back once, through trailEffect.
  gameState.pace = PaceForDogs(gameState.dogs);
  gameState.pace += gameState.kitLoad;
  gameState.pace += gameState.trailEffect;
  gameState.trailEffect = 0;
}

}  // namespace

void BreakDownElapsedTime() {
  const double elapsed = gameState.elapsedMinutes;
  gameState.days = std::trunc(elapsed / kMinutesPerDay);
  gameState.hours = std::trunc((std::trunc(elapsed) - std::trunc(gameState.days * kMinutesPerDay)) /
                               kMinutesPerHour);
  gameState.minutes = elapsed - (std::trunc(gameState.days) * kMinutesPerDay +
                                 std::trunc(gameState.hours) * kMinutesPerHour);
}

std::int16_t ArriveAtCheckpoint() {
  WriteTeamHeader();
  SetLegPace();
  const TrailRow& row = TrailRowFor(gameState.checkpoint);
  ApplyTrailRow(row);
  if (gameState.checkpoint == kForcedBreakCheckpoint && gameState.breakTaken == 0) {
    gameState.breakTaken = 1;
    WriteAt(2, 15, "You have to take your 24 hour break here.");
    gameState.elapsedMinutes += kBreakMinutes;
  }
  BreakDownElapsedTime();
  WriteStatusLines(row.nextStopMiles);
  ActiveConsole().GoTo(2, 9);
  return row.nextStopMiles;
}

}  // namespace munvelak
