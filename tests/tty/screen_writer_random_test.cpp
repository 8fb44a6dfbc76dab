// Random screens through the writer and a real terminal emulator (libvterm):
// the game's own pages reach only some of the writer's paths (a page never
// changes the last column and the next row at once, say), so here each
// update goes from one random screen to the next, with random cells, colours
// and code page 437 characters, in small and large changes, and the cursor
// anywhere. After every update the emulator must show exactly the new
// screen. The draws are seeded: a failure names its update, and a run gives
// the same screens each time.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "tty/screen_writer.h"
#include "tty/terminfo_entry.h"
#include "tty/vterm_model.h"

namespace munvelak {
namespace {

constexpr int kUpdates = 300;
constexpr std::uint32_t kSeed = 20240101;

// How a screen changes from the one before.
enum class Change {
  kCursorOnly,
  kFewCells,
  // The last column of a row and cells past the first of the next: after the
  // last column the terminal's cursor may wait there to wrap.
  kLastColumnAndNextRow,
  kRun,
  kRows,
  // A new page: rows 1 to 24 one blank colour, with a few runs of text.
  kNewPage,
  kEverything,
  kCount,
};

const char* Name(Change change) {
  static constexpr std::array<const char*, static_cast<std::size_t>(Change::kCount)> kNames = {
      "the cursor only", "a few cells", "the last column and the next row",
      "a run in a row",  "whole rows",  "a new page",
      "every cell"};
  return kNames[static_cast<std::size_t>(change)];
}

class RandomScreens {
 public:
  explicit RandomScreens(std::uint32_t seed) : random_(seed) {}

  // A number from 0 to count - 1. Plain modulo, not a distribution, so the
  // draws are the same with every standard library.
  int Below(int count) { return static_cast<int>(random_() % static_cast<std::uint32_t>(count)); }
  int Between(int low, int high) { return low + Below(high - low + 1); }

  // Any code page 437 character, a blank one time in four; any colours.
  Cell AnyCell() {
    const std::uint8_t code = Below(4) == 0 ? ' ' : static_cast<std::uint8_t>(Below(256));
    return {code, static_cast<std::uint8_t>(Below(128))};
  }

  Change Next(ScreenBuffer& screen) {
    const auto change = static_cast<Change>(Below(static_cast<int>(Change::kCount)));
    switch (change) {
      case Change::kCursorOnly:
        break;
      case Change::kFewCells:
        for (int n = Between(1, 6); n > 0; --n) {
          screen.At(Between(1, kScreenColumns), Between(1, kPageRows)) = AnyCell();
        }
        break;
      case Change::kLastColumnAndNextRow: {
        const int row = Between(1, kPageRows - 1);
        screen.At(kScreenColumns, row) = AnyCell();
        for (int n = Between(1, 4); n > 0; --n) {
          screen.At(Between(2, kScreenColumns), row + 1) = AnyCell();
        }
        break;
      }
      case Change::kRun: {
        const int row = Between(1, kPageRows);
        const int first = Between(1, kScreenColumns);
        const int last = Between(first, kScreenColumns);
        const Cell cell = AnyCell();
        const bool sameColours = Below(2) == 0;
        for (int column = first; column <= last; ++column) {
          screen.At(column, row) = sameColours ? Cell{AnyCell().code, cell.attribute} : AnyCell();
        }
        break;
      }
      case Change::kRows:
        for (int n = Between(1, 5); n > 0; --n) {
          const int row = Between(1, kPageRows);
          for (int column = 1; column <= kScreenColumns; ++column)
            screen.At(column, row) = AnyCell();
        }
        break;
      case Change::kNewPage: {
        const Cell blank{' ', static_cast<std::uint8_t>(Below(128))};
        for (int row = 1; row <= kPageRows; ++row) {
          for (int column = 1; column <= kScreenColumns; ++column) screen.At(column, row) = blank;
        }
        for (int n = Between(0, 8); n > 0; --n) {
          const int row = Between(1, kPageRows);
          const int first = Between(1, kScreenColumns);
          const Cell text = AnyCell();
          for (int column = first; column <= std::min(kScreenColumns, first + 20); ++column) {
            screen.At(column, row) = {AnyCell().code, text.attribute};
          }
        }
        break;
      }
      case Change::kEverything:
      case Change::kCount:
        for (int row = 1; row <= kPageRows; ++row) {
          for (int column = 1; column <= kScreenColumns; ++column)
            screen.At(column, row) = AnyCell();
        }
        break;
    }
    return change;
  }

 private:
  std::mt19937 random_;
};

class RandomScreensOnEmulator : public ::testing::TestWithParam<TerminalVariant> {};

TEST_P(RandomScreensOnEmulator, EveryUpdateShowsTheNewScreen) {
  const TerminalVariant variant = GetParam();
  const std::optional<TerminfoEntry> entry = LoadTerminfoEntry(variant.term);
  ASSERT_TRUE(entry) << variant.term << " is not in the terminfo database";
  ScreenWriter writer(*entry, variant.utf8);
  writer.Resize(kScreenColumns, kScreenRows);
  Emulator emulator(variant.utf8);
  std::string bytes;
  writer.TakeOver(bytes);

  RandomScreens random(kSeed);
  ScreenBuffer screen;
  for (int update = 1; update <= kUpdates; ++update) {
    const Change change = random.Next(screen);
    const int column = random.Between(1, kScreenColumns);
    const int row = random.Between(1, kPageRows);
    writer.Draw(screen, column, row, bytes);
    emulator.Feed(bytes);
    bytes.clear();
    ASSERT_TRUE(ShowsScreen(emulator, screen, column, row, writer.Depth(), variant.utf8, *entry))
        << "update " << update << " (" << Name(change) << ", seed " << kSeed << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(TerminalTypes, RandomScreensOnEmulator,
                         ::testing::ValuesIn(kTerminalVariants), VariantName);

}  // namespace
}  // namespace munvelak
