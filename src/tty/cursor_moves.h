#pragma once

#include <optional>
#include <string>

#include "tty/packed_strings.h"
#include "tty/terminfo_entry.h"

namespace munvelak {

// A cell of the terminal, counted from 0 as terminfo counts.
struct CursorPosition {
  int column = 0;
  int row = 0;
  friend bool operator==(const CursorPosition&, const CursorPosition&) = default;
};

// The cursor moves an entry offers, each filled in once per parameter: the
// terminfo library's tiparm interprets the capability's little language on
// every call, and a page asks for hundreds of moves.
class CursorMoves {
 public:
  explicit CursorMoves(const TerminfoEntry& entry);

  // The fewest bytes that take the cursor from `from` to `to`: an absolute
  // address, or moves along the row and the column (relative steps, column
  // and row addresses, a carriage return). From an unknown place only an
  // absolute address will do. Never a move that could scroll: the cursor only
  // goes down to rows that exist, so a line feed never reaches past the bottom.
  std::string Cheapest(std::optional<CursorPosition> from, CursorPosition to) const;

 private:
  std::string Steps(const FilledCapability& many, const std::string& one, int count) const;
  std::optional<std::string> ColumnMove(int from, int to) const;
  std::optional<std::string> RowMove(int from, int to) const;
  std::string Address(CursorPosition to) const;

  TerminfoEntry entry_;
  FilledCapability columnAddress_, rowAddress_, right_, left_, up_, down_;
  mutable PackedStrings addresses_;
};

}  // namespace munvelak
