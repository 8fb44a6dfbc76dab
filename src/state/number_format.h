#pragma once

#include <cstdint>
#include <string>

namespace munvelak {

// A real in fixed-point form with `decimals` digits after the point, padded on
// the left to at least `width` characters. The value is first brought to 15
// significant digits; both roundings send exact halves to the even digit.
std::string FormatReal(double value, int width, int decimals);

// A whole number padded on the left to at least `width` characters.
std::string FormatInteger(std::int32_t value, int width);

}  // namespace munvelak
