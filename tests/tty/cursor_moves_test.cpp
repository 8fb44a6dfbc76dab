#include "tty/cursor_moves.h"

#include <gtest/gtest.h>

namespace munvelak {
namespace {

TEST(CursorMoves, TakesTheShortestMoveTheEntryOffers) {
  struct Case {
    std::optional<CursorPosition> from;
    CursorPosition to;
    std::string move;
  };
  // xterm-256color: cup \E[r;cH, hpa \E[cG, vpa \E[rd, cuf1 \E[C, cub1 ^H,
  // cud1 \n, cuu1 \E[A, cr \r; positions here are (column, row) from 0.
  const Case cases[] = {
      {CursorPosition{5, 5}, CursorPosition{5, 5}, ""},
      {std::nullopt, CursorPosition{9, 11}, "\x1b[12;10H"},
      {std::nullopt, CursorPosition{0, 0}, "\x1b[H"},
      {CursorPosition{40, 5}, CursorPosition{0, 5}, "\r"},
      {CursorPosition{40, 5}, CursorPosition{0, 6}, "\n\r"},
      {CursorPosition{40, 5}, CursorPosition{40, 7}, "\n\n"},
      {CursorPosition{40, 5}, CursorPosition{38, 5}, "\b\b"},
      {CursorPosition{40, 5}, CursorPosition{41, 5}, "\x1b[C"},
      {CursorPosition{40, 5}, CursorPosition{45, 5}, "\x1b[5C"},
      {CursorPosition{40, 5}, CursorPosition{5, 5}, "\x1b[6G"},
      {CursorPosition{40, 5}, CursorPosition{40, 4}, "\x1b[A"},
      {CursorPosition{40, 20}, CursorPosition{40, 2}, "\x1b[3d"},
      {CursorPosition{70, 20}, CursorPosition{2, 3}, "\x1b[4;3H"},
  };
  const std::optional<TerminfoEntry> entry = LoadTerminfoEntry("xterm-256color");
  ASSERT_TRUE(entry);
  const CursorMoves moves(*entry);
  for (const Case& c : cases) {
    EXPECT_EQ(moves.Cheapest(c.from, c.to), c.move)
        << "to column " << c.to.column << ", row " << c.to.row;
  }
}

// Every cell's address, asked for in a scattered order and then again: the
// addresses filled in first are still right after all the others.
TEST(CursorMoves, KeepsEveryAddressWhileTheOthersAreFilledIn) {
  const std::optional<TerminfoEntry> entry = LoadTerminfoEntry("xterm-256color");
  ASSERT_TRUE(entry);
  const CursorMoves moves(*entry);
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < 80 * 25; ++i) {
      const int cell = (i * 37) % (80 * 25);
      const CursorPosition to{cell % 80, cell / 80};
      if (to == CursorPosition{}) continue;  // home, \E[H
      EXPECT_EQ(moves.Cheapest(std::nullopt, to),
                "\x1b[" + std::to_string(to.row + 1) + ";" + std::to_string(to.column + 1) + "H")
          << "pass " << pass << ", column " << to.column << ", row " << to.row;
    }
  }
}

}  // namespace
}  // namespace munvelak
