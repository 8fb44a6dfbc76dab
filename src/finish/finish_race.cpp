/*
 * Shows the arrival page once RunLeg has counted past the last checkpoint. Days, hours and minutes
 * are those that the final ArriveAtCheckpoint split off, while the place is looked up from
 * elapsedMinutes. Place and name are left in gameState, where the winners page reads them to put
 * the player in its table.
 */
#include "finish/finish_race.h"

#include "console/active_console.h"
#include "console/page_frame.h"
#include "finish/placing_table.h"
#include "state/game_state.h"
#include "state/number_format.h"

namespace munvelak {
namespace {

constexpr int kArrivalPauseMs = 3000;
constexpr int kLastPlaceWithName = 10;

}  // namespace

void FinishRace() {
  Console& console = ActiveConsole();
  DrawFrame();
  WriteAt(17, 3, "     *********   CONGRATULATIONS    *********");
  WriteAt(4, 5, "   You finally arrived at Nome, after ");
  console.Write(FormatInteger(gameState.milesTravelled, 1));
  console.Write(" long miles.  Hooray!!!!!");
  WriteAt(4, 8, "TOTAL TIME:       DAYS     HOURS       MINUTES");
  WriteAt(17, 8, FormatReal(gameState.days, 2, 0));
  WriteAt(28, 8, FormatReal(gameState.hours, 2, 0));
  WriteAt(38, 8, FormatReal(gameState.minutes, 2, 1));

  // A total of 18300 minutes, for instance, lies between the starts 18275 and 18402, so it earns
  // place 2 and 39500 dollars.
  const PlacingBracket& bracket = PlacingFor(gameState.elapsedMinutes);
  gameState.place = bracket.place;
  const double prize = bracket.prize;
  WriteAt(4, 12, "You came in  ");
  console.Write(FormatInteger(gameState.place, 1));
  console.Write(" place, with $");
  console.Write(FormatReal(prize, 3, 2));
  console.Delay(kArrivalPauseMs);

  if (gameState.place <= kLastPlaceWithName) {
    WriteAt(4, 13, "Enter your name:  .................... ");
    console.GoTo(22, 13);
    // The name is typed after the prompt appears: keys pressed during the
    // pause before it would otherwise land in the name unseen.
    console.DiscardTypeahead();
    gameState.playerName = console.ReadLine(kPlayerNameLength);
  }
}

}  // namespace munvelak
