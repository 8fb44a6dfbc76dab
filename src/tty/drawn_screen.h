#pragma once

#include "console/screen_buffer.h"

namespace munvelak {

// The screen as a terminal backend draws it. A blank shows only its
// background, so its text colour is free: a run of blanks between two
// characters of one colour takes their colour, and any other blank takes the
// colour the pages use most on its background. Runs of blanks then look alike
// to the terminal library, which clears them instead of writing spaces, and no
// colour changes are sent for the blank between two words.
ScreenBuffer DrawnScreen(const ScreenBuffer& screen);

// The text colour of a blank that is not between two characters of one colour.
std::uint8_t BlankTextColour(std::uint8_t background);

}  // namespace munvelak
