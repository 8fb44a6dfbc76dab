#pragma once

#include <cstdint>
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

// The cursor moves an entry offers, priced as numbers: each move's cost comes
// from the capabilities' lengths, worked out when the entry is read (see
// FilledCapability), and only the move chosen is turned into bytes.
class CursorMoves {
 public:
  // Keeps references into `entry`, which must outlive it.
  explicit CursorMoves(const TerminfoEntry& entry);
  explicit CursorMoves(const TerminfoEntry&&) = delete;

  // The fewest bytes that take the cursor from `from` to `to`: an absolute
  // address, or moves along the row and the column (relative steps, column
  // and row addresses, a carriage return). From an unknown place only an
  // absolute address will do. Never a move that could scroll: the cursor only
  // goes down to rows that exist, so a line feed never reaches past the bottom.
  void AppendCheapest(std::optional<CursorPosition> from, CursorPosition to,
                      std::string& out) const;
  // The bytes that AppendCheapest appends, without making them.
  int Cost(std::optional<CursorPosition> from, CursorPosition to) const;
  std::string Cheapest(std::optional<CursorPosition> from, CursorPosition to) const;

 private:
  // The ways of one step of a move, in the order in which they are offered:
  // of equal costs the first wins.
  enum class Way : std::uint8_t {
    kNone,         // the entry cannot
    kStay,         // already there
    kAddress,      // cup, hpa or vpa
    kHome,         // home
    kStepsOne,     // the one-step move repeated
    kSteps,        // the parameterised move
    kReturn,       // cr
    kReturnSteps,  // cr and then steps to the right
    kRelative,     // along the column and then the row
  };
  struct Plan {
    Way way = Way::kNone;
    // How the steps go, for kReturnSteps.
    Way steps = Way::kNone;
    int cost = 0;
  };
  // `count` steps one way: the parameterised move, or the one-step move repeated.
  static Plan Steps(const FilledCapability& many, const std::string& one, int count);
  static void AppendSteps(const FilledCapability& many, const std::string& one, int count, Way way,
                          std::string& out);
  Plan ColumnMove(int from, int to) const;
  Plan RowMove(int from, int to) const;
  void AppendColumnMove(int from, int to, const Plan& plan, std::string& out) const;
  void AppendRowMove(int from, int to, const Plan& plan, std::string& out) const;
  // The cheapest move, and for a relative one how it goes along each axis.
  Plan Choose(std::optional<CursorPosition> from, CursorPosition to, Plan& rows,
              Plan& columns) const;

  // The entry's strings that moves are made of, by reference: the entry
  // outlives the moves (see ScreenWriter).
  const std::string &home_, &carriageReturn_, &rightOne_, &leftOne_, &upOne_, &downOne_;
  FilledCapability address_, columnAddress_, rowAddress_, right_, left_, up_, down_;
};

}  // namespace munvelak
