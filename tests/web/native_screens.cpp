// Plays a whole game on the headless terminal from a fixed time of day and
// prints the screen at every point where the game waits, with the key pressed
// there, as JSON: what the web page must show at the same points for the same
// keys. The keys come from one list per kind of question, taken in turn where
// the game asks that kind of question (so a script fits whatever the draws
// bring); a list used up gives its default (n, 1, Enter, n).
//
// Usage: native_screens MS_SINCE_MIDNIGHT [--outfit KEYS] [--menu KEYS]
//                       [--name KEYS] [--replay KEYS] [--clock held]
//                       [--licence NAME]
// With "--clock held" the time of day stays at MS_SINCE_MIDNIGHT (as a clock
// held by libfaketime does); otherwise pauses and keys move it on. With
// "--licence NAME" the title page's notice names the licence as NAME, as the
// edition compared with does (the page, the Windows zip), and not as this
// build does.
// KEYS are key names separated by spaces, as a browser names them: a
// character, Enter, Backspace, Tab, Escape, F1 to F10, the cursor and editing
// keys, or Control+ a letter.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "console/active_console.h"
#include "console/cp437.h"
#include "console/key_codes.h"
#include "state/clock.h"
#include "state/game_state.h"
#include "state/random.h"
#include "support/headless_terminal.h"
#include "title/run_game.h"

namespace munvelak {
namespace {

struct Wait {
  std::string kind;  // "key", "pause" or "end"
  int delayMs = 0;
  std::string key;  // the key pressed at a key wait
  ScreenBuffer screen;
  int cursorColumn = 1;
  int cursorRow = 1;
  int bells = 0;
};

// The PC codes of a key as the terminal's key decoder gives them.
std::string KeyCodes(const std::string& name) {
  static const std::map<std::string, std::string> kNamed = {
      {"Enter", "\r"},
      {"Backspace", "\b"},
      {"Tab", "\t"},
      {"Escape", "\x1b"},
      {"Space", " "},
      {"F1", std::string(1, '\0') + static_cast<char>(kScanF1)},
      {"F2", std::string(1, '\0') + static_cast<char>(kScanF2)},
      {"F10", std::string(1, '\0') + static_cast<char>(kScanF10)},
      {"ArrowUp", std::string(1, '\0') + static_cast<char>(kScanUp)},
      {"ArrowDown", std::string(1, '\0') + static_cast<char>(kScanDown)},
      {"ArrowLeft", std::string(1, '\0') + static_cast<char>(kScanLeft)},
      {"ArrowRight", std::string(1, '\0') + static_cast<char>(kScanRight)},
      {"Home", std::string(1, '\0') + static_cast<char>(kScanHome)},
      {"End", std::string(1, '\0') + static_cast<char>(kScanEnd)},
      {"PageDown", std::string(1, '\0') + static_cast<char>(kScanPageDown)},
      {"Insert", std::string(1, '\0') + static_cast<char>(kScanInsert)},
      {"Delete", std::string(1, '\0') + static_cast<char>(kScanDelete)},
      {"Shift+Tab", std::string(1, '\0') + static_cast<char>(kScanShiftTab)},
  };
  if (const auto found = kNamed.find(name); found != kNamed.end()) return found->second;
  if (name.size() == 9 && name.compare(0, 8, "Control+") == 0 && name[8] >= 'A' && name[8] <= 'Z') {
    return std::string(1, static_cast<char>(name[8] - 'A' + 1));
  }
  // One character, in UTF-8.
  const auto lead = static_cast<unsigned char>(name[0]);
  char32_t character = lead;
  std::size_t length = 1;
  if (lead >= 0xF0) {
    character = lead & 0x07;
    length = 4;
  } else if (lead >= 0xE0) {
    character = lead & 0x0F;
    length = 3;
  } else if (lead >= 0xC0) {
    character = lead & 0x1F;
    length = 2;
  }
  if (name.size() != length) {
    std::fprintf(stderr, "native_screens: unknown key '%s'\n", name.c_str());
    std::exit(2);
  }
  for (std::size_t i = 1; i < length; ++i) {
    character = (character << 6) | (static_cast<unsigned char>(name[i]) & 0x3F);
  }
  const auto code = UnicodeToCp437(character);
  return code ? std::string(1, static_cast<char>(*code)) : std::string();
}

std::deque<std::string> KeyNames(const std::string& list) {
  std::deque<std::string> names;
  std::istringstream words(list);
  for (std::string name; words >> name;) names.push_back(name);
  return names;
}

// The keys the player presses, by the question on the screen.
struct Player {
  std::deque<std::string> outfit;
  std::deque<std::string> menu;
  std::deque<std::string> name;
  std::deque<std::string> replay;

  std::string NextKey(const ScreenBuffer& screen, int cursorRow) {
    const std::string row = screen.RowText(cursorRow);
    const auto take = [](std::deque<std::string>& keys, const char* fallback) {
      if (keys.empty()) return std::string(fallback);
      std::string key = keys.front();
      keys.pop_front();
      return key;
    };
    if (row.find("play again") != std::string::npos) return take(replay, "n");
    if (row.find("Enter your name") != std::string::npos) return take(name, "Enter");
    if (screen.RowText(10).find("What do you want to do?") != std::string::npos) {
      return take(menu, "1");
    }
    return take(outfit, "n");
  }
};

// The headless terminal, with a player at the keyboard and every wait
// written down as it begins.
class WaitRecorder final : public Terminal {
 public:
  WaitRecorder(HeadlessTerminal& inner, Player& player) : inner_(inner), player_(player) {}

