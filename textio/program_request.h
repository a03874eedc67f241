// The only arguments the programs take: -h or --help, and --version. Any other
// argument is ignored.
#pragma once

#include <string>
#include <string_view>

#include "console.h"
#include "platform/platform.h"

namespace textio {

enum class ProgramRequest { kRun, kHelp, kVersion };

// The first of -h, --help and --version among the arguments; kRun without any.
ProgramRequest program_request(int argc, const char* const* argv);

// The last lines of every program's help, in CP866: the options, and where
// the full description is on a system with that manual place.
std::string help_ending(ManualPlace place, std::string_view name);

// Answers a request for help (the CP866 `help` text, then the ending of this
// system's manual place) or for the version ("NAME 1.0.0") on the screen;
// false for kRun, when the program runs as usual. Touches no file.
bool answer_program_request(Console& console, ProgramRequest request, std::string_view name,
                            std::string_view help);

}  // namespace textio
