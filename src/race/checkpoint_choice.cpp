/*
 * Announces the weather, offers the menu and adds the chosen waiting time to elapsedMinutes, then
 * clears its lines for the incident that RunLeg runs next on the same page. The weather drawn here
 * chooses a text; RunIncident makes its own draw and does not read it.
 */
#include <string>

#include "console/active_console.h"
#include "console/page_frame.h"
#include "race/run_leg.h"
#include "race/trail_table.h"
#include "race/weather_table.h"
#include "state/game_state.h"
#include "state/random.h"

namespace munvelak {
namespace {

constexpr int kLongestWaitDraw = 720;

struct MenuLine {
  int row;
  std::string_view text;
};

constexpr MenuLine kMenuQuestion = {10, "What do you want to do?"};
constexpr MenuLine kMenuContinue = {11, "1.  Continue"};
constexpr MenuLine kMenuWait = {12, "2.  Wait until weather conditions are better"};
constexpr MenuLine kMenuBreak = {13, "3.  Take your 24 hour break here"};
constexpr int kWeatherLineBlanks = 47;

void Blank(int row, std::size_t width) { WriteAt(2, row, std::string(width, ' ')); }

}  // namespace

void ChooseAtCheckpoint() {
  Console& console = ActiveConsole();
  gameState.weather = static_cast<std::int16_t>(FreshRandom(kWeatherKinds));
  AssignBounded(gameState.weatherText, WeatherText(gameState.weather, gameState.checkpoint),
                kWeatherTextLength);
  WriteAt(2, 9, "The weather is ");
  console.Write(gameState.weatherText);
  for (const MenuLine& line : {kMenuQuestion, kMenuContinue, kMenuWait}) {
    WriteAt(2, line.row, line.text);
  }
  console.GoTo(2, kMenuBreak.row);
  if (gameState.breakTaken == 0) console.Write(kMenuBreak.text);

  gameState.menuKey = static_cast<char>(console.ReadKey());
  // The weather line fills 33 characters, 15 of lead-in and 18 of weather text, so 47 blanks cover
  // it.
  Blank(9, kWeatherLineBlanks);
  if (gameState.menuKey == '2') {
    gameState.elapsedMinutes += FreshRandom(kLongestWaitDraw);
  }
  // Once the break is taken this key adds nothing and, like any key other than 2, simply
  // continues.
  if (gameState.menuKey == '3' && gameState.breakTaken == 0) {
    gameState.elapsedMinutes += kBreakMinutes;
    gameState.breakTaken = 1;
  }
  // The incident texts start on row 11, where leftover menu text would show behind a shorter one.
  for (const MenuLine& line : {kMenuQuestion, kMenuContinue, kMenuWait, kMenuBreak}) {
    Blank(line.row, line.text.size());
  }
  console.GoTo(2, 11);
}

}  // namespace munvelak
