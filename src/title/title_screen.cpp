#include "title/title_screen.h"

#include <array>
#include <string>
#include <string_view>

#include "console/active_console.h"
#include "console/page_frame.h"
#include "state/game_state.h"

namespace munvelak {
namespace {

constexpr int kTitlePauseMs = 3000;

constexpr std::string_view kTitleLine = "   Munvelak Trail    ";
constexpr std::string_view kTitleNotice = "  MIT License, 2026  ";
constexpr std::string_view kTitleCredit = " Munvelak developers ";
// The side borders line up only if these texts are as wide as the 21-character top and bottom
// lines.
static_assert(kTitleLine.size() == 21 && kTitleNotice.size() == 21 && kTitleCredit.size() == 21);

constexpr std::size_t kNoticeWidth = 59;
// The second line names the licence as this edition ships it (LICENSE,
// LICENSE.txt, the package's copyright, the page's Licences link); NoticeLine
// pads it to the box's width.
constexpr std::array<std::string_view, 4> kNoticeLines = {
    "   Munvelak Trail is free software under the MIT License.  ",
    "   You may use, copy, change and share it: see " MUNVELAK_LICENCE_FILE ".",
    "   Written by the Munvelak Trail developers.               ",
    "   To reach us, see the README of the project repository.  ",
};
static_assert(kNoticeLines[0].size() == kNoticeWidth && kNoticeLines[1].size() <= kNoticeWidth &&
                  kNoticeLines[2].size() == kNoticeWidth && kNoticeLines[3].size() == kNoticeWidth,
              "a notice line is wider than its box");

std::string NoticeLine(std::size_t line) {
  std::string text(kNoticeLines[line]);
  text.resize(kNoticeWidth, ' ');
  return text;
}

// The colours of the diagonal, by line number modulo 7.
constexpr std::array<int, 7> kGoodLuckColours = {kRed,   kMagenta, kBlue, kCyan,
                                                 kGreen, kYellow,  kWhite};
constexpr int kGoodLuckLines = 23;

std::string BoxRow(char left, std::string_view middle, char right) {
  return left + std::string(middle) + right;
}

// Draws a box whose window is one row taller than the box, so that writing the
// last border character never scrolls; the spare row is then cleared to black.
void DrawBox(int left, int top, int right, int bottom, int textColour, int background,
             const std::string* rows, int rowCount) {
  Console& console = ActiveConsole();
  console.SetWindow(left, top, right, bottom);
  console.SetTextColour(textColour);
  console.SetBackground(background);
  console.Clear();
  for (int row = 1; row <= rowCount; ++row) WriteAt(1, row, rows[row - 1]);
  // The window shrinks to the spare row, so this clear leaves the box above untouched.
  console.SetWindow(left, bottom, right, bottom);
  console.SetBackground(kBlack);
  console.Clear();
}

void DrawTitleBox() {
  const std::string doubleLine(21, '\xCD');
  const std::string rows[] = {
      BoxRow('\xC9', doubleLine, '\xBB'),   BoxRow('\xBA', kTitleLine, '\xBA'),
      BoxRow('\xBA', kTitleNotice, '\xBA'), BoxRow('\xBA', kTitleCredit, '\xBA'),
      BoxRow('\xC8', doubleLine, '\xBC'),
  };
  DrawBox(3, 3, 25, 8, kYellow, kRed, rows, 5);
}

void DrawNoticeBox() {
  const std::string singleLine(kNoticeWidth, '\xC4');
  const std::string rows[] = {
      BoxRow('\xDA', singleLine, '\xBF'),    BoxRow('\xB3', NoticeLine(0), '\xB3'),
      BoxRow('\xB3', NoticeLine(1), '\xB3'), BoxRow('\xB3', NoticeLine(2), '\xB3'),
      BoxRow('\xB3', NoticeLine(3), '\xB3'), BoxRow('\xC0', singleLine, '\xD9'),
  };
  DrawBox(10, 12, 70, 18, kBlack, kGreen, rows, 6);
}

void DrawGoodLuckPage() {
  Console& console = ActiveConsole();
  console.SetWindow(1, 1, 80, 23);
  for (int i = 0; i < kGoodLuckLines; ++i) {
    // Each line starts two columns further right: the last, i = 22, starts at column 45 of row 23
    // and ends at column 54, inside the window, so nothing wraps.
    console.GoTo(2 * i + 1, i + 1);
    // The colours repeat after seven lines: i = 8 gives index 1, magenta.
    console.SetTextColour(kGoodLuckColours[static_cast<std::size_t>(i % 7)]);
    console.Write("GOOD LUCK!");
  }
}

}  // namespace

void TitleScreen() {
  ResetRace();
  ResetScreen();
  DrawTitleBox();
  DrawNoticeBox();
  ActiveConsole().Delay(kTitlePauseMs);
  ResetScreen();
  DrawGoodLuckPage();
  ActiveConsole().Delay(kTitlePauseMs);
}

}  // namespace munvelak
