/*
 * Checks the bytes that the screen writer produces for known page changes, using real terminfo
 * entries rather than an emulator. A test fills a page, lets the writer draw it so that the writer
 * knows what the terminal shows, changes some cells and draws again into a string. That string is
 * then compared whole or searched for the sequences that the entry itself defines, so the
 * expectations follow each terminal type.
 */
#include "tty/screen_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace munvelak {
namespace {

constexpr std::uint8_t kWhiteOnMagenta = MakeAttribute(kWhite, kMagenta);

// A function that returns a value cannot use ASSERT_TRUE, so a missing entry is recorded as a
// failure and the test goes on with an empty one.
TerminfoEntry Entry(const char* term) {
  std::optional<TerminfoEntry> entry = LoadTerminfoEntry(term);
  if (!entry) ADD_FAILURE() << term << " is not in the terminfo database";
  return entry.value_or(TerminfoEntry{});
}

// Row 25 keeps its default cells, which the row 25 test relies on.
ScreenBuffer Filled(std::uint8_t attribute) {
  ScreenBuffer screen;
  for (int row = 1; row <= 24; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      screen.At(column, row) = Cell{' ', attribute};
    }
  }
  return screen;
}

// Changes only the characters and keeps each cell's attribute. The column never wraps, so the text
// has to end by column 80.
void Write(ScreenBuffer& screen, int column, int row, std::string_view text) {
  for (const char c : text) screen.At(column++, row).code = static_cast<std::uint8_t>(c);
}

// A writer that has drawn `first` on a terminal of the given size; its first
// update is dropped.
ScreenWriter Drawn(const TerminfoEntry& entry, const ScreenBuffer& first, int rows = 25) {
  // The first draw leaves the cursor at column 1, row 1, the starting point for the next update's
  // moves.
  ScreenWriter writer(entry, true);
  writer.Resize(kScreenColumns, rows);
  std::string ignored;
  writer.TakeOver(ignored);
  writer.Draw(first, 1, 1, ignored);
  return writer;
}

TEST(ScreenWriter, SendsOnlyTheChangedCellAndNoColoursAgain) {
  const TerminfoEntry entry = Entry("xterm-256color");
  ScreenBuffer page = Filled(kWhiteOnMagenta);
  Write(page, 2, 7, "Do you want to take along a stove and fuel?");
  ScreenWriter writer = Drawn(entry, page);

  std::string update;
  writer.Draw(page, 1, 1, update);
  EXPECT_EQ(update, "") << "nothing changed";

  // The text takes columns 2 to 44, so this is the blank after it: (44, 6) counted from 0. Writing
  // the letter moves the cursor to column 46, where the draw wants it, so no second move follows.
  page.At(45, 7).code = 'y';
  writer.Draw(page, 46, 7, update);
  // Colours and attributes stay as the last update left them: no sgr0, no setaf.
  EXPECT_EQ(update, CursorMoves(entry).Cheapest(CursorPosition{0, 0}, CursorPosition{44, 6}) + "y");
}

TEST(ScreenWriter, DrawsRow25OnlyWhereTheConsoleWroteItAndTheTerminalHasIt) {
  const TerminfoEntry entry = Entry("xterm-256color");
  ScreenBuffer page = Filled(kWhiteOnMagenta);
  page.At(1, 25).code = 'q';
  ScreenWriter writer(entry, true);
  writer.Resize(kScreenColumns, 24);
  std::string update;
  writer.TakeOver(update);
  writer.Draw(page, 1, 1, update);
  EXPECT_EQ(update.find('q'), std::string::npos) << "a terminal of 24 rows has no row 25";
  // Grown to 25 rows: the cell the console wrote there is drawn; the rest of
  // row 25 is not erased.
  writer.Resize(kScreenColumns, 25);
  update.clear();
  writer.Draw(page, 1, 1, update);
  // The address counts from 0, row first: 24, 0 is row 25, column 1. Searching from there on keeps
  // erases in the rows above out of the check.
  const std::size_t row25 = update.find(Format(entry.cursorAddress, 24, 0));
  ASSERT_NE(row25, std::string::npos) << update;
  const std::string rest = update.substr(row25);
  EXPECT_NE(rest.find('q'), std::string::npos) << rest;
  EXPECT_EQ(rest.find(entry.eraseLine), std::string::npos) << rest;
}

TEST(ScreenWriter, UsesThePendingWrapOnlyWithLateWrap) {
  struct Case {
    const char* term = nullptr;
    bool lateWrap = false;
  };
  for (const Case& c : {Case{"xterm-256color", true}, Case{"ansi", false}}) {
    const TerminfoEntry entry = Entry(c.term);
    ScreenBuffer page = Filled(kWhiteOnMagenta);
    ScreenWriter writer = Drawn(entry, page);
    Write(page, 1, 3, std::string(80, 'a'));
    Write(page, 1, 4, "b");
    std::string update;
    writer.Draw(page, 2, 4, update);
    // With late wrap the cursor waits at column 80 and the next character lands on row 4 by
    // itself; otherwise row 4, column 1 must be addressed first.
    const std::string between = c.lateWrap ? "" : Format(entry.cursorAddress, 3, 0);
    EXPECT_NE(update.find(std::string(80, 'a') + between + "b"), std::string::npos)
        << c.term << ": " << update;
  }
}

TEST(ScreenWriter, NeverWritesTheBottomRightCellWhereThatWouldScroll) {
  struct Case {
    const char* term = nullptr;
    int rows = 0;
    bool written = false;
  };
  // Column 80 of row 24 is the bottom right cell only with 24 rows; with 25 rows even "ansi" can
  // write it without scrolling.
  const Case cases[] = {{"ansi", 24, false}, {"ansi", 25, true}, {"xterm-256color", 24, true}};
  for (const Case& c : cases) {
    const TerminfoEntry entry = Entry(c.term);
    ScreenBuffer page = Filled(kWhiteOnMagenta);
    ScreenWriter writer = Drawn(entry, page, c.rows);
    page.At(80, 24).code = 'z';
    std::string update;
    writer.Draw(page, 1, 1, update);
    EXPECT_EQ(update.find('z') != std::string::npos, c.written) << c.term << " " << c.rows;
  }
}

TEST(ScreenWriter, ErasesInTheBackgroundOnlyWithBackColourErase) {
  struct Case {
    const char* term = nullptr;
    bool erases = false;
  };
  for (const Case& c : {Case{"xterm-256color", true}, Case{"tmux-256color", false}}) {
    const TerminfoEntry entry = Entry(c.term);
    ScreenBuffer page = Filled(MakeAttribute(kWhite, kBlack));
    ScreenWriter writer = Drawn(entry, page);
    for (int column = 1; column <= kScreenColumns; ++column) {
      page.At(column, 5).attribute = kWhiteOnMagenta;
    }
    std::string update;
    writer.Draw(page, 1, 1, update);
    // Magenta is colour 5 for the terminal too. Without back-colour erase, the erased cells would
    // not take that background, so 80 spaces are expected instead.
    const bool erased =
        update.find(Format(entry.background, 5) + entry.eraseLine) != std::string::npos;
    EXPECT_EQ(erased, c.erases) << c.term << ": " << update;
    EXPECT_EQ(update.find(std::string(80, ' ')) != std::string::npos, !c.erases) << c.term;
  }
}

}  // namespace
}  // namespace munvelak
