#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace munvelak {

struct TrailRow {
  std::string_view name;
  std::int16_t legMiles;  // the leg that ends at this checkpoint
  std::int16_t milesTravelled;
  std::int16_t nextStopMiles;
};

inline constexpr int kFinishCheckpoint = 26;
inline constexpr int kForcedBreakCheckpoint = 24;
// The one 24-hour break of a race, forced here or taken from the menu.
inline constexpr int kBreakMinutes = 1440;
inline constexpr std::int16_t kTrailMiles = 1163;

// The southern route, one row per checkpoint from 1. The miles travelled are
// stored as the race lists them: Nikolai and McGrath read two miles more than
// the sum of the legs before them, and the race keeps that.
// clang-format off
inline constexpr std::array<TrailRow, kFinishCheckpoint> kTrailTable = {{
    {"Anchorage", 0, 0, 20},
    {"Eagle River", 20, 20, 29},
    {"Wasilla", 29, 49, 14},
    {"Knik", 14, 63, 88},
    {"Skwentna", 88, 151, 45},
    {"Finger Lake", 45, 196, 30},
    {"Rainy Pass", 30, 226, 48},
    {"Rohn", 48, 274, 93},
    {"Nikolai", 93, 369, 48},
    {"McGrath", 48, 415, 23},
    {"Takotna", 23, 438, 38},
    {"Ophir", 38, 476, 90},
    {"Munvelak", 90, 566, 65},
    {"Skageluk", 65, 631, 25},
    {"Anvik", 25, 656, 18},
    {"Grayling", 18, 674, 60},
    {"Eagle Island", 60, 734, 70},
    {"Kaltag", 70, 804, 90},
    {"Unalakleet", 90, 894, 40},
    {"Skaltoolik", 40, 934, 58},
    {"Koyuk", 58, 992, 48},
    {"Elim", 48, 1040, 28},
    {"Golovin", 28, 1068, 18},
    {"White Mountain", 18, 1086, 55},
    {"Safety", 55, 1141, 22},
    {"Nome", 22, 1163, 0},
}};
// clang-format on

inline const TrailRow& TrailRowFor(int checkpoint) {
  return kTrailTable[static_cast<std::size_t>(checkpoint - 1)];
}

}  // namespace munvelak
