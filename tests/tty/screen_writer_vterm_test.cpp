// Every update of whole races, as the writer makes it, fed into a real
// terminal emulator (libvterm) for several terminal types and both kinds of
// locale: after each update the emulator must show the console's screen, cell
// by cell, text and colours, with the cursor where the console has it. This is
// what shows that a small byte stream still draws the same pages.
#include <gtest/gtest.h>
#include <vterm.h>

#include <string>

#include "support/game_harness.h"
#include "tty/screen_writer.h"
#include "tty/terminfo_entry.h"
#include "tty/vterm_model.h"

namespace munvelak {
namespace {

// What row 25 shows before the game starts; no update may touch it.
constexpr std::string_view kRow25Text = "row 25 from before the game";

class WholeRaceOnEmulator : public ::testing::TestWithParam<TerminalVariant> {
 protected:
  void ExpectShows(const Emulator& emulator, const ScreenBuffer& screen, int cursorColumn,
                   int cursorRow, int update) {
    EXPECT_TRUE(ShowsScreen(emulator, screen, cursorColumn, cursorRow, depth_, utf8_, *entry_))
        << "update " << update;
    ExpectRow25Kept(emulator, update, alternateScreen_);
  }

  // On the alternate screen row 25 stays blank; without it (and after the
  // alternate screen is left) it shows what it showed before the game.
  void ExpectRow25Kept(const Emulator& emulator, int update, bool onAlternateScreen) {
    std::u32string expected;
    if (!onAlternateScreen) {
      for (const char c : kRow25Text) expected += static_cast<char32_t>(c);
    }
    expected.resize(kScreenColumns, U' ');
    EXPECT_EQ(emulator.Text(25, 1, kScreenColumns), expected) << "update " << update;
    EXPECT_EQ(emulator.LinesScrolled(), 0) << "update " << update;
  }

  const TerminfoEntry* entry_ = nullptr;
  ColourDepth depth_ = ColourDepth::kNone;
  bool utf8_ = true;
  bool alternateScreen_ = true;
};

TEST_P(WholeRaceOnEmulator, EveryUpdateShowsTheConsolesScreen) {
  const TerminalVariant variant = GetParam();
  utf8_ = variant.utf8;
  const std::optional<TerminfoEntry> entry = LoadTerminfoEntry(variant.term);
  ASSERT_TRUE(entry) << variant.term << " is not in the terminfo database";
  entry_ = &*entry;
  ScreenWriter writer(*entry, utf8_);
  writer.Resize(kScreenColumns, kScreenRows);
  depth_ = writer.Depth();
  alternateScreen_ = writer.HasAlternateScreen();

  Emulator emulator(utf8_);
  emulator.Feed("\x1b[25;1H" + std::string(kRow25Text) + "\x1b[H");
  std::string bytes;
  writer.TakeOver(bytes);

  constexpr std::int64_t kNineInTheMorningMs = 9LL * 3600 * 1000;
  testing::GameHarness game(kNineInTheMorningMs);
  // Equipment answers, a "1" at every checkpoint, a name, then "n". What a
  // page does not take (a race ended early, no name line) is an unknown
  // answer to the replay question, which asks again.
  game.Terminal().Type("ynynyyn" + std::string(25, '1') + "Tessa\r" + "yynnnynn" +
                       std::string(25, '2') + "Ann\r" + "n");
  int update = 0;
  game.Terminal().OnPresent([&](const ScreenBuffer& screen) {
    ++update;
    if (update % 9 == 0) {
      // The picture is lost, as after a stop or a resize, and the terminal's
      // modes are changed: the writer must draw rows 1 to 24 whole again.
      emulator.Feed("\x1b[H\x1b[1;7;35;46m\x0e" +
                    std::string(std::size_t{kScreenColumns} * 24, 'X') + "\x0f\x1b[H");
      writer.Forget();
    }
    const int column = game.Terminal().CursorColumn();
    const int row = game.Terminal().CursorRow();
    writer.Draw(screen, column, row, bytes);
    emulator.Feed(bytes);
    bytes.clear();
    ExpectShows(emulator, screen, column, row, update);
  });
  ASSERT_TRUE(game.RunGameToEnd());
  EXPECT_GT(update, 60);

  // The exit: a terminal without an alternate screen keeps the last page,
  // the cleared black screen; one with it shows what it showed before.
  if (!alternateScreen_) writer.Draw(game.Screen(), 1, 1, bytes);
  writer.GiveBack(false, bytes);
  emulator.Feed(bytes);
  ExpectRow25Kept(emulator, update + 1, false);
  for (int row = 1; row <= 24; ++row) {
    EXPECT_EQ(emulator.Text(row, 1, kScreenColumns), std::u32string(kScreenColumns, U' '))
        << "row " << row << " after the exit";
    if (!alternateScreen_ && depth_ != ColourDepth::kNone) {
      EXPECT_EQ(PcColour(IndexOf(emulator.At(40, row).bg)), kBlack) << "row " << row;
    }
  }
  EXPECT_TRUE(emulator.CursorVisible());
  // The whole screen scrolls again for what follows (no scroll region left).
  emulator.Feed("\x1b[25;1H\n");
  EXPECT_EQ(emulator.LinesScrolled(), 1);
}

INSTANTIATE_TEST_SUITE_P(TerminalTypes, WholeRaceOnEmulator, ::testing::ValuesIn(kTerminalVariants),
                         VariantName);

}  // namespace
}  // namespace munvelak
