/*
 * Plays the outfitting dialogue through a simulated terminal and checks the page, the pace and the
 * kit load it leaves behind. FitOut sets the clock, queues the keys, clears the race and runs the
 * dialogue to its end; results are then read from the harness's screen and the shared gameState. A
 * dialogue takes seven keys, or eight when extra parts are refused with n, so a key string has to
 * match the path it takes.
 */
#include "outfit/outfit.h"

#include <gtest/gtest.h>

#include <string>

#include "support/game_harness.h"

namespace munvelak {
namespace {

using testing::GameHarness;
using testing::ShowsAt;
using testing::TimeWhereDrawGives;

constexpr const char* kStove = "Do you want to take along a stove and fuel?";
constexpr const char* kClothing = "Do you want to take along extra clothing?";
constexpr const char* kFlashlight = "Do you want to take along a flashlight and batteries?";
constexpr const char* kRifle = "Do you want to take along a rifle and bullets?";
constexpr const char* kParts = "Do you want to take along extra parts?";
constexpr const char* kStoreParts = "Do you want to store extra parts at checkpoints?";
constexpr const char* kFirstAid = "Do you want to take along a first aid kit?";
constexpr const char* kTent = "Do you want to take along a tent?";

// The outfitting page with a team drawn from `dogDraw` (8 + the draw over 0 to 12).
class OutfitTest : public ::testing::Test {
 protected:
  // Clock and keys come first because the draw reads the clock and the questions read the queued
  // keys as they go. The default draw of 7 gives 15 dogs, whose pace is 1.4 / (15 / 30 + 1.1) =
  // 0.875.
  void FitOut(const std::string& keys, int dogDraw = 7) {
    game_.Clock().Set(TimeWhereDrawGives(13, dogDraw));
    game_.Terminal().Type(keys);
    ResetRace();
    FitOutTeam();
  }

