// The only arguments the programs take: --help and --version. Any other
// argument is ignored.
#pragma once

#include <string_view>

#include "console.h"

namespace textio {

enum class ProgramRequest { kRun, kHelp, kVersion };

// The first of --help and --version among the arguments; kRun without either.
ProgramRequest program_request(int argc, const char* const* argv);

// Answers a request for help (the CP866 `help` text) or for the version ("NAME
// 1.0.0") on the screen; false for kRun, when the program runs as usual.
// Touches no file.
bool answer_program_request(Console& console, ProgramRequest request, std::string_view name,
                            std::string_view help);

}  // namespace textio
