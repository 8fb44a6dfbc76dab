#pragma once

#include <array>
#include <cstdint>

namespace munvelak {

// One time bracket: a total time from `fromMinutes` (inclusive) up to the next
// bracket's start earns `place` and, for places 1 to 20, `prize` dollars.
struct PlacingBracket {
  std::int16_t place;
  double fromMinutes;
  double prize;
};

inline constexpr double kNoLowerBound = -1e300;
inline constexpr double kBasePrize = 1000;

// Places 8 and 57 have no bracket: two of last year's finishers shared a time,
// and so did two further back, and the table keeps them that way.
// clang-format off
inline constexpr std::array<PlacingBracket, 59> kPlacingTable = {{
    {1, kNoLowerBound, 50000}, {2, 18275, 39500},  {3, 18402, 32000},  {4, 18599, 24500},
    {5, 18634, 19000},         {6, 18636, 15000},  {7, 19467, 14000},  {9, 19544, 12000},
    {10, 19554, 11000},        {11, 19557, 9500},  {12, 19584, 9000},  {13, 19588, 8500},
    {14, 19627, 8000},         {15, 19750, 7500},  {16, 19926, 6500},  {17, 20034, 6000},
    {18, 20060, 5500},         {19, 21146, 5000},  {20, 21166, 4500},  {21, 21338, kBasePrize},
    {22, 22143, kBasePrize},   {23, 22207, kBasePrize}, {24, 22313, kBasePrize},
    {25, 22344, kBasePrize},   {26, 23025, kBasePrize}, {27, 23568, kBasePrize},
    {28, 23588, kBasePrize},   {29, 23641, kBasePrize}, {30, 23642, kBasePrize},
    {31, 23665, kBasePrize},   {32, 23756, kBasePrize}, {33, 24111, kBasePrize},
    {34, 24115, kBasePrize},   {35, 25050, kBasePrize}, {36, 25090, kBasePrize},
    {37, 25130, kBasePrize},   {38, 25194, kBasePrize}, {39, 25234, kBasePrize},
    {40, 25304, kBasePrize},   {41, 25415, kBasePrize}, {42, 25583, kBasePrize},
    {43, 25808, kBasePrize},   {44, 25859, kBasePrize}, {45, 25922, kBasePrize},
    {46, 25928, kBasePrize},   {47, 25949, kBasePrize}, {48, 25970, kBasePrize},
    {49, 26063, kBasePrize},   {50, 26209, kBasePrize}, {51, 26229, kBasePrize},
    {52, 31319, kBasePrize},   {53, 31504, kBasePrize}, {54, 31691, kBasePrize},
    {55, 31737, kBasePrize},   {56, 31745, kBasePrize}, {58, 31746, kBasePrize},
    {59, 31758, kBasePrize},   {60, 31775, kBasePrize}, {61, 32035, kBasePrize},
}};
// clang-format on

// The bracket that a total time falls in: the last one starting at or below it.
inline const PlacingBracket& PlacingFor(double elapsedMinutes) {
  const PlacingBracket* found = &kPlacingTable.front();
  for (const PlacingBracket& bracket : kPlacingTable) {
    if (bracket.fromMinutes <= elapsedMinutes) found = &bracket;
  }
  return *found;
}

}  // namespace munvelak
