#pragma once

#include <optional>
#include <string>

#include "tty/terminfo_entry.h"

namespace munvelak {

// Whether the game can run here: standard input and output are a terminal
// whose type (TERM) the terminfo database knows and can address the cursor.
// Returns that type's entry, or nullopt with a message for the player.
std::optional<TerminfoEntry> CheckTerminal(std::string& error);

// Whether the locale's character set is UTF-8 (else the pages' line
// characters come from the terminal's line-drawing set).
bool LocaleIsUtf8();

}  // namespace munvelak
