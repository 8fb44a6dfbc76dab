// The only file that reads the terminfo database. term.h defines a macro for
// every capability's long name (columns, lines, bell, ...), so it is included
// here and nowhere else.
#include "tty/terminfo_entry.h"

#include <term.h>
#include <unistd.h>

#include <algorithm>

namespace munvelak {
namespace {

// tigetstr answers (char*)-1 for a name that is no string capability at all.
bool Present(const char* value) {
  return value != nullptr && value != reinterpret_cast<const char*>(-1);  // NOLINT
}

std::string String(const char* name) {
  const char* value = tigetstr(name);
  return Present(value) ? StripPadding(value) : std::string();
}

// tigetflag answers -1 for a name that is no flag, 0 for an absent one.
bool Flag(const char* name) { return tigetflag(name) > 0; }

}  // namespace

std::string StripPadding(std::string_view capability) {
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
  entry.autoMargins = Flag("am");
  entry.lateWrap = Flag("xenl");
  entry.backColourErase = Flag("bce");
  entry.moveInAttributes = Flag("msgr");
  entry.colours = std::max(tigetnum("colors"), 0);

  entry.cursorAddress = String("cup");
  entry.cursorHome = String("home");
  entry.columnAddress = String("hpa");
  entry.rowAddress = String("vpa");
  entry.carriageReturn = String("cr");
  entry.right = String("cuf");
  entry.rightOne = String("cuf1");
  entry.left = String("cub");
  entry.leftOne = String("cub1");
  entry.up = String("cuu");
  entry.upOne = String("cuu1");
  entry.down = String("cud");
  entry.downOne = String("cud1");

  entry.eraseLine = String("el");
  entry.eraseChars = String("ech");
  entry.clearScreen = String("clear");
  entry.scrollRegion = String("csr");
  entry.insertLines = String("il");

  entry.attributesOff = String("sgr0");
  entry.bold = String("bold");
  entry.reverse = String("rev");
  entry.foreground = String("setaf");
  entry.background = String("setab");

  entry.lineDrawingOn = String("smacs");
  entry.lineDrawingOff = String("rmacs");
  entry.lineDrawingEnable = String("enacs");
  entry.lineDrawingMap = String("acsc");

  entry.alternateScreenOn = String("smcup");
  entry.alternateScreenOff = String("rmcup");
  entry.keypadOff = String("rmkx");
  entry.autoWrapOn = String("smam");
  entry.cursorHidden = String("civis");
  entry.cursorNormal = String("cnorm");
  entry.audibleBell = String("bel");
  // Everything is copied out: the loaded entry is not needed any more.
  del_curterm(cur_term);
  return entry;
}

std::string FilledCapability::operator()(int parameter) const {
  // Parameters are counts and positions on a screen; past this, nothing is kept.
  constexpr int kMostKept = 1024;
  if (capability_.empty() || parameter < 0 || parameter >= kMostKept) return {};
  return strings_.Get(parameter, [&] { return Format(capability_, parameter); });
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
