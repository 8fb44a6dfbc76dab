#pragma once

#include <cstdint>

namespace munvelak {

enum class LegResult {
  kNextLeg,   // the race goes on with another leg
  kRaceOver,  // the race was finished or ended; the winners page comes next
};

// Runs one leg of the race: the arrival at the next checkpoint, the weather
// and the musher's choice, and a trail incident.
LegResult RunLeg();

// The arrival: the page, the trail row, the forced break and the status lines.
// Returns the miles to the next stop.
std::int16_t ArriveAtCheckpoint();

// The weather and the menu; the choice's minutes are added to the time.
void ChooseAtCheckpoint();

// Draws and carries out one incident. Returns kRaceOver when it ended the race.
LegResult RunIncident(std::int16_t nextStopMiles);

// Splits elapsedMinutes into days, hours and minutes.
void BreakDownElapsedTime();

}  // namespace munvelak
