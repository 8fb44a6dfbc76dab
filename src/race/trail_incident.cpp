/*
 * Draws one trail incident, tells it from row 11 on and applies it to gameState. Minutes go
 * straight into elapsedMinutes, while pace changes go through ChangePace so that they reach the
 * next leg. An incident that ends the race returns kRaceOver, which RunLeg passes on to stop the
 * loop over the legs.
 */
#include "console/active_console.h"
#include "console/page_frame.h"
#include "race/incident_table.h"
#include "race/run_leg.h"
#include "state/game_state.h"
#include "state/random.h"

namespace munvelak {
namespace {

constexpr int kEndingPauseMs = 3000;

void Say(std::string_view text) { ActiveConsole().Write(text); }

// An incident's pace change: on the pace of this leg, which no later time
// reads, and on the trail effect, which the next leg's pace takes up.
void ChangePace(double change) {
  gameState.pace += change;
  gameState.trailEffect += change;
}

// The race ends on the spot: the page stays for a moment, then the winners
// page follows on a reset screen.
LegResult EndRace() {
  ActiveConsole().Delay(kEndingPauseMs);
  ResetScreen();
  // The place is not touched, so it keeps the 0 it had when the race began, and the winners page
  // adds no player's name.
  return LegResult::kRaceOver;
}

LegResult LoseDog() {
  if (gameState.checkpoint < kFirstCheckpointWhereLostDogDies) {
    Say(incident_text::kDogDisqualified);
    gameState.dogs -= 1;
    // The dog is already taken off, so the test sees the team that would have to go on. The pace
    // change is skipped when the race ends here, as no further leg would use it.
    if (gameState.dogs < kFewestDogsToGoOn) {
      WriteAt(2, 12, incident_text::kNotEnoughDogs);
      return EndRace();
    }
    ChangePace(kPaceAfterDogLost);
    return LegResult::kNextLeg;
  }
  Say(incident_text::kDogDied);
  gameState.dogs -= 1;
  ChangePace(kPaceAfterDogLost);
  if (gameState.dogs < kFewestDogsToGoOn) {
    Say(incident_text::kNotEnoughDogsAfterDeath);
    return EndRace();
  }
  return LegResult::kNextLeg;
}

LegResult FallAsleep() {
  Say(incident_text::kFellAsleep);
  const int sleepOutcome = FreshRandom(2);
  ActiveConsole().GoTo(2, 12);
  // The draw alone decides whether the sleep has consequences; if it does, the team's size decides
  // between a delay and the end of the race.
  if (sleepOutcome == 1) {
    Say(incident_text::kNoProblems);
  } else if (gameState.dogs >= kDogsForSlightInjury) {
    Say(incident_text::kSlightlyInjured);
    gameState.elapsedMinutes += kSlightInjuryMinutes;
    ChangePace(kPaceAfterSlightInjury);
  } else {
    Say(incident_text::kSeriouslyInjured);
    return EndRace();
  }
  return LegResult::kNextLeg;
}

}  // namespace

LegResult RunIncident(std::int16_t nextStopMiles) {
  const int incident = FreshRandom(kIncidentDraws);
  ActiveConsole().GoTo(2, 11);
  switch (kIncidentTable[static_cast<std::size_t>(incident)]) {
    case Incident::kBlizzard:
      Say(incident_text::kBlizzard);
      gameState.elapsedMinutes += kBlizzardBaseMinutes + FreshRandom(kBlizzardExtraMinutes);
      break;
    case Incident::kDogLost:
      return LoseDog();
    case Incident::kMooseOrDriver:
      // These are the miles of the checkpoint just reached, stored during the arrival, not a point
      // along the coming leg.
      Say(gameState.milesTravelled < kMilesFromWhichDriverNeedsHelp ? incident_text::kMoose
                                                                    : incident_text::kOtherDriver);
      gameState.elapsedMinutes += kMooseOrDriverMinutes;
      break;
    case Incident::kGoodConditions:
      Say(incident_text::kGoodConditions);
      ChangePace(kPaceAfterGoodConditions);
      // The time saved is drawn from a range that grows with the coming leg: 20 miles ahead give a
      // range of 40, 90 miles one of 180. The distance is above zero here because RunLeg calls no
      // incident at Nome, the one row with 0 miles to go.
      gameState.elapsedMinutes -= FreshRandom(2 * nextStopMiles);
      break;
    case Incident::kFellAsleep:
      return FallAsleep();
    case Incident::kOffTrail:
      Say(incident_text::kOffTrail);
      gameState.elapsedMinutes += FreshRandom(kOffTrailMinutes);
      break;
    case Incident::kSeverelyCold:
      Say(incident_text::kSeverelyCold);
      gameState.elapsedMinutes += kSevereColdMinutes;
      break;
    case Incident::kDogInjuredOk:
      Say(incident_text::kDogInjuredOk);
      ChangePace(kPaceAfterDogInjuredOk);
      break;
  }
  return LegResult::kNextLeg;
}

}  // namespace munvelak
