#include "title/command_line.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

#include "console/window_fit.h"
#include "title/keys_help.h"

namespace munvelak {
namespace {

constexpr int kBadArgumentExitCode = 2;

// The usage around the keys help, which doc/keys.txt holds for every copy.
constexpr std::string_view kUsageBeforeKeys =
    "Usage: munvelak [-h | --help | -V | --version]\n"
    "\n"
    "Munvelak Trail: race a dog team across 1163 miles of Alaskan trail, from\n"
    "Anchorage to Nome, on an 80 x 25 colour text screen. Run it without\n"
    "arguments to play; it needs a terminal of at least 80 columns by 24 rows.\n"
    "\n"
    "Keys:\n";
static_assert(NamesMinimumWindow(kUsageBeforeKeys), "the usage names the minimum window");
constexpr std::string_view kUsageAfterKeys =
    "\n"
    "To quit, answer n when asked to play again, or press Ctrl+C at any time.\n"
    "\n"
    "Options:\n"
    "  -h, --help     print this help and exit\n"
    "  -V, --version  print the version and exit\n";

// The second line of every refusal: the whole usage would bury the first line,
// which says what was wrong.
constexpr std::string_view kTryHelp = "Try 'munvelak --help' for more information.\n";

}  // namespace

std::string UsageText() {
  std::string usage(kUsageBeforeKeys);
  usage += kKeysHelp;
  usage += kUsageAfterKeys;
  return usage;
}

std::string VersionText() { return std::string("munvelak ") + MUNVELAK_VERSION + "\n"; }

namespace {

struct Option {
  std::string_view shortName;
  std::string_view longName;
  std::string (*text)();
};

constexpr std::array<Option, 2> kOptions = {
    {{"-h", "--help", UsageText}, {"-V", "--version", VersionText}}};

const Option* FindOption(std::string_view argument) {
  const auto* option = std::find_if(kOptions.begin(), kOptions.end(), [argument](const Option& o) {
    return o.shortName == argument || o.longName == argument;
  });
  return option != kOptions.end() ? option : nullptr;
}

// An argument is shown back with its control characters as "?", so that an
// argument holding an escape sequence cannot act on the terminal that shows it.
std::string Printable(std::string_view argument) {
  std::string shown(argument);
  std::replace_if(
      shown.begin(), shown.end(),
      [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7f'; }, '?');
  return shown;
}

CommandLine Reject(std::string_view what, std::string_view argument) {
  std::string text = "munvelak: ";
  text += what;
  text += " '" + Printable(argument) + "'\n";
  text += kTryHelp;
  return {CommandLineAction::kReject, text, kBadArgumentExitCode};
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  // A "--" ends the options, as for any command; the arguments after it are
  // no options, and the game takes no other arguments.
  int optionsEnd = 1;
  while (optionsEnd < argc && std::string_view(argv[optionsEnd]) != "--") ++optionsEnd;
  const int firstOperand = std::min(optionsEnd + 1, argc);
  const int optionCount = optionsEnd - 1;
  const bool haveOperand = firstOperand < argc;
  if (optionCount == 0) {
    if (haveOperand) return Reject("unexpected argument", argv[firstOperand]);
    return {CommandLineAction::kPlay, "", 0};
  }
  const std::string_view first = argv[1];
  const Option* option = FindOption(first);
  if (option == nullptr) {
    // "-" alone names standard input by custom: it is no option of its own.
    const bool looksLikeOption = first.size() > 1 && first.front() == '-';
    return Reject(looksLikeOption ? "unrecognized option" : "unexpected argument", first);
  }
  // Each option ends the program, so anything after it is one argument too many.
  if (optionCount > 1) return Reject("unexpected argument", argv[2]);
  if (haveOperand) return Reject("unexpected argument", argv[firstOperand]);
  return {CommandLineAction::kPrintAndEnd, option->text(), 0};
}

std::optional<int> AnswerCommandLine(int argc, const char* const* argv) {
  const CommandLine commandLine = ParseCommandLine(argc, argv);
  if (commandLine.action == CommandLineAction::kPlay) return std::nullopt;
  std::FILE* stream = commandLine.action == CommandLineAction::kPrintAndEnd ? stdout : stderr;
  const bool written =
      std::fputs(commandLine.text.c_str(), stream) >= 0 && std::fflush(stream) == 0;
  return written ? commandLine.exitCode : 1;
}

}  // namespace munvelak
