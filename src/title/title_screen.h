#pragma once

namespace munvelak {

// Resets the race and shows the two timed title pages, reading no key.
void TitleScreen();

}  // namespace munvelak
