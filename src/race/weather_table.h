#pragma once

#include <array>
#include <string_view>

namespace munvelak {

inline constexpr int kWeatherKinds = 6;
// Weather 0 reads differently on the first two legs.
inline constexpr int kFirstBlizzardCheckpoint = 3;
inline constexpr std::string_view kEarlyWeatherZero = "unseasonably warm.";

// Every text is 18 characters, so the weather line always ends in the same column.
inline constexpr std::array<std::string_view, kWeatherKinds> kWeatherTable = {
    "blizzard expected.", "severe blizzard.  ", "perfect for travel",
    "light snowfall.   ", "cold and windy.   ", "extremely cold.   ",
};
static_assert(kEarlyWeatherZero.size() == 18);

inline std::string_view WeatherText(int weather, int checkpoint) {
  if (weather == 0 && checkpoint < kFirstBlizzardCheckpoint) return kEarlyWeatherZero;
  return kWeatherTable[static_cast<std::size_t>(weather)];
}

}  // namespace munvelak
