#pragma once

#include <string>

namespace munvelak {

enum class ReplayChoice { kPlayAgain, kQuit };

// The results page and the replay question. On yes the next race is reset;
// on no the screen is reset for the end of the program.
ReplayChoice ShowWinners();

// One row of the results table as it is shown, 46 characters.
std::string WinnersRowText(int rowNumber);

}  // namespace munvelak
