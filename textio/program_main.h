// The main routine of a program: the process's platform and console, the
// answer to --help and --version, the run and the exit code.
#pragma once

#include <string_view>

#include "console.h"
#include "platform/platform.h"

namespace textio {

// A program as its main routine runs it.
struct Program {
  std::string_view name;  // as --version shows it
  std::string_view help;  // the CP866 text --help shows
  ProcessOptions options;
  // Runs the program on a console and gives its exit code; every stop of the
  // program ends inside it.
  int (*run)(Console& console);
};

// The exit code of a program that ran out of memory, after the line
// "NAME: out of memory" on standard error. The listing keeps the lines
// written before; SOLE1's report stays as it was.
inline constexpr int kOutOfMemoryExit = 203;

// Runs `program` as this process and gives the exit code main returns.
int program_main(int argc, const char* const* argv, const Program& program);

}  // namespace textio
