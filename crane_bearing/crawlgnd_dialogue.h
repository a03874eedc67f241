// The whole run of CRAWLGND: identification block, crane and soil dialogue,
// the bearing check and its results listing.
#pragma once

#include "console.h"

namespace crawlgnd {

// Runs the dialogue on `console` to its final Enter and gives the exit code:
// 0 at the normal end, the error number after the run-time error line, 255
// after Ctrl-Break. Every listing line written so far is on disk.
int run_program(textio::Console& console);

}  // namespace crawlgnd
