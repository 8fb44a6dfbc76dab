#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "tty/packed_strings.h"

namespace munvelak {

// What the backend uses of a terminal's terminfo entry, read once at start so
// that the rest of the backend never calls into the terminfo library except to
// fill in parameters. An absent string capability is empty; every string is
// kept without its padding (see StripPadding).
struct TerminfoEntry {
  // Flags.
  bool autoMargins = false;       // am: writing the last column wraps
  bool lateWrap = false;          // xenl: ... but only when the next character comes
  bool backColourErase = false;   // bce: erasing fills with the current background
  bool moveInAttributes = false;  // msgr: the cursor may move while attributes are set
  int colours = 0;                // colors, 0 when absent

  // Cursor moves; the parameterised ones are used through Format.
  std::string cursorAddress;    // cup (row, column), counted from 0
  std::string cursorHome;       // home
  std::string columnAddress;    // hpa (column)
  std::string rowAddress;       // vpa (row)
  std::string carriageReturn;   // cr
  std::string right, rightOne;  // cuf (n), cuf1
  std::string left, leftOne;    // cub (n), cub1
  std::string up, upOne;        // cuu (n), cuu1
  std::string down, downOne;    // cud (n), cud1

  // Erasing.
  std::string eraseLine;     // el: to the end of the line
  std::string eraseChars;    // ech (n): n cells from the cursor, which stays
  std::string clearScreen;   // clear: the whole screen, cursor home
  std::string scrollRegion;  // csr (top, bottom): the rows that scroll
  std::string insertLines;   // il (n): n blank lines at the cursor's row

  // Attributes and colours.
  std::string attributesOff;  // sgr0
  std::string bold;           // bold
  std::string reverse;        // rev
  std::string foreground;     // setaf (colour)
  std::string background;     // setab (colour)

  // The alternate character set, for line drawing without Unicode.
  std::string lineDrawingOn;      // smacs
  std::string lineDrawingOff;     // rmacs
  std::string lineDrawingEnable;  // enacs
  std::string lineDrawingMap;     // acsc: pairs of (VT100 letter, character to send)

  // The session.
  std::string alternateScreenOn;   // smcup
  std::string alternateScreenOff;  // rmcup
  std::string keypadOff;           // rmkx
  std::string autoWrapOn;          // smam
  std::string cursorHidden;        // civis
  std::string cursorNormal;        // cnorm
  std::string audibleBell;         // bel
};

// Loads the entry of the terminal type in TERM (for the terminal on standard
// output), or of `type` when given; nullopt when the database has none.
std::optional<TerminfoEntry> LoadTerminfoEntry(const char* type = nullptr);

// A capability with its parameters filled in (through tiparm), without padding.
std::string Format(const std::string& capability, int first);
std::string Format(const std::string& capability, int first, int second);

// A capability of one or two parameters, priced and filled in without the
// terminfo library where it is plain decimal substitution (%p1%d, %p2%d, %i
// and literal text, as every cursor move, erase and scroll region of the
// common entries is): the text around the numbers is worked out once, when
// the entry is read, and a price is its length plus the numbers' digits.
// Any other capability is filled in once per parameter value, by
// FillParameters where it reads the string and else by tiparm, and kept.
//
// The capability is the entry's own string, kept by reference: the entry must
// outlive it, as it outlives every writer made from it.
class FilledCapability {
 public:
  explicit FilledCapability(const std::string& capability);
  // A temporary string would be gone before the capability is used.
  explicit FilledCapability(std::string&&) = delete;

  bool Present() const { return !capability_.empty(); }
  // The bytes that the filled-in capability takes; 0 where the entry lacks it.
  int Cost(int first, int second = 0) const;
  void AppendTo(std::string& out, int first, int second = 0) const;
  // The filled-in string; empty where the entry lacks the capability.
  std::string operator()(int first, int second = 0) const;

 private:
  // One number of a plain capability: it follows the text up to textEnd.
  struct Slot {
    std::uint16_t textEnd = 0;
    std::uint8_t parameter = 0;  // 0 for the first, 1 for the second
    std::uint8_t increment = 0;  // 1 after %i
  };
  static constexpr std::size_t kMostSlots = 2;

  bool Parse();
  int Parameter(const Slot& slot, int first, int second) const;
  std::string_view Kept(int first, int second) const;

  const std::string& capability_;
  bool plain_ = false;
  std::string text_;
  std::array<Slot, kMostSlots> slots_{};
  std::size_t slotCount_ = 0;
  mutable PackedStrings strings_;
};

// Terminfo strings may carry padding, "$<5>" or "$<2*/>": a delay for slow
// serial lines, which tputs would turn into pad characters or a sleep. The
// terminals this game runs on (emulators, the Linux console) need none, so it
// is removed.
std::string StripPadding(std::string_view capability);

}  // namespace munvelak
