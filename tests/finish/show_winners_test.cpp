/*
 * Checks the page that lists last year's winners and asks for another game. Show sets the place
 * and name in the shared gameState, resets the screen, queues the keys and runs ShowWinners, which
 * returns on y or n. The terminal's history holds the page shown during the pause first, then a
 * page for each key read, so a test can look at moments that are gone when the call returns. The
 * expected rows are built here from separate figures, with the names taken from the program's own
 * table.
 */
#include "finish/show_winners.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "console/console.h"
#include "console/page_frame.h"
#include "finish/winners_table.h"
#include "support/game_harness.h"

namespace munvelak {
namespace {

using testing::GameHarness;
using testing::kBlankRow;
using testing::ShowsAt;

constexpr const char* kQuestion = "Do you want to play again? [y/n]";

struct PublishedRow {
  int days;
  int hours;
  int minutes;
  const char* money;
};

// Last year's results as the race publishes them; the names are the table's own.
constexpr PublishedRow kPublished[10] = {
    {12, 16, 35, "$50,000"}, {12, 18, 42, "$39,500"}, {12, 21, 59, "$32,000"},
    {12, 22, 34, "$24,500"}, {12, 22, 36, "$19,000"}, {13, 12, 27, "$15,000"},
    {13, 13, 44, "$14,000"}, {13, 13, 44, "$13,000"}, {13, 13, 54, "$12,000"},
    {13, 13, 57, "$11,000"},
};

// Row k of the table as it must stand on screen from column 5: 46 characters.
std::string ExpectedRow(int k) {
  const PublishedRow& row = kPublished[k - 1];
  std::string name(kWinnersTable[static_cast<std::size_t>(k - 1)].musher);
  name.resize(18, ' ');
  char numbers[32];
  std::snprintf(numbers, sizeof numbers, "%02d   %02d    %02d   ", row.days, row.hours,
                row.minutes);
  // The parts add up to 46: 4 for the number, 18 for the name, 1 blank, 16 for the times and 7 for
  // the money. Place 10 has two digits and so gets no leading blank.
  return (k < 10 ? " " : "") + std::to_string(k) + ". " + name + " " + numbers + row.money;
}

class ShowWinnersTest : public ::testing::Test {
 protected:
  // History has to be on before the first page is shown, or TablePage would find none.
  ShowWinnersTest() { game_.Terminal().KeepHistory(true); }

  // The page as a finished race (place 1 to 61) or an ended one (place 0)
  // reaches it, after the screen was reset.
  ReplayChoice Show(int place, const std::string& name, std::string_view keys = "n") {
    gameState.place = static_cast<std::int16_t>(place);
    gameState.playerName = name;
    ResetScreen();
    // The keys go in before the call, which reads them itself and does not return until it has an
    // answer.
    game_.Terminal().Type(keys);
    return ShowWinners();
  }

  // The table as it stood before the question.
  const ScreenBuffer& TablePage() { return game_.Terminal().History().front(); }

