#include "title/command_line.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace munvelak {
namespace {

CommandLine Parse(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "munvelak");
  return ParseCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

TEST(CommandLineTest, NoArgumentsPlays) {
  const CommandLine commandLine = Parse({});
  EXPECT_EQ(commandLine.action, CommandLineAction::kPlay);
  EXPECT_EQ(commandLine.exitCode, 0);
  EXPECT_EQ(commandLine.text, "");
}

TEST(CommandLineTest, HelpPrintsTheUsage) {
  const CommandLine commandLine = Parse({"--help"});
  EXPECT_EQ(commandLine.action, CommandLineAction::kPrintAndEnd);
  EXPECT_EQ(commandLine.exitCode, 0);
  EXPECT_EQ(commandLine.text, UsageText());
}

TEST(CommandLineTest, VersionPrintsNameAndVersionOnOneLine) {
  const CommandLine commandLine = Parse({"--version"});
  EXPECT_EQ(commandLine.action, CommandLineAction::kPrintAndEnd);
  EXPECT_EQ(commandLine.exitCode, 0);
  EXPECT_TRUE(std::regex_match(commandLine.text, std::regex("munvelak [0-9]+\\.[0-9]+\\.[0-9]+\n")))
      << commandLine.text;
}

TEST(CommandLineTest, UsageTellsTheKeysAndHowToQuit) {
  const std::string usage = UsageText();
  for (const char* part : {"Usage: munvelak [--help | --version]\n", "Munvelak Trail", "1, 2, 3",
                           "Do you want to play again? [y/n]", "answer n", "Ctrl+C", "--help",
                           "--version", "80 columns by 24 rows"}) {
    EXPECT_NE(usage.find(part), std::string::npos) << part;
  }
  EXPECT_EQ(usage.back(), '\n');
}

TEST(CommandLineTest, UsageFitsAnEightyColumnTerminal) {
  const std::string usage = UsageText();
  std::size_t lineStart = 0;
  for (std::size_t end = usage.find('\n'); end != std::string::npos;
       lineStart = end + 1, end = usage.find('\n', lineStart)) {
    EXPECT_LE(end - lineStart, 79u) << usage.substr(lineStart, end - lineStart);
  }
}

struct RejectedCase {
  std::vector<const char*> arguments;
  const char* named;
};

class RejectedArgumentsTest : public testing::TestWithParam<RejectedCase> {};

TEST_P(RejectedArgumentsTest, NamesTheArgumentThenPrintsTheUsageWithExitCode2) {
  const CommandLine commandLine = Parse(GetParam().arguments);
  EXPECT_EQ(commandLine.action, CommandLineAction::kReject);
  EXPECT_EQ(commandLine.exitCode, 2);
  EXPECT_EQ(commandLine.text, "munvelak: unexpected argument '" + std::string(GetParam().named) +
                                  "'\n\n" + UsageText());
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, RejectedArgumentsTest,
    testing::Values(RejectedCase{{"--bogus"}, "--bogus"}, RejectedCase{{"-h"}, "-h"},
                    RejectedCase{{"--HELP"}, "--HELP"}, RejectedCase{{"--help=all"}, "--help=all"},
                    RejectedCase{{"--versio"}, "--versio"}, RejectedCase{{""}, ""},
                    RejectedCase{{"play"}, "play"}, RejectedCase{{"--help", "extra"}, "extra"},
                    RejectedCase{{"--version", "--help"}, "--help"},
                    RejectedCase{{"first", "second"}, "first"},
                    RejectedCase{{"\x1b]0;title\x07\x7f"}, "?]0;title??"}));

}  // namespace
}  // namespace munvelak
