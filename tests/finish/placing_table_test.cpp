/*
 * Checks the table that turns a total time in minutes into a place and a prize. The expected
 * brackets are written out here a second time, and PlacingFor is probed at and around each of
 * their bounds. A bracket runs from its own lower bound up to, but not including, the next one's,
 * so the rows must stay in ascending order.
 */
#include "finish/placing_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace munvelak {
namespace {

struct Bracket {
  double from;  // inclusive; the first bracket has no lower bound
  int place;
  double prize;
};

// The brackets as the race publishes them, lowest time first.
constexpr Bracket kBrackets[] = {
    {-std::numeric_limits<double>::infinity(), 1, 50000},
    {18275, 2, 39500},
    {18402, 3, 32000},
    {18599, 4, 24500},
    {18634, 5, 19000},
    {18636, 6, 15000},
    {19467, 7, 14000},
    {19544, 9, 12000},
    {19554, 10, 11000},
    {19557, 11, 9500},
    {19584, 12, 9000},
    {19588, 13, 8500},
    {19627, 14, 8000},
    {19750, 15, 7500},
    {19926, 16, 6500},
    {20034, 17, 6000},
    {20060, 18, 5500},
    {21146, 19, 5000},
    {21166, 20, 4500},
    {21338, 21, 1000},
    {22143, 22, 1000},
    {22207, 23, 1000},
    {22313, 24, 1000},
    {22344, 25, 1000},
    {23025, 26, 1000},
    {23568, 27, 1000},
    {23588, 28, 1000},
    {23641, 29, 1000},
    {23642, 30, 1000},
    {23665, 31, 1000},
    {23756, 32, 1000},
    {24111, 33, 1000},
    {24115, 34, 1000},
    {25050, 35, 1000},
    {25090, 36, 1000},
    {25130, 37, 1000},
    {25194, 38, 1000},
    {25234, 39, 1000},
    {25304, 40, 1000},
    {25415, 41, 1000},
    {25583, 42, 1000},
    {25808, 43, 1000},
    {25859, 44, 1000},
    {25922, 45, 1000},
    {25928, 46, 1000},
    {25949, 47, 1000},
    {25970, 48, 1000},
    {26063, 49, 1000},
    {26209, 50, 1000},
    {26229, 51, 1000},
    {31319, 52, 1000},
    {31504, 53, 1000},
    {31691, 54, 1000},
    {31737, 55, 1000},
    {31745, 56, 1000},
    {31746, 58, 1000},
    {31758, 59, 1000},
    {31775, 60, 1000},
    {32035, 61, 1000},
};
constexpr std::size_t kBracketCount = sizeof kBrackets / sizeof kBrackets[0];
// Places run from 1 to 61, but 8 and 57 have no bracket, which leaves 59.
static_assert(kBracketCount == 59);

void ExpectPlacing(double minutes, const Bracket& bracket) {
  const PlacingBracket& found = PlacingFor(minutes);
  EXPECT_EQ(found.place, bracket.place) << "at " << minutes << " minutes";
  EXPECT_EQ(found.prize, bracket.prize) << "at " << minutes << " minutes";
}

// Every bracket at its lower bound, just below it (the bracket before), in its
// middle and just below its upper bound.
TEST(PlacingTable, EveryBoundStartsItsBracket) {
  for (std::size_t i = 0; i < kBracketCount; ++i) {
    const Bracket& bracket = kBrackets[i];
    // The last bracket has no upper bound, so a million minutes serves as one for the probes.
    const double upper = i + 1 < kBracketCount ? kBrackets[i + 1].from : 1e6;
    // A finite start for the first bracket, since the middle between minus infinity and a number
    // is no usable time.
    const double lower = i == 0 ? -100 : bracket.from;
    SCOPED_TRACE(bracket.place);
    ExpectPlacing(lower, bracket);
    ExpectPlacing((lower + upper) / 2, bracket);
    // The narrowest brackets, such as 23641 to 23642, are a minute wide, so 0.05 below the upper
    // bound is still inside.
    ExpectPlacing(upper - 0.05, bracket);
    // The largest double below the bound: a time that close to 18275 must still take first place.
    ExpectPlacing(std::nextafter(upper, 0.0), bracket);
  }
  ExpectPlacing(0, kBrackets[0]);
  ExpectPlacing(1e7, kBrackets[kBracketCount - 1]);
  EXPECT_EQ(kPlacingTable.size(), kBracketCount);
}

}  // namespace
}  // namespace munvelak
