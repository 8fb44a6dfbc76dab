/*
 * Checks how the command line is turned into an action, an exit code and a text. Three outcomes
 * are covered: play with no text, print a text and end with code 0, or reject with code 2 and a
 * message naming the offending argument. Tables of accepted and rejected arguments go through
 * Parse in parameterized tests, while separate tests look at the content and layout of the usage
 * and version texts.
 */
#include "title/command_line.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <regex>
#include <string>
#include <vector>

namespace munvelak {
namespace {

// Puts the program name in front as argument 0, so that the cases list just what follows it. No
// null pointer is added after the last argument, so the parser has to stop by the count.
CommandLine Parse(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "munvelak");
  return ParseCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

// A case's name in the test list: its number and the letters of its arguments
// ("3_hV"), the same in every build, where gtest's own would print the bytes
// of the case's pointers.
std::string CaseName(std::size_t index, const std::vector<const char*>& arguments) {
  // The index keeps names unique where the letters do not: "-" and "" are cases 14 and 15 of the
  // rejected list and become "14_" and "15_". Other characters are dropped because gtest accepts
  // just alphanumerics and underscores here.
  std::string name = std::to_string(index);
  for (const char* argument : arguments) {
    name += '_';
    for (const char* c = argument; *c != '\0'; ++c) {
      // Without the cast a byte above 127 could reach std::isalnum as a negative value, which is
      // undefined.
      if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    }
  }
  return name;
}

// No arguments, or only the "--" that ends the options.
TEST(CommandLineTest, NothingButTheEndOfOptionsPlays) {
  for (const std::vector<const char*>& arguments :
       {std::vector<const char*>{}, std::vector<const char*>{"--"}}) {
    const CommandLine commandLine = Parse(arguments);
    EXPECT_EQ(commandLine.action, CommandLineAction::kPlay) << arguments.size();
    EXPECT_EQ(commandLine.exitCode, 0);
    EXPECT_EQ(commandLine.text, "");
  }
}

struct OptionCase {
  std::vector<const char*> arguments;
  bool help;  // the usage, or else the version line
};

class OptionsTest : public testing::TestWithParam<OptionCase> {};

TEST_P(OptionsTest, PrintsItsTextWithExitCode0) {
  const CommandLine commandLine = Parse(GetParam().arguments);
  EXPECT_EQ(commandLine.action, CommandLineAction::kPrintAndEnd);
  EXPECT_EQ(commandLine.exitCode, 0);
  EXPECT_EQ(commandLine.text, GetParam().help ? UsageText() : VersionText());
}

// The last two cases close with "--", which is accepted after an option and changes nothing.
INSTANTIATE_TEST_SUITE_P(CommandLine, OptionsTest,
                         testing::Values(OptionCase{{"--help"}, true}, OptionCase{{"-h"}, true},
                                         OptionCase{{"--version"}, false},
                                         OptionCase{{"-V"}, false},
                                         OptionCase{{"--help", "--"}, true},
                                         OptionCase{{"-V", "--"}, false}),
                         [](const testing::TestParamInfo<OptionCase>& info) {
                           return CaseName(info.index, info.param.arguments);
                         });

TEST(CommandLineTest, VersionIsNameAndVersionOnOneLine) {
  // regex_match has to cover the whole string, so text before or after the one line fails the
  // test.
  EXPECT_TRUE(std::regex_match(VersionText(), std::regex("munvelak [0-9]+\\.[0-9]+\\.[0-9]+\n")))
      << VersionText();
}

TEST(CommandLineTest, UsageTellsTheKeysAndHowToQuit) {
  const std::string usage = UsageText();
  // Searching backwards from position 0 can match just at the start, which makes this a prefix
  // check.
  EXPECT_EQ(usage.rfind("Usage: munvelak [-h | --help | -V | --version]\n", 0), 0u) << usage;
  // The keys help is wrapped to the terminal's width: its words are looked for
  // with each run of spaces and line ends as one space.
  const std::string words = std::regex_replace(usage, std::regex("\\s+"), " ");
  for (const char* part :
       {"Munvelak Trail", "1, 2, 3", "Do you want to play again? [y/n]", "answer n", "Ctrl+C",
        "any key but 2 and 3 goes on", "keys typed ahead", "a function or arrow key", "-h, --help",
        "-V, --version", "80 columns by 24 rows"}) {
    EXPECT_NE(words.find(part), std::string::npos) << part;
  }
  EXPECT_EQ(usage.back(), '\n');
}

TEST(CommandLineTest, UsageFitsAnEightyColumnTerminal) {
  const std::string usage = UsageText();
  std::size_t lineStart = 0;
  // Each step measures one line up to its line end, in bytes. Text after the last line end would
  // go unmeasured, but the test above requires the usage to end with one. The limit of 79 leaves
  // one of the 80 columns free.
  for (std::size_t end = usage.find('\n'); end != std::string::npos;
       lineStart = end + 1, end = usage.find('\n', lineStart)) {
    EXPECT_LE(end - lineStart, 79u) << usage.substr(lineStart, end - lineStart);
  }
}

struct RejectedCase {
  std::vector<const char*> arguments;
  const char* firstLine;
};

class RejectedArgumentsTest : public testing::TestWithParam<RejectedCase> {};

TEST_P(RejectedArgumentsTest, NamesTheArgumentAndPointsToHelpWithExitCode2) {
  const CommandLine commandLine = Parse(GetParam().arguments);
  EXPECT_EQ(commandLine.action, CommandLineAction::kReject);
  EXPECT_EQ(commandLine.exitCode, 2);
  EXPECT_EQ(commandLine.text,
            std::string(GetParam().firstLine) + "\nTry 'munvelak --help' for more information.\n");
}

// As the first argument, anything longer than "-" that starts with it is an unrecognized option,
// named whole: "-hV" is not split and "--versio" is not completed. After an accepted option or a
// "--", a further argument is unexpected, even a known option such as "-h". Of several bad
// arguments the first is named. Control bytes are shown as question marks, so ESC, BEL and DEL in
// the title case give three. The backslash between the last two keeps the source from holding a
// trigraph, which could turn them and the quote into "^".
INSTANTIATE_TEST_SUITE_P(
    CommandLine, RejectedArgumentsTest,
    testing::Values(
        RejectedCase{{"--bogus"}, "munvelak: unrecognized option '--bogus'"},
        RejectedCase{{"-x"}, "munvelak: unrecognized option '-x'"},
        RejectedCase{{"-hV"}, "munvelak: unrecognized option '-hV'"},
        RejectedCase{{"-v"}, "munvelak: unrecognized option '-v'"},
        RejectedCase{{"--HELP"}, "munvelak: unrecognized option '--HELP'"},
        RejectedCase{{"--help=all"}, "munvelak: unrecognized option '--help=all'"},
        RejectedCase{{"--versio"}, "munvelak: unrecognized option '--versio'"},
        RejectedCase{{"--", "--"}, "munvelak: unexpected argument '--'"},
        RejectedCase{{"--", "--help"}, "munvelak: unexpected argument '--help'"},
        RejectedCase{{"--", "play"}, "munvelak: unexpected argument 'play'"},
        RejectedCase{{"--help", "--", "extra"}, "munvelak: unexpected argument 'extra'"},
        RejectedCase{{"--help", "-V", "--"}, "munvelak: unexpected argument '-V'"},
        RejectedCase{{"play", "--"}, "munvelak: unexpected argument 'play'"},
        RejectedCase{{"--bogus", "--"}, "munvelak: unrecognized option '--bogus'"},
        RejectedCase{{"-"}, "munvelak: unexpected argument '-'"},
        RejectedCase{{""}, "munvelak: unexpected argument ''"},
        RejectedCase{{"play"}, "munvelak: unexpected argument 'play'"},
        RejectedCase{{"--help", "extra"}, "munvelak: unexpected argument 'extra'"},
        RejectedCase{{"-V", "-h"}, "munvelak: unexpected argument '-h'"},
        RejectedCase{{"--version", "--help"}, "munvelak: unexpected argument '--help'"},
        RejectedCase{{"first", "second"}, "munvelak: unexpected argument 'first'"},
        RejectedCase{{"\x1b]0;title\x07\x7f"}, "munvelak: unexpected argument '?]0;title?\?'"},
        RejectedCase{{"-\x1b[2J"}, "munvelak: unrecognized option '-?[2J'"}),
    [](const testing::TestParamInfo<RejectedCase>& info) {
      return CaseName(info.index, info.param.arguments);
    });

}  // namespace
}  // namespace munvelak
