/*
 * Checks which colours blanks get when a page is prepared for drawing. Each test fills a
 * ScreenBuffer with Put, passes it to DrawnScreen and compares the result with the input. A blank
 * shows no text colour, so that colour may change freely, while its background and code have to
 * survive. Positions are (column, row) from 1.
 */
#include "tty/drawn_screen.h"

#include <gtest/gtest.h>

#include <string_view>

namespace munvelak {
namespace {

void Put(ScreenBuffer& screen, int column, int row, std::string_view text, std::uint8_t attribute) {
  for (const char code : text)
    screen.At(column++, row) = Cell{static_cast<std::uint8_t>(code), attribute};
}

constexpr std::uint8_t kRedOnBlack = MakeAttribute(kRed, kBlack);
constexpr std::uint8_t kWhiteOnMagenta = MakeAttribute(kWhite, kMagenta);

TEST(DrawnScreen, ABlankBetweenTwoCharactersOfOneColourTakesTheirColour) {
  ScreenBuffer screen;
  Put(screen, 1, 1, "GOOD LUCK!", kRedOnBlack);
  // The gap between the words is white on black and both neighbours are red on black: the
  // backgrounds agree, so it takes red.
  screen.At(5, 1).attribute = MakeAttribute(kWhite, kBlack);
  EXPECT_EQ(DrawnScreen(screen).At(5, 1), (Cell{' ', kRedOnBlack}));
}

TEST(DrawnScreen, OtherBlanksTakeTheColourOfTheirBackground) {
  struct Case {
    std::uint8_t background;
    std::uint8_t expectedText;
  };
  for (const Case& c : {Case{kMagenta, kWhite}, Case{kRed, kYellow}, Case{kGreen, kBlack},
                        Case{kBlack, kLightGrey}}) {
    ScreenBuffer screen;
    Put(screen, 1, 3, "ab   ", MakeAttribute(kLightCyan, c.background));
    screen.At(3, 3).code = 0;  // shown as a blank too
    const ScreenBuffer drawn = DrawnScreen(screen);
    for (int column = 3; column <= 5; ++column) {
      EXPECT_EQ(drawn.At(column, 3), screen.At(column, 3).code == 0
                                         ? (Cell{0, MakeAttribute(c.expectedText, c.background)})
                                         : (Cell{' ', MakeAttribute(c.expectedText, c.background)}))
          << "background " << int{c.background} << ", column " << column;
    }
  }
}

TEST(DrawnScreen, BlanksBetweenColoursOrBackgroundsKeepTheirOwnBackground) {
  ScreenBuffer screen;
  Put(screen, 1, 2, "a", kWhiteOnMagenta);
  // The neighbours match each other, but this blank is black between magenta cells, so it gets
  // light grey, the text colour for black, and not their white.
  Put(screen, 2, 2, " ", MakeAttribute(kWhite, kBlack));
  Put(screen, 3, 2, "b", kWhiteOnMagenta);
  // The blank in column 5 has yellow on its left and white on its right, so the colour for a
  // magenta background decides.
  Put(screen, 4, 2, "c ", MakeAttribute(kYellow, kMagenta));
  Put(screen, 6, 2, "d", kWhiteOnMagenta);
  const ScreenBuffer drawn = DrawnScreen(screen);
  EXPECT_EQ(drawn.At(2, 2), (Cell{' ', MakeAttribute(kLightGrey, kBlack)}));
  EXPECT_EQ(drawn.At(5, 2), (Cell{' ', MakeAttribute(kWhite, kMagenta)}));
  for (int column = 1; column <= kScreenColumns; ++column) {
    for (int row = 1; row <= kScreenRows; ++row) {
      ASSERT_EQ(drawn.At(column, row).Background(), screen.At(column, row).Background());
      ASSERT_EQ(drawn.At(column, row).code, screen.At(column, row).code);
    }
  }
  EXPECT_EQ(drawn.At(4, 2), screen.At(4, 2));
}

}  // namespace
}  // namespace munvelak
