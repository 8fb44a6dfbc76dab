#pragma once

#include <optional>
#include <string>

namespace munvelak {

// What the program does with its arguments, decided before the terminal is touched.
enum class CommandLineAction {
  kPlay,         // no arguments, or only the "--" that ends the options: start the game
  kPrintAndEnd,  // -h, --help, -V or --version: text to standard output, exit code 0
  kReject,       // anything else: two lines to standard error, exit code 2
};

struct CommandLine {
  CommandLineAction action;
  std::string text;
  int exitCode;
};

// The usage text that --help prints, ending with a line end.
std::string UsageText();
// "munvelak" and the version, ending with a line end.
std::string VersionText();

// Reads argv as main() receives it (argv[0] is the program's own name).
CommandLine ParseCommandLine(int argc, const char* const* argv);

// What a program's entry does with its arguments before it touches a device:
// the text of --help or --version to standard output, a rejection to
// standard error, and then the exit code (1 when the text cannot be
// written); nothing when the game is to start.
std::optional<int> AnswerCommandLine(int argc, const char* const* argv);

}  // namespace munvelak