  GameHarness game_;
};

TEST_F(ShowWinnersTest, TableRowsAreFortySixCharactersFromColumnFive) {
  Show(0, "");
  const ScreenBuffer& page = TablePage();
  EXPECT_EQ(page.Codes(2, 3, 14), std::string(14, ' '));
  EXPECT_EQ(page.Codes(16, 3, 21), "1991 Munvelak Winners");
  EXPECT_EQ(page.Codes(37, 3, 42), std::string(42, ' '));
  const std::string header = " #  Name               Days Hours Min  Money won";
  ASSERT_EQ(header.size(), 48U);
  EXPECT_EQ(page.Codes(5, 5, 48), header);
  EXPECT_EQ(page.Codes(6, 5, 1), "#");
  EXPECT_EQ(page.Codes(9, 5, 4), "Name");
  EXPECT_EQ(page.Codes(28, 5, 4), "Days");
  EXPECT_EQ(page.Codes(33, 5, 5), "Hours");
  EXPECT_EQ(page.Codes(39, 5, 3), "Min");
  EXPECT_EQ(page.Codes(44, 5, 9), "Money won");
  for (int k = 1; k <= 10; ++k) {
    const std::string expected = ExpectedRow(k);
    ASSERT_EQ(expected.size(), 46U);
    // The 78 columns between the borders are 3 blanks, the 46 of the row and 29 blanks. Place 1 is
    // on row 7, place 10 on row 16.
    EXPECT_EQ(page.Codes(2, 6 + k, 78), "   " + expected + std::string(29, ' ')) << k;
    EXPECT_EQ(WinnersRowText(k), expected);
  }
  // Row 19 is blank too, as the question comes after the pause.
  for (const int row : {2, 4, 6, 17, 18, 19, 20, 21, 22}) {
    EXPECT_EQ(page.Codes(2, row, 78), std::string(78, ' ')) << row;
  }
  EXPECT_EQ(page.At(20, 10).Foreground(), kWhite);
  EXPECT_EQ(page.At(20, 10).Background(), kMagenta);
  EXPECT_EQ(page.Codes(1, 1, 1), "\xDA");
}

TEST_F(ShowWinnersTest, MusherNamesAreDistinctAndFitTheirColumn) {
  std::set<std::string_view> names;
  for (const WinnersRow& row : kWinnersTable) {
    EXPECT_FALSE(row.musher.empty());
    EXPECT_LE(row.musher.size(), 18U) << row.musher;
    EXPECT_NE(row.musher.back(), ' ') << row.musher;
    names.insert(row.musher);
  }
  EXPECT_EQ(names.size(), 10U);
}

TEST_F(ShowWinnersTest, PlayerNameIsWrittenOverTheStartOfTheRowOfThePlace) {
  struct Case {
    int place;
    std::string name;
  };
  const Case cases[] = {
      {1, "Zed"},
      {9, "Nina Okpik"},
      {10, "Ola"},
      {2, "ABCDEFGHIJKLMNOPQRS"},   // 19 characters cover the blank at column 27
      {3, "ABCDEFGHIJKLMNOPQRST"},  // 20 also cover the first digit of the days
      {4, "Maximilian Northwd"},    // exactly the column
      {5, ""},                      // leaves the row as it was
      {11, "Zed"},                  // no entry outside the top ten
      {61, "Zed"},
      {0, "Zed"},  // a race that ended early
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    game_.Terminal().KeepHistory(false);
    Show(c.place, c.name);
    // Quitting resets the console, so the page is read from what the terminal was last shown,
    // while the answer was awaited.
    const ScreenBuffer& page = game_.Terminal().LastScreen();
    for (int k = 1; k <= 10; ++k) {
      std::string expected = ExpectedRow(k);
      // Offset 4 is screen column 9, where the names start. As many characters go out as come in,
      // so the row stays 46 long and whatever stood behind a short name remains.
      if (k == c.place) expected.replace(4, c.name.size(), c.name);
      EXPECT_EQ(page.Codes(5, 6 + k, 46), expected) << "row " << k;
    }
  }
}

TEST_F(ShowWinnersTest, ReplayQuestionIsAskedInYellowUntilYOrN) {
  // Seven keys: x, 5, a blank, Enter, the two codes of F1, then y, the one answer among them.
  const std::string keys = std::string("x5 \r", 4) + std::string(1, '\0') + ";" + "y";
  game_.Terminal().KeepHistory(true);
  EXPECT_EQ(Show(0, "", keys), ReplayChoice::kPlayAgain);
  EXPECT_EQ(game_.Terminal().Pauses(), (std::vector<int>{5000}));
  const auto& history = game_.Terminal().History();
  // One page for the 5000 ms pause and one per key: 8 in all.
  ASSERT_EQ(history.size(), 1 + keys.size());
  EXPECT_EQ(history[0].Codes(30, 19, 33), std::string(33, ' '));
  // At each read the question stands at column 30 with the previous key echoed after it.
  for (std::size_t read = 0; read < keys.size(); ++read) {
    SCOPED_TRACE(read);
    const ScreenBuffer& page = history[1 + read];
    EXPECT_EQ(page.Codes(30, 19, 32), kQuestion);
    // The question is 32 characters long and ends at column 61, so the echo falls on column 62.
    for (int column = 30; column <= 61; ++column) {
      ASSERT_EQ(page.At(column, 19).Foreground(), kYellow) << column;
      ASSERT_EQ(page.At(column, 19).Background(), kMagenta) << column;
    }
    EXPECT_EQ(page.Codes(2, 19, 28), std::string(28, ' '));
  }
  EXPECT_EQ(history[2].Codes(62, 19, 1), "x");
  EXPECT_EQ(history[2].At(62, 19).Foreground(), kYellow);
  EXPECT_EQ(history[3].Codes(62, 19, 1), "5");
  EXPECT_EQ(history[4].Codes(62, 19, 1), " ");
  EXPECT_EQ(history[5].Codes(62, 19, 1), " ");  // Enter only moved the cursor
  EXPECT_EQ(history[6].Codes(62, 19, 1), std::string(1, '\0'));
  EXPECT_EQ(history[7].Codes(62, 19, 1), ";");
  // The y is echoed after the last read, so it is on the console but in no page of the history.
  EXPECT_TRUE(ShowsAt(game_, 30, 19, std::string(kQuestion) + "y"));
  EXPECT_EQ(game_.Foreground(62, 19), kYellow);
}

TEST_F(ShowWinnersTest, YesResetsTheRaceNoResetsTheScreen) {
  struct Case {
    const char* keys;
    ReplayChoice choice;
  };
  const Case cases[] = {
      {"y", ReplayChoice::kPlayAgain}, {"Y", ReplayChoice::kPlayAgain},
      {"n", ReplayChoice::kQuit},      {"N", ReplayChoice::kQuit},
      {"1qn", ReplayChoice::kQuit},    {"\x1bY", ReplayChoice::kPlayAgain},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // Set again for each case, since an earlier yes has put most of these to 0.
    gameState.checkpoint = 27;
    gameState.days = 13;
    gameState.hours = 2;
    gameState.minutes = 7.5;
    gameState.breakTaken = 1;
    gameState.elapsedMinutes = 18855;
    gameState.milesTravelled = 1163;
    EXPECT_EQ(Show(4, "Nina", c.keys), c.choice);
    // No key is left over: those before the answer, like 1 and q, are read and passed over.
    EXPECT_EQ(game_.Terminal().PendingKeys(), 0U);
    EXPECT_EQ(gameState.playerName, "Nina");
    // The name, the elapsed minutes and the miles survive either answer; what a yes clears is
    // checked below.
    EXPECT_EQ(gameState.elapsedMinutes, 18855);
    EXPECT_EQ(gameState.milesTravelled, 1163);
    if (c.choice == ReplayChoice::kPlayAgain) {
      EXPECT_EQ(gameState.checkpoint, 0);
      EXPECT_EQ(gameState.days, 0);
      EXPECT_EQ(gameState.hours, 0);
      EXPECT_EQ(gameState.minutes, 0);
      EXPECT_EQ(gameState.breakTaken, 0);
      EXPECT_EQ(gameState.place, 0);
    } else {
      // A no resets the screen instead and leaves the checkpoint as it was.
      EXPECT_EQ(gameState.checkpoint, 27);
      for (int row = 1; row <= 24; ++row) {
        EXPECT_TRUE(ShowsAt(game_, 1, row, kBlankRow)) << row;
        EXPECT_EQ(game_.Background(1, row), kBlack) << row;
      }
      EXPECT_EQ(game_.Console().TextColour(), kWhite);
      EXPECT_EQ(game_.Console().BackgroundColour(), kBlack);
    }
  }
}

}  // namespace
}  // namespace munvelak