  void Present(const ScreenBuffer& screen, int cursorColumn, int cursorRow) override {
    inner_.Present(screen, cursorColumn, cursorRow);
  }
  int ReadKey() override {
    // The second code of a key is already waiting: no wait, in the page either.
    if (queued_.empty()) {
      if (waits_.size() > kMostWaits) throw ScriptExhausted();
      std::string key;
      do {
        key = player_.NextKey(inner_.LastScreen(), inner_.CursorRow());
        queued_ = KeyCodes(key);
        // A key without a code page 437 character gives no code: the game
        // goes on waiting for the next one.
        Record("key", 0, key);
      } while (queued_.empty());
      inner_.Type(queued_);
    }
    queued_.erase(0, 1);
    return inner_.ReadKey();
  }
  void Pause(int delayMs) override {
    // The page's terminal sets no timer for a pause of no time either.
    if (delayMs > 0) Record("pause", delayMs, "");
    inner_.Pause(delayMs);
  }
  void Bell() override {
    inner_.Bell();
    ++bells_;
  }
  void DiscardTypeahead() override { inner_.DiscardTypeahead(); }

  void Record(const char* kind, int delayMs, const std::string& key) {
    waits_.push_back({kind, delayMs, key, inner_.LastScreen(), inner_.CursorColumn(),
                      inner_.CursorRow(), bells_});
  }
  const std::vector<Wait>& Waits() const { return waits_; }

 private:
  // A script that never ends the game is cut off here.
  static constexpr std::size_t kMostWaits = 20000;
  HeadlessTerminal& inner_;
  Player& player_;
  std::string queued_;
  std::vector<Wait> waits_;
  int bells_ = 0;
};

std::string JsonString(const std::string& utf8) {
  std::string out = "\"";
  for (const char c : utf8) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// The notice's licence line as an edition that ships its licence under
// another name shows it: "see NAME." and then blanks up to the box's border.
std::string RenameLicence(const std::string& row, const std::string& name) {
  static const std::regex kNamed("share it: see [^ ]+\\. *");
  std::smatch found;
  if (name.empty() || !std::regex_search(row, found, kNamed)) return row;
  std::string named = "share it: see " + name + ".";
  named.resize(static_cast<std::size_t>(found.length(0)), ' ');
  return found.prefix().str() + named + found.suffix().str();
}

void PrintWait(const Wait& wait, bool last, const std::string& licence) {
  std::printf("{\"kind\":\"%s\",\"ms\":%d,\"key\":%s,\"cursor\":[%d,%d],\"bells\":%d,\"rows\":[",
              wait.kind.c_str(), wait.delayMs, JsonString(wait.key).c_str(), wait.cursorColumn,
              wait.cursorRow, wait.bells);
  for (int row = 1; row <= kScreenRows; ++row) {
    std::printf("%s%s", JsonString(RenameLicence(wait.screen.RowText(row), licence)).c_str(),
                row < kScreenRows ? "," : "");
  }
  // Each row's attributes as 80 pairs of hex digits: text colour, background.
  std::printf("],\"colours\":[");
  for (int row = 1; row <= kScreenRows; ++row) {
    std::string hex;
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell& cell = wait.screen.At(column, row);
      hex += "0123456789abcdef"[cell.Foreground()];
      hex += "0123456789abcdef"[cell.Background()];
    }
    std::printf("\"%s\"%s", hex.c_str(), row < kScreenRows ? "," : "");
  }
  std::printf("]}%s\n", last ? "" : ",");
}

}  // namespace
}  // namespace munvelak

int main(int argc, char** argv) {
  using namespace munvelak;
  if (argc < 2 || argc % 2 != 0) {
    std::fprintf(stderr,
                 "usage: native_screens MS_SINCE_MIDNIGHT [--outfit KEYS] [--menu KEYS] "
                 "[--name KEYS] [--replay KEYS] [--clock held] [--licence NAME]\n");
    return 2;
  }
  Player player;
  bool held = false;
  std::string licence;
  const std::map<std::string, std::deque<std::string>*> lists = {{"--outfit", &player.outfit},
                                                                 {"--menu", &player.menu},
                                                                 {"--name", &player.name},
                                                                 {"--replay", &player.replay}};
  for (int i = 2; i + 1 < argc; i += 2) {
    const auto found = lists.find(argv[i]);
    if (std::strcmp(argv[i], "--clock") == 0 && std::strcmp(argv[i + 1], "held") == 0) {
      held = true;
      continue;
    }
    if (std::strcmp(argv[i], "--licence") == 0) {
      licence = argv[i + 1];
      continue;
    }
    if (found == lists.end()) {
      std::fprintf(stderr, "native_screens: unknown option '%s'\n", argv[i]);
      return 2;
    }
    *found->second = KeyNames(argv[i + 1]);
  }
  VirtualClock clock(std::strtoll(argv[1], nullptr, 10));
  VirtualClock heldClock(std::strtoll(argv[1], nullptr, 10));
  HeadlessTerminal headless(clock);
  WaitRecorder recorder(headless, player);
  Console console(recorder);
  SetActiveClock(held ? &heldClock : &clock);
  SetActiveConsole(&console);
  gameState = GameState{};
  SetRandomSeed(0);
  bool ended = false;
  try {
    RunGame();
    ended = true;
  } catch (const ScriptExhausted&) {
    // Cut off: the waits so far are printed, marked as not ended.
  }
  if (ended) {
    // The page shows the screen the run ends on, once it is over.
    console.Present();
    recorder.Record("end", 0, "");
  }
  const std::vector<Wait>& waits = recorder.Waits();
  std::printf("{\"ended\":%s,\"waits\":[\n", ended ? "true" : "false");
  for (std::size_t i = 0; i < waits.size(); ++i)
    PrintWait(waits[i], i + 1 == waits.size(), licence);
  std::printf("]}\n");
  return 0;
}
