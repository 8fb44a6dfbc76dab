#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>

#include "support/game_harness.h"

namespace munvelak {
namespace {

using testing::GameHarness;

constexpr int kKeys = 100000;
// The two timed title pages that open every run have no frame.
constexpr int kTitlePages = 2;
constexpr std::uint8_t kBorderAttribute = MakeAttribute(kWhite, kMagenta);

enum class KeyKind { kPrintable, kDigit, kYesOrNo, kEnter, kEscape, kControl, kFunctionKey };

struct KeyMix {
  KeyKind kind;
  double weight;
};

constexpr std::array<KeyMix, 7> kKeyMix = {{
    {KeyKind::kPrintable, 30},
    {KeyKind::kDigit, 20},
    {KeyKind::kYesOrNo, 12},
    {KeyKind::kEnter, 12},
    {KeyKind::kEscape, 6},
    {KeyKind::kControl, 10},
    {KeyKind::kFunctionKey, 10},
}};

// The scan codes that keys without a character bring after their 0.
constexpr std::array<std::uint8_t, 24> kScanCodes = {3,  15, 59, 60, 61, 62, 63,  64,
                                                     65, 66, 67, 68, 71, 72, 73,  75,
                                                     77, 79, 80, 81, 82, 83, 133, 134};

template <typename Table>
auto Pick(std::mt19937& generator, const Table& table) {
  return table[std::uniform_int_distribution<std::size_t>(0, table.size() - 1)(generator)];
}

// `count` keys from a fixed-seed generator; a function key counts as one key
// of two codes.
std::string RandomKeys(std::uint32_t seed, int count) {
  std::mt19937 generator(seed);
  std::array<double, kKeyMix.size()> weights{};
  for (std::size_t i = 0; i < kKeyMix.size(); ++i) weights[i] = kKeyMix[i].weight;
  std::discrete_distribution<std::size_t> kinds(weights.begin(), weights.end());
  std::uniform_int_distribution<int> printable(0x20, 0xFE);
  std::uniform_int_distribution<int> control(1, 31);
  constexpr std::array<char, 3> kDigits = {'1', '2', '3'};
  constexpr std::array<char, 4> kYesNo = {'y', 'n', 'Y', 'N'};
  std::string keys;
  for (int i = 0; i < count; ++i) {
    switch (kKeyMix[kinds(generator)].kind) {
      case KeyKind::kPrintable:
        keys += static_cast<char>(printable(generator));
        break;
      case KeyKind::kDigit:
        keys += Pick(generator, kDigits);
        break;
      case KeyKind::kYesOrNo:
        keys += Pick(generator, kYesNo);
        break;
      case KeyKind::kEnter:
        keys += '\r';
        break;
      case KeyKind::kEscape:
        keys += '\x1B';
        break;
      case KeyKind::kControl:
        keys += static_cast<char>(control(generator));
        break;
      case KeyKind::kFunctionKey:
        keys += '\0';
        keys += static_cast<char>(Pick(generator, kScanCodes));
        break;
    }
  }
  return keys;
}

// What is wrong with the border of a page: empty when rows 1 and 23 and
// columns 1 and 80 of rows 2 to 22 hold exactly the frame, white on magenta.
std::string FrameFault(const ScreenBuffer& screen) {
  const auto wrong = [&](int column, int row, std::uint8_t code) {
    return screen.At(column, row) != Cell{code, kBorderAttribute};
  };
  for (int column = 1; column <= kScreenColumns; ++column) {
    const bool corner = column == 1 || column == kScreenColumns;
    const std::uint8_t top = column == 1 ? 0xDA : column == kScreenColumns ? 0xBF : 0xC4;
    const std::uint8_t bottom = column == 1 ? 0xC0 : column == kScreenColumns ? 0xD9 : 0xC4;
    if (wrong(column, 1, top) || wrong(column, 23, bottom)) {
      return "the border at column " + std::to_string(column) + (corner ? " (a corner)" : "") +
             " of row 1 or 23 was overwritten:\n" + screen.ToString();
    }
  }
  for (int row = 2; row <= 22; ++row) {
    if (wrong(1, row, 0xB3) || wrong(kScreenColumns, row, 0xB3)) {
      return "the side border of row " + std::to_string(row) + " was overwritten:\n" +
             screen.ToString();
    }
  }
  return "";
}

enum class Page { kTitle, kOutfit, kLeg, kArrival, kWinners };

Page PageShown(const ScreenBuffer& screen) {
  if (screen.Codes(2, 5, 29) == "You have packed the following") return Page::kOutfit;
  if (screen.RowCodes(3).find("CONGRATULATIONS") != std::string::npos) return Page::kArrival;
  if (screen.RowCodes(3).find("Winners") != std::string::npos) return Page::kWinners;
  return Page::kLeg;
}

// Random keys of every kind, typed whenever the game reads one, with a
// varying time passing before each page: every page after the title pages
// keeps its frame whole and nothing ever touches row 25.
TEST(RandomKeySoak, EveryPageKeepsItsFrameAndRow25StaysUntouched) {
  GameHarness game;
  HeadlessTerminal& terminal = game.Terminal();
  Console& console = game.Console();
  console.SetWindow(1, 25, kScreenColumns, 25);
  console.SetTextColour(kLightCyan);
  console.Write("Row 25 belongs to whatever the terminal showed before the game.");
  const std::string row25 = game.Row(25);
  terminal.Type(RandomKeys(1991, kKeys));

  std::mt19937 clockSteps(26);
  std::uniform_int_distribution<int> stepMs(0, 5000);
  int pagesInRun = 0;
  int faults = 0;
  std::string firstFault;
  Page previous = Page::kTitle;
  std::array<int, 5> pagesEntered{};
  int earlyEndings = 0;
  terminal.OnPresent([&](const ScreenBuffer& screen) {
    game.Clock().Advance(stepMs(clockSteps));
    std::string fault;
    if (screen.RowCodes(25) != row25) fault = "row 25 was written";
    if (++pagesInRun > kTitlePages) {
      if (fault.empty()) fault = FrameFault(screen);
      const Page page = PageShown(screen);
      if (page != previous) {
        ++pagesEntered[static_cast<std::size_t>(page)];
        if (previous == Page::kLeg && page == Page::kWinners) ++earlyEndings;
      }
      previous = page;
    }
    if (!fault.empty() && faults++ == 0) firstFault = fault;
  });

  int runsEnded = 0;
  for (;;) {
    pagesInRun = 0;
    previous = Page::kTitle;
    if (!game.RunGameToEnd()) break;
    ++runsEnded;
  }

  EXPECT_EQ(faults, 0) << "first fault: " << firstFault;
  EXPECT_EQ(terminal.PendingKeys(), 0U);
  // The keys must have taken the game through many whole races of each kind.
  EXPECT_GT(pagesEntered[static_cast<std::size_t>(Page::kOutfit)], 1000);
  EXPECT_GT(pagesEntered[static_cast<std::size_t>(Page::kArrival)], 100);
  EXPECT_GT(earlyEndings, 100);
  EXPECT_GT(runsEnded, 100);
}

}  // namespace
}  // namespace munvelak
