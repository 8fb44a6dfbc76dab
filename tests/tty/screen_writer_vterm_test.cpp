// Every update of whole races, as the writer makes it, fed into a real
// terminal emulator (libvterm) for several terminal types and both kinds of
// locale: after each update the emulator must show the console's screen, cell
// by cell, text and colours, with the cursor where the console has it. This is
// what shows that a small byte stream still draws the same pages.
#include <gtest/gtest.h>
#include <vterm.h>

#include <ostream>
#include <string>

#include "console/cp437.h"
#include "support/game_harness.h"
#include "tty/colour_map.h"
#include "tty/line_drawing_fallback.h"
#include "tty/screen_writer.h"
#include "tty/terminfo_entry.h"

namespace munvelak {
namespace {

// What row 25 shows before the game starts; no update may touch it.
constexpr std::string_view kRow25Text = "row 25 from before the game";

// The emulator's screen, with what it was told about the cursor and scrolling.
class Emulator {
 public:
  Emulator(bool utf8) : vt_(vterm_new(kScreenRows, kScreenColumns)) {
    vterm_set_utf8(vt_, utf8 ? 1 : 0);
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_enable_altscreen(screen_, 1);
    callbacks_.settermprop = &Emulator::OnProperty;
    callbacks_.sb_pushline = &Emulator::OnScroll;
    vterm_screen_set_callbacks(screen_, &callbacks_, this);
    vterm_screen_reset(screen_, 1);
  }
  ~Emulator() { vterm_free(vt_); }
  Emulator(const Emulator&) = delete;
  Emulator& operator=(const Emulator&) = delete;

  void Feed(std::string_view bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }

  VTermScreenCell At(int column, int row) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
    return cell;
  }
  std::u32string Text(int row, int column, int length) const {
    std::u32string text;
    for (int c = column; c < column + length; ++c) {
      const char32_t ch = At(c, row).chars[0];
      text += ch == 0 ? U' ' : ch;
    }
    return text;
  }
  VTermPos Cursor() const {
    VTermPos position{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &position);
    return position;
  }
  bool CursorVisible() const { return cursorVisible_; }
  int LinesScrolled() const { return linesScrolled_; }

 private:
  static int OnProperty(VTermProp property, VTermValue* value, void* self) {
    if (property == VTERM_PROP_CURSORVISIBLE) {
      static_cast<Emulator*>(self)->cursorVisible_ = value->boolean != 0;
    }
    return 1;
  }
  static int OnScroll(int, const VTermScreenCell*, void* self) {
    ++static_cast<Emulator*>(self)->linesScrolled_;
    return 1;
  }

