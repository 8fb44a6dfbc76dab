/*
 * Feeds TrackSgr streams of text and terminal escape sequences and compares the colour state it
 * returns, first from the default state and then from a given one.
 */
#include "console/sgr_tracker.h"

#include <gtest/gtest.h>

#include <string_view>

namespace munvelak {
namespace {

struct Case {
  std::string_view bytes;
  SgrState expected;
};

TEST(TrackSgr, FollowsTheColourChangesOfAStream) {
  const SgrState start{};
  // Foreground codes 30 to 37 give colours 0 to 7 and 90 to 97 give 8 to 15, so 97 becomes 97 - 90
  // + 8 = 15.
  const Case cases[] = {
      {"", {}},
      {"\x1b[97m\x1b[45mHello", {15, 5, true}},
      {"\x1b[31;100m", {1, 8, true}},
      {"\x1b[97m\x1b[45m\x1b(B\x1b[m", {}},
      {"\x1b[97m\x1b[45m\x1b[39;49m\x1b[37m\x1b[40m", {7, 0, true}},
      // Cursor moves and erases carry an 'm' in no final byte.
      {"\x1b[34m\x1b[12;40H\x1b[5X\x1b[K text m", {4, SgrState::kDefault, true}},
      {"\x1b[1m\x1b[32m", {2, SgrState::kDefault, false}},
      {"\x1b[7m\x1b[0m", {}},
      {"\x1b[38;5;200m", {SgrState::kDefault, SgrState::kDefault, false}},
      {"\x1b[32m\x1b(0qqq", {2, SgrState::kDefault, true, true}},
      {"\x1b(0qqq\x1b(B\x1b[m", {}},
      {"\x1b[35m\x0eqq", {5, SgrState::kDefault, true, true}},
      {"\x0eqq\x0f", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TrackSgr(c.bytes, start), c.expected) << testing::PrintToString(std::string(c.bytes));
  }
}

TEST(TrackSgr, StartsFromTheGivenStateAndStopsAtAnUnfinishedSequence) {
  const SgrState magenta{15, 5, true};
  EXPECT_EQ(TrackSgr("\x1b[5;2Hab", magenta), magenta);
  // The finished 33 sets the foreground to 3; "\x1b[4" lacks its final byte, so background 5
  // stays.
  EXPECT_EQ(TrackSgr("\x1b[33m\x1b[4", magenta), (SgrState{3, 5, true}));
}

}  // namespace
}  // namespace munvelak
