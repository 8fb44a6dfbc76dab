#pragma once

#include <string>

namespace munvelak {

// What the program does with its arguments, decided before the terminal is touched.
enum class CommandLineAction {
  kPlay,         // no arguments: start the game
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

}  // namespace munvelak
