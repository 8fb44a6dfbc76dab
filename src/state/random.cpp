/*
 * Draws whole numbers from one seed shared by all callers: each draw moves it by a
 * multiply-and-add step and uses its upper 16 bits.
 */
#include "state/random.h"

#include "state/clock.h"

namespace munvelak {
namespace {

constexpr std::uint32_t kMultiplier = 479001599U;
std::uint32_t seed = 0;

}  // namespace

void Randomize() {
  const TimeOfDay time = ActiveClock().Now();
  const auto high = static_cast<std::uint32_t>(time.second * 256 + time.hundredths);
  const auto low = static_cast<std::uint32_t>(time.hour * 256 + time.minute);
  seed = high * 65536U + low;
}

std::int32_t Random(std::int32_t n) {
  // Unsigned arithmetic wraps modulo 2^32. The step comes before the test of n, so a draw with n
  // <= 0 still moves the seed.
  seed = seed * kMultiplier + 1U;
  if (n <= 0) return 0;
  return static_cast<std::int32_t>((seed >> 16) % static_cast<std::uint32_t>(n));
}

std::uint32_t RandomSeed() { return seed; }

void SetRandomSeed(std::uint32_t newSeed) { seed = newSeed; }

std::int32_t FreshRandom(std::int32_t n) {
  Randomize();
  return Random(n);
}

}  // namespace munvelak
