// The only file that reads the terminfo database. term.h defines a macro for
// every capability's long name (columns, lines, bell, ...), so it is included
// here and nowhere else.
#include "tty/terminfo_entry.h"

#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

#include "tty/capability_fill.h"

namespace munvelak {
namespace {

// An absent capability is a null pointer, a cancelled one (char*)-1.
bool Present(const char* value) {
  return value != nullptr && value != reinterpret_cast<const char*>(-1);  // NOLINT
}

// The capabilities are read straight from the loaded entry through term.h's
// names: tigetstr and tigetflag would look each one up by its short name
// among several hundred.
std::string String(const char* value) {
  return Present(value) ? StripPadding(value) : std::string();
}

// A cancelled flag is negative, as tigetflag would answer it.
bool Flag(int value) { return value > 0; }

int Digits(int value) {
  int digits = value < 0 ? 2 : 1;
  for (unsigned rest = value < 0 ? 0U - static_cast<unsigned>(value) : static_cast<unsigned>(value);
       rest >= 10; rest /= 10) {
    ++digits;
  }
  return digits;
}

}  // namespace

std::string StripPadding(std::string_view capability) {
  if (capability.find("$<") == std::string_view::npos) return std::string(capability);
  std::string out;
  out.reserve(capability.size());
  for (std::size_t i = 0; i < capability.size(); ++i) {
    if (capability.substr(i, 2) == "$<") {
      const std::size_t end = capability.find('>', i);
      if (end != std::string_view::npos) {
        i = end;
        continue;
      }
    }
    out += capability[i];
  }
  return out;
}

std::optional<TerminfoEntry> LoadTerminfoEntry(const char* type) {
  int setupError = 0;
  // setupterm answers 0 (curses' OK) on success.
  if (setupterm(type, STDOUT_FILENO, &setupError) != 0) return std::nullopt;
  TerminfoEntry entry;
  entry.autoMargins = Flag(auto_right_margin);
  entry.lateWrap = Flag(eat_newline_glitch);
  entry.backColourErase = Flag(back_color_erase);
  entry.moveInAttributes = Flag(move_standout_mode);
  entry.colours = std::max<int>(max_colors, 0);

  entry.cursorAddress = String(cursor_address);
  entry.cursorHome = String(cursor_home);
  entry.columnAddress = String(column_address);
  entry.rowAddress = String(row_address);
  entry.carriageReturn = String(carriage_return);
  entry.right = String(parm_right_cursor);
  entry.rightOne = String(cursor_right);
  entry.left = String(parm_left_cursor);
  entry.leftOne = String(cursor_left);
  entry.up = String(parm_up_cursor);
  entry.upOne = String(cursor_up);
  entry.down = String(parm_down_cursor);
  entry.downOne = String(cursor_down);

  entry.eraseLine = String(clr_eol);
  entry.eraseChars = String(erase_chars);
  entry.clearScreen = String(clear_screen);
  entry.scrollRegion = String(change_scroll_region);
  entry.insertLines = String(parm_insert_line);

  entry.attributesOff = String(exit_attribute_mode);
  entry.bold = String(enter_bold_mode);
  entry.reverse = String(enter_reverse_mode);
  entry.foreground = String(set_a_foreground);
  entry.background = String(set_a_background);

  entry.lineDrawingOn = String(enter_alt_charset_mode);
  entry.lineDrawingOff = String(exit_alt_charset_mode);
  entry.lineDrawingEnable = String(ena_acs);
  entry.lineDrawingMap = String(acs_chars);

  entry.alternateScreenOn = String(enter_ca_mode);
  entry.alternateScreenOff = String(exit_ca_mode);
  entry.keypadOff = String(keypad_local);
  entry.autoWrapOn = String(enter_am_mode);
  entry.cursorHidden = String(cursor_invisible);
  entry.cursorNormal = String(cursor_normal);
  entry.audibleBell = String(bell);
  // Everything is copied out: the loaded entry is not needed any more.
  del_curterm(cur_term);
  return entry;
}

FilledCapability::FilledCapability(const std::string& capability) : capability_(capability) {
  plain_ = Parse();
}

// Literal text, %% and %i, and pushes of the first two parameters each
// printed at once (%p1%d); anything else is left to tiparm.
bool FilledCapability::Parse() {
  if (capability_.empty()) return false;
  std::uint8_t increment = 0;
  const std::string& c = capability_;
  for (std::size_t i = 0; i < c.size(); ++i) {
    if (c[i] != '%') {
      text_ += c[i];
      continue;
    }
    if (++i == c.size()) return false;
    if (c[i] == '%') {
      text_ += '%';
    } else if (c[i] == 'i') {
      increment = 1;
    } else if (c[i] == 'p' && i + 3 < c.size() && (c[i + 1] == '1' || c[i + 1] == '2') &&
               c.compare(i + 2, 2, "%d") == 0) {
      if (slotCount_ == kMostSlots || text_.size() > UINT16_MAX) return false;
      slots_[slotCount_++] = Slot{static_cast<std::uint16_t>(text_.size()),
                                  static_cast<std::uint8_t>(c[i + 1] - '1'), increment};
      i += 3;
    } else {
      return false;
    }
  }
  return true;
}

int FilledCapability::Parameter(const Slot& slot, int first, int second) const {
  return (slot.parameter == 0 ? first : second) + slot.increment;
}

std::string_view FilledCapability::Kept(int first, int second) const {
  // Parameters are counts and positions on a screen; past this, nothing is kept.
  constexpr int kMostKept = 1024;
  if (first < 0 || first >= kMostKept || second < 0 || second >= kMostKept) return {};
  return strings_.Get(first * kMostKept + second, [&] {
    std::string filled;
    if (FillParameters(capability_, first, second, filled)) return filled;
    return Format(capability_, first, second);
  });
}

int FilledCapability::Cost(int first, int second) const {
  if (!plain_) return Present() ? static_cast<int>(Kept(first, second).size()) : 0;
  int cost = static_cast<int>(text_.size());
  for (std::size_t i = 0; i < slotCount_; ++i) cost += Digits(Parameter(slots_[i], first, second));
  return cost;
}

void FilledCapability::AppendTo(std::string& out, int first, int second) const {
  if (!plain_) {
    if (Present()) out += Kept(first, second);
    return;
  }
  std::size_t from = 0;
  for (std::size_t i = 0; i < slotCount_; ++i) {
    out.append(text_, from, slots_[i].textEnd - from);
    from = slots_[i].textEnd;
    // At most 11 characters for an int.
    std::array<char, 12> digits{};
    const int value = Parameter(slots_[i], first, second);
    const bool negative = value < 0;
    unsigned rest = negative ? 0U - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    std::size_t at = digits.size();
    do {
      digits[--at] = static_cast<char>('0' + rest % 10);
      rest /= 10;
    } while (rest != 0);
    if (negative) digits[--at] = '-';
    out.append(digits.data() + at, digits.size() - at);
  }
  out.append(text_, from, std::string::npos);
}

std::string FilledCapability::operator()(int first, int second) const {
  std::string out;
  AppendTo(out, first, second);
  return out;
}

std::string Format(const std::string& capability, int first) {
  if (capability.empty()) return {};
  const char* filled = tiparm(capability.c_str(), first);
  return filled != nullptr ? StripPadding(filled) : std::string();
}

std::string Format(const std::string& capability, int first, int second) {
  if (capability.empty()) return {};
  const char* filled = tiparm(capability.c_str(), first, second);
  return filled != nullptr ? StripPadding(filled) : std::string();
}

}  // namespace munvelak
