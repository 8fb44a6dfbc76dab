/*
 * Holds the fixed results table that ShowWinners prints, in order of finish, and checks at compile
 * time that the names fit their column.
 */
#pragma once

#include <array>
#include <string_view>

namespace munvelak {

struct WinnersRow {
  std::string_view musher;  // at most 18 characters
  int days;
  int hours;
  int minutes;
  // Ready to print, with dollar sign and comma; its seven characters bring the row to 46.
  std::string_view moneyWon;
};

// Last year's ten best finishers. Rows 7 and 8 share a time.
inline constexpr std::array<WinnersRow, 10> kWinnersTable = {{
    {"Torvald Aukstikaln", 12, 16, 35, "$50,000"},
    {"Marnie Okpealuk", 12, 18, 42, "$39,500"},
    {"Iver Ptarmigan", 12, 21, 59, "$32,000"},
    {"Dessa Kvichak", 12, 22, 34, "$24,500"},
    {"Lyle Tanacross", 12, 22, 36, "$19,000"},
    {"Hollis Nunivak", 13, 12, 27, "$15,000"},
    {"Greta Shungnak", 13, 13, 44, "$14,000"},
    {"Oskar Tolovana", 13, 13, 44, "$13,000"},
    {"Wren Chulitna", 13, 13, 54, "$12,000"},
    {"Abel Koyukuk", 13, 13, 57, "$11,000"},
}};

// A longer name would push the columns after it to the right, since the row prints the whole name.
constexpr bool MusherNamesFit() {
  for (const WinnersRow& row : kWinnersTable) {
    if (row.musher.size() > 18) return false;
  }
  return true;
}
static_assert(MusherNamesFit());

}  // namespace munvelak
