/*
 * Checks the table that gives box characters a letter of the terminal's line drawing set, and that
 * LineDrawingLetter returns 0 for codes without one.
 */
#include "tty/line_drawing_fallback.h"

#include <gtest/gtest.h>

#include <set>

namespace munvelak {
namespace {

TEST(LineDrawingFallback, EveryBoxCharacterOfThePagesHasOne) {
  struct Case {
    std::uint8_t code;
    char letter;
  };
  // Single and double lines share their letters: 0xDA and 0xC9 are both an upper left corner, l.
  const Case cases[] = {
      {0xDA, 'l'}, {0xBF, 'k'}, {0xC0, 'm'}, {0xD9, 'j'}, {0xC4, 'q'}, {0xB3, 'x'},
      {0xC9, 'l'}, {0xBB, 'k'}, {0xC8, 'm'}, {0xBC, 'j'}, {0xCD, 'q'}, {0xBA, 'x'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LineDrawingLetter(c.code), c.letter) << "code 0x" << std::hex << int{c.code};
  }
}

TEST(LineDrawingFallback, OtherCodesHaveNoneAndNoCodeIsListedTwice) {
  EXPECT_EQ(LineDrawingLetter('A'), 0);
  EXPECT_EQ(LineDrawingLetter(0x82), 0);
  std::set<std::uint8_t> codes;
  for (const LineDrawingEntry& entry : kLineDrawingFallback) {
    EXPECT_TRUE(codes.insert(entry.code).second) << "code 0x" << std::hex << int{entry.code};
  }
}

}  // namespace
}  // namespace munvelak
