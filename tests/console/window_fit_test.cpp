/*
 * Checks the smallest window a page fits in, the search for a number in a text, and whether a text
 * names that smallest size correctly.
 */
#include "console/window_fit.h"

#include <gtest/gtest.h>

#include <string_view>

namespace munvelak {
namespace {

TEST(WindowFitTest, TheMinimumIsTheScreensWidthAndThePageRows) {
  EXPECT_TRUE(WindowFits(kScreenColumns, kPageRows));
  EXPECT_FALSE(WindowFits(kScreenColumns - 1, kPageRows));
  EXPECT_FALSE(WindowFits(kScreenColumns, kPageRows - 1));
}

struct NamingCase {
  std::string_view text;
  bool names;
};

TEST(WindowFitTest, ATextNamesTheMinimumByItsColumnsThenItsRows) {
  // Order and whole numbers count: 24 x 80 has the sizes swapped, and 8 is not taken for 80.
  for (const NamingCase& c : {NamingCase{"at least 80 columns by 24 rows", true},
                              NamingCase{"Need 80 x 24", true}, NamingCase{"80x24", true},
                              NamingCase{"Need 80 x 25", false}, NamingCase{"Need 24 x 80", false},
                              NamingCase{"Need 8 x 24", false}, NamingCase{"", false}}) {
    EXPECT_EQ(NamesMinimumWindow(c.text), c.names) << c.text;
  }
}

TEST(WindowFitTest, FindsANumberAtOrAfterWhereItIsAsked) {
  EXPECT_EQ(FindNumber("a 0 b", 0), 2u);
  // Starting at 1 skips the 24 at index 0 and finds the one at 7.
  EXPECT_EQ(FindNumber("24 and 24", 24, 1), 7u);
  EXPECT_EQ(FindNumber("1234567890", 1234567890), 0u);
  EXPECT_EQ(FindNumber("23", 24), std::string_view::npos);
}

}  // namespace
}  // namespace munvelak
