#pragma once

namespace munvelak {

// The whole run: the title pages, then races until the player declines another.
void RunGame();

}  // namespace munvelak
