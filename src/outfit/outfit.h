#pragma once

namespace munvelak {

// Draws the dog team, asks the equipment questions and runs the race leg by
// leg until it is finished or ended.
void Outfit();

// The two header lines that the outfitting page and every leg page share.
void WriteTeamHeader();

}  // namespace munvelak
