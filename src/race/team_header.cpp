/*
 * Writes the team's size and the route on rows 2 and 3, reading gameState.dogs, which therefore
 * has to be set before the call.
 */
#include "race/team_header.h"

#include "console/active_console.h"
#include "console/page_frame.h"
#include "state/game_state.h"
#include "state/number_format.h"

namespace munvelak {

void WriteTeamHeader() {
  WriteAt(2, 2, "You are allowed from 7 to 21 dogs in your team.  You have ");
  ActiveConsole().Write(FormatReal(gameState.dogs, 2, 0));
  ActiveConsole().Write(" dogs.");
  WriteAt(2, 3, "This is an odd year, so you are going the southern route.");
}

}  // namespace munvelak
