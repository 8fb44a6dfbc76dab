#pragma once

namespace munvelak {

// Resets the race and shows the two timed title pages, reading no key.
void TitleScreen();

// The whole run: the title pages, then races until the player declines another.
void RunGame();

}  // namespace munvelak
