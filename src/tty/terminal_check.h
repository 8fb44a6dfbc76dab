#pragma once

#include <optional>
#include <string>

#include "tty/terminfo_entry.h"

namespace munvelak {

// Whether the game can run here: standard input and output are a terminal
// whose type (TERM) the terminfo database knows and can address the cursor.
// Returns that type's entry, or nullopt with a message for the player.
std::optional<TerminfoEntry> CheckTerminal(std::string& error);

}  // namespace munvelak
