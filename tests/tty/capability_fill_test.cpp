/*
 * Compares the program's own filling of terminal capability strings with Format, the tiparm result
 * used as reference. FillParameters may decline a string by returning false, while
 * FilledCapability must give the right text and length either way. The first test runs over real
 * terminfo entries and the second over handwritten strings that reach operators and nesting, as
 * well as forms that must be declined.
 */
#include "tty/capability_fill.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tty/terminfo_entry.h"

namespace munvelak {
namespace {

// Every terminal type whose strings the writer fills in, against tiparm:
// each capability, filled in and priced without the terminfo library, says
// what tiparm says, over every parameter a page can ask for.
TEST(FillParameters, FillsInAsTiparmDoesForEveryEntrysMovesErasesAndColours) {
  const char* const types[] = {
      "xterm-256color", "xterm",  "xterm-color",     "linux",         "vt100",
      "vt220",          "screen", "screen-256color", "tmux-256color", "rxvt-unicode-256color",
      "Eterm-color",    "ansi",   "cons25",          "mach-color",    "sun",
      "wsvt25",         "pcansi", "cygwin"};
  int filledHere = 0;
  int entries = 0;
  for (const char* type : types) {
    const std::optional<TerminfoEntry> entry = LoadTerminfoEntry(type);
    // Systems differ in the terminal types they have installed, so a missing one is skipped here
    // and the count at the end guards against skipping nearly all.
    if (!entry) continue;
    ++entries;
    const std::vector<std::string> oneParameter = {
        entry->columnAddress, entry->rowAddress,  entry->right,
        entry->left,          entry->up,          entry->down,
        entry->eraseChars,    entry->insertLines, entry->foreground,
        entry->background};
    for (const std::string& capability : oneParameter) {
      if (capability.empty()) continue;
      const FilledCapability filled(capability);
      for (int p = 0; p < 256; ++p) {
        const std::string expected = Format(capability, p);
        std::string ours;
        // A declined string is no failure, but it is not counted, so the total at the end shows
        // that the direct path was really used.
        if (FillParameters(capability, p, 0, ours)) {
          ++filledHere;
          EXPECT_EQ(ours, expected) << type << " " << capability << " " << p;
        }
        EXPECT_EQ(filled(p), expected) << type << " " << capability << " " << p;
        EXPECT_EQ(filled.Cost(p), static_cast<int>(expected.size()))
            << type << " " << capability << " " << p;
      }
    }
    for (const std::string& capability : {entry->cursorAddress, entry->scrollRegion}) {
      if (capability.empty()) continue;
      const FilledCapability filled(capability);
      for (int row = 0; row < 30; ++row) {
        // Steps of 7 give 18 columns from 0 to 119, so each capability is tried at 540 positions,
        // past column 99 where the number grows to three digits.
        for (int column = 0; column < 120; column += 7) {
          const std::string expected = Format(capability, row, column);
          std::string ours;
          if (FillParameters(capability, row, column, ours)) {
            ++filledHere;
            EXPECT_EQ(ours, expected) << type << " " << capability;
          }
          EXPECT_EQ(filled(row, column), expected) << type << " " << capability;
          EXPECT_EQ(filled.Cost(row, column), static_cast<int>(expected.size()))
              << type << " " << capability;
        }
      }
    }
  }
  EXPECT_GE(entries, 5);
  // An entry with all twelve strings filled directly adds 10 x 256 + 2 x 540 = 3640, so it takes
  // at least three such entries to pass.
  EXPECT_GT(filledHere, 10000);
}

// The language's corners, each against tiparm on the same string.
TEST(FillParameters, ReadsConditionalsArithmeticAndConstantsAsTiparmDoes) {
  // First values up to 19 reach each branch of the first string: 3 gives "33", 10 gives "92" and
  // 16 gives "38;5;16" before the "m". Both values start at 0, so division and remainder are also
  // compared with a zero divisor.
  const char* const strings[] = {
      "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m",
      "%?%p1%{3}%>%t%?%p2%{1}%=%tA%eB%;%eC%;",  // nested
      "%p1%p2%*%d,%p1%p2%/%d,%p2%p1%m%d,%p1%{5}%&%d,%p1%{5}%|%d,%p1%{5}%^%d",
      "%p1%!%d%p2%~%d%p1%p2%A%d%p1%p2%O%d",
      "%i%i%p1%d;%p2%d",  // increments once
      "100%%%p1%d",
  };
  for (const char* text : strings) {
    for (int first = 0; first < 20; ++first) {
      for (int second = 0; second < 4; ++second) {
        std::string ours;
        ASSERT_TRUE(FillParameters(text, first, second, ours)) << text;
        EXPECT_EQ(ours, Format(text, first, second)) << text << " " << first << " " << second;
      }
    }
  }
  // What it does not read is left to tiparm, and nothing is appended.
  for (const char* text : {"%p1%c", "%p1%02d", "%p1%Pa%ga%d", "%p1%d%d", "%p1%l%d"}) {
    // The preset text would reveal a partial result: in "%p1%d%d" the first number can be filled
    // in before the second finds the stack empty.
    std::string ours = "kept";
    EXPECT_FALSE(FillParameters(text, 5, 6, ours)) << text;
    EXPECT_EQ(ours, "kept");
  }
}

}  // namespace
}  // namespace munvelak
