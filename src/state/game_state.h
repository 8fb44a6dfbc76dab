#pragma once

#include <cstdint>
#include <string>

namespace munvelak {

// Everything the running game knows. The reals are held as doubles: every value
// is computed in double precision and only ever shown rounded.
struct GameState {
  std::int16_t checkpoint = 0;
  std::int16_t milesTravelled = 0;
  std::int16_t milesRemaining = 0;
  std::int16_t weather = 0;
  // The break flag during a race. The finishing place is kept apart so that the
  // winners page can tell a finished race (place 1 to 61) from an ended one (0).
  std::int16_t breakTaken = 0;
  std::int16_t place = 0;
  double days = 0;
  double hours = 0;
  double minutes = 0;
  double dogs = 0;
  double pace = 0;
  // The pace the packed kit adds at every leg of the race, and the pace this
  // leg's incident adds to the next leg only. Both belong to one race, so
  // ResetRace clears them: a new race, whether the last one reached Nome or
  // ended early on the trail, starts with an empty sled and nothing carried over.
  double kitLoad = 0;
  double trailEffect = 0;
  double elapsedMinutes = 0;
  std::string checkpointName;
  std::string weatherText;
  char menuKey = 0;
  char answerKey = 0;
  std::string playerName;
};

inline constexpr std::size_t kCheckpointNameLength = 16;
inline constexpr std::size_t kWeatherTextLength = 18;
inline constexpr std::size_t kPlayerNameLength = 20;

// The one game state of the run.
extern GameState gameState;

// Stores text in a string field of at most maxLength characters, keeping the
// first characters of a longer text.
void AssignBounded(std::string& field, std::string_view text, std::size_t maxLength);

// Opens a race: checkpoint, days, hours, minutes, the break flag (and the
// place that shares its role), the kit load and the trail effect go to 0.
// Everything else is left as it is.
void ResetRace();

// The pace factor of a team of the given size.
double PaceForDogs(double dogs);

}  // namespace munvelak
