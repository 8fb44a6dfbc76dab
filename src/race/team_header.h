#pragma once

namespace munvelak {

// The two header lines of every leg page, which the outfitting page shows too:
// the team's size and the route.
void WriteTeamHeader();

}  // namespace munvelak
