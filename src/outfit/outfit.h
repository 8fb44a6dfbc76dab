#pragma once

namespace munvelak {

// Draws the dog team, asks the equipment questions and runs the race leg by
// leg until it is finished or ended.
void Outfit();

// The outfitting page alone: the team drawn, the header and kit shown and the
// equipment questions answered, with their pace amounts applied.
void FitOutTeam();

}  // namespace munvelak
