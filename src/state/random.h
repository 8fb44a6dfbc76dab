#pragma once

#include <cstdint>

namespace munvelak {

// Re-seeds the generator from the time of day of the active clock.
void Randomize();

// Advances the generator and returns a whole number from 0 to n - 1 (0 for n = 0).
std::int32_t Random(std::int32_t n);

// The seed, for tests that check the generator's steps.
std::uint32_t RandomSeed();
void SetRandomSeed(std::uint32_t seed);

// A draw over 0 to n - 1: a fresh seed from the clock, then one step.
std::int32_t FreshRandom(std::int32_t n);

}  // namespace munvelak