  GameHarness game_;
};

TEST_F(OutfitTest, HeaderShowsTheDrawnTeamInAFieldOfTwo) {
  struct Case {
    int dogDraw;
    double dogs;
    const char* header;
    double pace;
  };
  // The two ends of the draw: 8 dogs give 1.4 / (8 / 30 + 1.1) = 1.02439. The one-digit count is
  // padded to two characters, so both headers have the same length.
  const Case cases[] = {
      {0, 8, "You are allowed from 7 to 21 dogs in your team.  You have  8 dogs.", 1.02439},
      {12, 20, "You are allowed from 7 to 21 dogs in your team.  You have 20 dogs.", 0.79245},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dogDraw);
    FitOut("nnnnnnnn", c.dogDraw);
    EXPECT_EQ(gameState.dogs, c.dogs);
    EXPECT_NEAR(gameState.pace, c.pace, 5e-6);
    EXPECT_TRUE(ShowsAt(game_, 2, 2, c.header));
    // The 66 characters of the header fill columns 2 to 67, so the row must be blank from column
    // 68.
    EXPECT_TRUE(ShowsAt(game_, 68, 2, std::string(11, ' ')));
  }
}

TEST_F(OutfitTest, FramedPageWithRouteKitAndTheQuestionsOnTheirRows) {
  game_.Terminal().KeepHistory(true);
  FitOut("yyyyyyy");
  EXPECT_TRUE(ShowsAt(game_, 1, 1, "\xDA"));
  EXPECT_TRUE(ShowsAt(game_, 80, 23, "\xD9"));
  EXPECT_EQ(game_.Background(40, 20), kMagenta);
  EXPECT_EQ(game_.Foreground(2, 7), kWhite);
  EXPECT_TRUE(ShowsAt(game_, 2, 3, "This is an odd year, so you are going the southern route. "));
  EXPECT_TRUE(ShowsAt(game_, 2, 5,
                      "You have packed the following: axe, sleeping bag, snowshoes, booties, "));
  EXPECT_TRUE(ShowsAt(game_, 2, 6, "promotional material, and food. "));

  struct Row {
    int row;
    std::string shown;  // from column 2, the answer after the question mark
  };
  const Row rows[] = {
      {7, std::string(kStove) + "y "},      {8, std::string(kClothing) + "y "},
      {9, std::string(kFlashlight) + "y "}, {10, std::string(kRifle) + "  "},
      {11, std::string(kParts) + "y "},     {12, std::string(kFirstAid) + "y "},
      {13, std::string(kTent) + "y "},
  };
  for (const Row& r : rows) EXPECT_TRUE(ShowsAt(game_, 2, r.row, r.shown));
  EXPECT_TRUE(ShowsAt(game_, 2, 4, std::string(78, ' ')));
  EXPECT_TRUE(ShowsAt(game_, 2, 14, std::string(78, ' ')));

  // Each key is read with its question already on the page and the cursor
  // right after the question mark.
  const auto& history = game_.Terminal().History();
  ASSERT_EQ(history.size(), 7U);
  // One column past each question: the stove question has 43 characters from column 2, so its
  // answer lands in column 45.
  const int echoColumns[] = {45, 43, 55, 48, 40, 44, 35};
  for (std::size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(history[i].Codes(echoColumns[i], rows[i].row, 1), " ") << "question " << i + 1;
    EXPECT_EQ(history[i].Codes(2, rows[i].row, echoColumns[i] - 2),
              rows[i].shown.substr(0, static_cast<std::size_t>(echoColumns[i] - 2)));
  }
}

TEST_F(OutfitTest, RifleAnswerIsNeverShown) {
  for (const char key : {'y', 'Y', 'n', 'x', '7'}) {
    SCOPED_TRACE(key);
    FitOut(std::string("nnn") + key + "ynn");
    EXPECT_TRUE(ShowsAt(game_, 2, 10, std::string(kRifle) + std::string(31, ' ')));
  }
}

TEST_F(OutfitTest, StorePartsQuestionFollowsOnlyAnNForExtraParts) {
  struct Case {
    std::string keys;
    std::string row11;
  };
  // The storing question takes over row 11 and is ten characters longer than the one it replaces.
  // The 12 blanks after an answer other than n reach column 52, past where its text would have
  // stood.
  const Case cases[] = {
      {"nnnnnyny", std::string(kStoreParts) + "y "},
      {"nnnnNNnn", std::string(kStoreParts) + "N "},
      {"nnnnynn", std::string(kParts) + "y" + std::string(12, ' ')},
      {"nnnnYnn", std::string(kParts) + "Y" + std::string(12, ' ')},
      {"nnnnxnn", std::string(kParts) + "x" + std::string(12, ' ')},
      {"nnnn\rnn", std::string(kParts) + std::string(13, ' ')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    FitOut(c.keys);
    EXPECT_EQ(game_.Terminal().PendingKeys(), 0U);
    EXPECT_TRUE(ShowsAt(game_, 2, 11, c.row11));
    EXPECT_TRUE(ShowsAt(game_, 2, 13, std::string(kTent) + std::string(1, c.keys.back())));
  }
}

// The explicit length 7 keeps the embedded null, which would otherwise end the string. Neither of
// the two codes counts as a yes, so only stove, parts and first aid add to the pace.
TEST_F(OutfitTest, FunctionKeyAnswersTwoQuestions) {
  // F1 arrives as 0 and then its scan code 59 (";").
  FitOut(std::string("y\0;nyyn", 7));
  EXPECT_TRUE(ShowsAt(game_, 2, 8, std::string(kClothing) + std::string(1, '\0')));
  EXPECT_TRUE(ShowsAt(game_, 2, 9, std::string(kFlashlight) + ";"));
  EXPECT_TRUE(ShowsAt(game_, 2, 11, std::string(kParts) + "y"));
  EXPECT_NEAR(gameState.pace, 1.4 / (15.0 / 30 + 1.1) + 0.05 + 0.25 + 0.01, 1e-12);
}

TEST_F(OutfitTest, EnterCountsAsNoAndTakesTheCursorToColumnOne) {
  FitOut("yyyyyy\r");
  EXPECT_TRUE(ShowsAt(game_, 2, 13, std::string(kTent) + " "));
  EXPECT_EQ(game_.Console().CursorColumn(), 1);
  EXPECT_EQ(game_.Console().CursorRow(), 13);
  EXPECT_EQ(gameState.answerKey, '\r');
}

TEST_F(OutfitTest, EachYesChangesThePaceAndTheKitLoadByItsAmount) {
  struct Case {
    std::string keys;
    double change;
  };
  // An x is neither y nor n, so it adds nothing and does not open the storing question, which
  // needs an eighth key. Seven times y sums to 0.05 + 0.05 + 0.01 + 0.03 + 0.25 + 0.01 + 0.1 =
  // 0.50.
  const Case cases[] = {
      {"yxxxxxx", +0.05}, {"xyxxxxx", +0.05},  {"xxyxxxx", +0.01}, {"xxxyxxx", +0.03},
      {"xxxxYxx", +0.25}, {"xxxxnyxx", -0.02}, {"xxxxxyx", +0.01}, {"xxxxxxy", +0.1},
      {"yyyyyyy", +0.50}, {"xxxxnnxx", 0},     {"abcdefg", 0},
  };
  const double base = 1.4 / (15.0 / 30 + 1.1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    FitOut(c.keys);
    EXPECT_NEAR(gameState.pace, base + c.change, 1e-12);
    // The load must equal this case's change alone, so nothing may carry over from the case
    // before.
    EXPECT_NEAR(gameState.kitLoad, c.change, 1e-12);
    EXPECT_EQ(gameState.answerKey, c.keys.back());
  }
}

}  // namespace
}  // namespace munvelak
