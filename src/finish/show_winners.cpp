/*
 * Shows the results table with the player's name laid over it, then repeats the replay question
 * until the key is a y or an n. The table has to be written before the player's entry, or the
 * musher's row would cover the name.
 */
#include "finish/show_winners.h"

#include <cstdio>

#include "console/active_console.h"
#include "console/page_frame.h"
#include "finish/winners_table.h"
#include "state/capital_form.h"
#include "state/game_state.h"

namespace munvelak {
namespace {

constexpr int kWinnersPauseMs = 5000;
constexpr int kFirstTableRow = 6;

void WriteTable() {
  Console& console = ActiveConsole();
  WriteAt(5, 3, "           1991 Munvelak Winners");
  console.WriteLineEnd();
  WriteAt(5, 5, " #  Name               Days Hours Min  Money won");
  console.WriteLineEnd();
  for (int k = 1; k <= static_cast<int>(kWinnersTable.size()); ++k) {
    WriteAt(5, kFirstTableRow + k, WinnersRowText(k));
    console.WriteLineEnd();
  }
}

// The player's name over the start of the row of a top-ten place, with no
// filling: the end of the musher's row stays visible after a short name.
void WritePlayerEntry() {
  const int place = gameState.place;
  // Place 0 marks a race that ended on the trail, and a place past the table has no row to write
  // over.
  if (place < 1 || place > static_cast<int>(kWinnersTable.size())) return;
  // Column 9 is where the musher's name begins: the row starts in column 5, and its number, dot
  // and blank take four characters.
  WriteAt(9, kFirstTableRow + place, gameState.playerName);
}

}  // namespace

std::string WinnersRowText(int rowNumber) {
  const WinnersRow& row = kWinnersTable[static_cast<std::size_t>(rowNumber - 1)];
  char text[64];
  // The lengths are passed along because a string_view need not end in a null character.
  std::snprintf(text, sizeof text, "%2d. %-18.*s %02d   %02d    %02d   %.*s", rowNumber,
                static_cast<int>(row.musher.size()), row.musher.data(), row.days, row.hours,
                row.minutes, static_cast<int>(row.moneyWon.size()), row.moneyWon.data());
  return text;
}

ReplayChoice ShowWinners() {
  Console& console = ActiveConsole();
  DrawFrame();
  WriteTable();
  WritePlayerEntry();
  console.Delay(kWinnersPauseMs);
  for (;;) {
    console.GoTo(30, 19);
    console.SetTextColour(kYellow);
    console.Write("Do you want to play again? [y/n]");
    const int key = console.ReadKey();
    console.WriteChar(static_cast<std::uint8_t>(key));
    const char answer = CapitalForm(key);
    if (answer == 'Y') {
      ResetRace();
      return ReplayChoice::kPlayAgain;
    }
    if (answer == 'N') {
      ResetScreen();
      return ReplayChoice::kQuit;
    }
  }
}

}  // namespace munvelak