  VTerm* vt_;
  VTermScreen* screen_ = nullptr;
  VTermScreenCallbacks callbacks_{};
  bool cursorVisible_ = true;
  int linesScrolled_ = 0;
};

// The PC colour of a terminal colour number (0 to 15).
int PcColour(int terminalColour) {
  for (int pc = 0; pc < 8; ++pc) {
    if (kPcToTerminalColour[static_cast<std::size_t>(pc)] == (terminalColour & 7)) {
      return pc + (terminalColour >= 8 ? 8 : 0);
    }
  }
  return -1;
}

int IndexOf(const VTermColor& colour) {
  return VTERM_COLOR_IS_INDEXED(&colour) ? colour.indexed.idx : -1;
}

// What the emulator shows of a line-drawing letter in the DEC set.
char32_t DecGraphic(char letter) {
  static const std::u32string_view kGlyphs = U"◆▒␉␌␍␊°±␤␋┘┐┌└┼⎺⎻─⎼⎽├┤┴┬│≤≥π≠£·";
  return kGlyphs[static_cast<std::size_t>(letter - '`')];
}

char32_t ExpectedCharacter(std::uint8_t code, bool utf8) {
  if (kCp437ToUnicode[code] == U' ') return U' ';
  if (utf8) return kCp437ToUnicode[code];
  if (code == 0xFF) return U' ';
  if (code >= 0x20 && code < 0x7F) return code;
  if (const char letter = LineDrawingLetter(code); letter >= '`') return DecGraphic(letter);
  // The letters below '`' (arrows, block) are ones these terminals' sets lack.
  if (const char letter = LineDrawingLetter(code); letter != 0) return LineDrawingAsciiFor(letter);
  return U'.';
}

// Compares one cell; returns an empty string or what differs.
std::string Difference(const Cell& cell, const VTermScreenCell& shown, ColourDepth depth,
                       bool utf8) {
  const char32_t expected = ExpectedCharacter(cell.code, utf8);
  const char32_t actual = shown.chars[0] == 0 ? U' ' : shown.chars[0];
  if (actual != expected) return "character " + std::to_string(actual);
  const bool blank = expected == U' ';
  if (depth == ColourDepth::kNone) {
    if (shown.attrs.reverse != (cell.Background() != kBlack)) return "reverse";
    if (!blank && shown.attrs.bold != (cell.Foreground() >= kDarkGrey)) return "bold";
    return {};
  }
  if (shown.attrs.reverse) return "reverse";
  if (PcColour(IndexOf(shown.bg)) != cell.Background()) {
    return "background " + std::to_string(IndexOf(shown.bg));
  }
  if (blank) return {};
  const int foreground = IndexOf(shown.fg);
  const bool bold = shown.attrs.bold != 0;
  const int pc = PcColour(foreground) + (depth == ColourDepth::kEight && bold ? 8 : 0);
  if (depth == ColourDepth::kSixteen && bold) return "bold";
  if (foreground < 0 || pc != cell.Foreground()) return "text colour " + std::to_string(foreground);
  return {};
}

struct Variant {
  const char* term = nullptr;
  bool utf8 = true;
  friend void PrintTo(const Variant& variant, std::ostream* out) {
    *out << variant.term << (variant.utf8 ? " in C.UTF-8" : " in C");
  }
};

class WholeRaceOnEmulator : public ::testing::TestWithParam<Variant> {
 protected:
  void ExpectShows(const Emulator& emulator, const ScreenBuffer& screen, int cursorColumn,
                   int cursorRow, int update) {
    int differences = 0;
    for (int row = 1; row <= 24 && differences < 5; ++row) {
      for (int column = 1; column <= kScreenColumns && differences < 5; ++column) {
        const std::string difference =
            Difference(screen.At(column, row), emulator.At(column, row), depth_, utf8_);
        if (difference.empty()) continue;
        ++differences;
        ADD_FAILURE() << "update " << update << ", column " << column << ", row " << row
                      << ": " << difference << "; the console's row reads \""
                      << screen.RowCodes(row) << "\"";
      }
    }
    EXPECT_EQ(emulator.Cursor().col, cursorColumn - 1) << "update " << update;
    EXPECT_EQ(emulator.Cursor().row, cursorRow - 1) << "update " << update;
    EXPECT_TRUE(emulator.CursorVisible()) << "update " << update;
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

  ColourDepth depth_ = ColourDepth::kNone;
  bool utf8_ = true;
  bool alternateScreen_ = true;
};

TEST_P(WholeRaceOnEmulator, EveryUpdateShowsTheConsolesScreen) {
  const Variant variant = GetParam();
  utf8_ = variant.utf8;
  const std::optional<TerminfoEntry> entry = LoadTerminfoEntry(variant.term);
  ASSERT_TRUE(entry) << variant.term << " is not in the terminfo database";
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
      emulator.Feed("\x1b[H\x1b[1;7;35;46m\x0e" + std::string(std::size_t{kScreenColumns} * 24, 'X') + "\x0f\x1b[H");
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

// Sixteen colours with and without back-colour erase (tmux-256color has none),
// eight colours, no alternate screen (linux), no colours at all (vt100).
INSTANTIATE_TEST_SUITE_P(
    TerminalTypes, WholeRaceOnEmulator,
    ::testing::Values(Variant{"xterm-256color", true}, Variant{"xterm-256color", false},
                      Variant{"tmux-256color", true}, Variant{"tmux-256color", false},
                      Variant{"screen", true}, Variant{"screen", false},
                      Variant{"xterm", true}, Variant{"xterm", false},
                      Variant{"linux", true}, Variant{"linux", false},
                      Variant{"vt100", true}, Variant{"vt100", false}),
    [](const ::testing::TestParamInfo<Variant>& info) {
      std::string name = std::string(info.param.term) + (info.param.utf8 ? "_utf8" : "_c");
      for (char& c : name) {
        if (c == '-') c = '_';
      }
      return name;
    });

}  // namespace
}  // namespace munvelak
