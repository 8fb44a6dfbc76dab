#pragma once

#include <optional>
#include <string>

#include "tty/terminfo_entry.h"

namespace munvelak {

// A cell of the terminal, counted from 0 as terminfo counts.
struct CursorPosition {
  int column = 0;
  int row = 0;
  friend bool operator==(const CursorPosition&, const CursorPosition&) = default;
};

// The fewest bytes that the entry offers to take the cursor from `from` to
// `to`: an absolute address, or moves along the row and the column (relative
// steps, column and row addresses, a carriage return). From an unknown place
// only an absolute address will do. Never a move that could scroll: the
// cursor only goes down to rows that exist, so a line feed never reaches past
// the bottom.
std::string CheapestMove(const TerminfoEntry& entry, std::optional<CursorPosition> from,
                         CursorPosition to);

}  // namespace munvelak
