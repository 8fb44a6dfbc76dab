/*
 * Checks the seeded generator by comparing its shared seed and its draws with a separate 64-bit
 * calculation. The fixture puts a virtual clock in place of the real one, so the seeds that
 * Randomize and FreshRandom take from the time can be predicted. Tests that don't use the time set
 * the seed directly before they draw.
 */
#include "state/random.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "state/clock.h"

namespace munvelak {
namespace {

// One step of the generator, in 64-bit arithmetic.
std::uint32_t NextSeed(std::uint32_t seed) {
  // A 32-bit seed times 479001599 stays below 2^61, so nothing is lost before the modulo keeps the
  // low 32 bits.
  return static_cast<std::uint32_t>((std::uint64_t{seed} * 479001599ULL + 1ULL) % (1ULL << 32));
}

class RandomTest : public ::testing::Test {
 protected:
  void SetUp() override { SetActiveClock(&clock_); }
  // The active clock is a pointer to a member of this fixture, so it must be removed before the
  // fixture is destroyed.
  void TearDown() override {
    SetActiveClock(nullptr);
    SetRandomSeed(0);
  }
  VirtualClock clock_;
};

TEST_F(RandomTest, StepsTheSeedBy479001599TimesPlusOne) {
  SetRandomSeed(0);
  Random(10);
  EXPECT_EQ(RandomSeed(), 1U);
  Random(10);
  EXPECT_EQ(RandomSeed(), 479001600U);
  for (const std::uint32_t start : {0x12345678U, 0xFFFFFFFFU, 0x80000000U, 65535U}) {
    SetRandomSeed(start);
    std::uint32_t expected = start;
    for (int step = 0; step < 100; ++step) {
      expected = NextSeed(expected);
      Random(1000);
      ASSERT_EQ(RandomSeed(), expected) << "seed " << start << ", step " << step;
    }
  }
}

TEST_F(RandomTest, GivesTheUpper16BitsOfTheNewSeedModuloN) {
  struct Case {
    std::uint32_t seed;
    std::int32_t n;
    std::int32_t expected;
  };
  // Seed 1 steps to 479001600 = 0x1C8CFC00, whose upper half is 7308.
  const Case cases[] = {
      {1, 65536, 7308}, {1, 100000, 7308}, {1, 100, 8}, {1, 12, 0},
      {1, 1, 0},        {0, 1000, 0},  // seed 0 steps to 1, whose upper half is 0
  };
  for (const Case& c : cases) {
    SetRandomSeed(c.seed);
    EXPECT_EQ(Random(c.n), c.expected) << "seed " << c.seed << ", n " << c.n;
  }
  // The last seed tried is below 4000000000 and one more step still fits in 32 bits, so the loop
  // cannot wrap round and run forever.
  for (std::uint32_t seed = 0; seed < 4000000000U; seed += 123456789U) {
    for (const std::int32_t n : {2, 7, 12, 300, 30000}) {
      SetRandomSeed(seed);
      const std::int32_t result = Random(n);
      EXPECT_EQ(result, static_cast<std::int32_t>((NextSeed(seed) >> 16) % n))
          << "seed " << seed << ", n " << n;
    }
  }
}

TEST_F(RandomTest, NZeroGivesZeroAndStillStepsTheSeed) {
  SetRandomSeed(1);
  EXPECT_EQ(Random(0), 0);
  EXPECT_EQ(RandomSeed(), 479001600U);
}

TEST_F(RandomTest, RandomizeTakesTheSeedFromTheTimeOfDay) {
  // 13:45:27.500 shows as 13:45:27.47 on the tick counter.
  clock_.Set(((13 * 60 + 45) * 60 + 27) * 1000LL + 500);
  Randomize();
  // Second and hundredths fill the upper half and hour and minute the lower, one byte each:
  // 0x1B2F0D2D.
  EXPECT_EQ(RandomSeed(), (27U * 256 + 47) * 65536 + (13U * 256 + 45));
  clock_.Set(0);
  Randomize();
  EXPECT_EQ(RandomSeed(), 0U);
}

TEST_F(RandomTest, DrawIsRandomizeThenOneStep) {
  clock_.Set(((21 * 60 + 7) * 60 + 42) * 1000LL + 123);
  Randomize();
  const std::uint32_t seed = RandomSeed();
  EXPECT_EQ(FreshRandom(30000), static_cast<std::int32_t>((NextSeed(seed) >> 16) % 30000));
  EXPECT_EQ(RandomSeed(), NextSeed(seed));
}

// Both draws reduce the same 16-bit number. Since 12 is even, the remainder keeps its parity: a
// first draw of 7 forces a second of 1, and a 4 forces 0.
TEST_F(RandomTest, TwoDrawsWithinOneTickComeFromTheSameSeed) {
  int sevens = 0;
  int fours = 0;
  // Every 10 ms for an hour; the second draw comes 1 ms after the first.
  for (std::int64_t ms = 0; ms < 3600LL * 1000; ms += 10) {
    clock_.Set(ms);
    const TimeOfDay before = clock_.Now();
    const std::int32_t first = FreshRandom(12);
    clock_.Advance(1);
    const TimeOfDay after = clock_.Now();
    // A tick that turned over between the draws gives them different seeds, so the pair proves
    // nothing.
    if (before.hundredths != after.hundredths) continue;
    const std::int32_t second = FreshRandom(2);
    if (first == 7) {
      ++sevens;
      ASSERT_EQ(second, 1) << "at " << ms << " ms";
    } else if (first == 4) {
      ++fours;
      ASSERT_EQ(second, 0) << "at " << ms << " ms";
    }
  }
  EXPECT_GT(sevens, 1000);
  EXPECT_GT(fours, 1000);
}

}  // namespace
}  // namespace munvelak
