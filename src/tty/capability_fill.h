#pragma once

#include <string>
#include <string_view>

namespace munvelak {

// Fills in a terminfo string's parameters as the terminfo library's tiparm
// does, for the part of the language that the common entries' cursor moves,
// erases and colours are written in: %% and text, %p1 to %p9, %i, %d,
// integer constants %{n}, the arithmetic, comparisons and logic of two
// numbers and of one (%+ %- %* %/ %m %& %| %^ %= %< %> %A %O %! %~), and
// conditionals (%? %t %e %;). Only the first two parameters are given; the
// others are 0. Appends to `out` and answers true, or answers false, with
// `out` as it was, for a string it does not read (a %c, a printf format, a
// variable), which is left to tiparm.
bool FillParameters(std::string_view capability, int first, int second, std::string& out);

}  // namespace munvelak
