#pragma once

#include <cstddef>

namespace munvelak {

// Keys a front end reads ahead while the game is not asking for one, at most;
// the rest wait in the device, so that a flood cannot fill memory.
inline constexpr std::size_t kMostQueuedKeys = 1 << 16;

}  // namespace munvelak
