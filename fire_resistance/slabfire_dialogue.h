// The dialogue of SLABFIRE, from the identification block to the final wait.
#pragma once

#include "console.h"

namespace slabfire {

// Runs the whole dialogue on `console`, its entries typed into the program's
// line editor (the console in key mode), the results listing in the current
// folder, and gives the exit code: 0 at the normal end, the error number
// after the run-time error line, 255 after Ctrl-Break and its "^C". Every
// listing line written so far is on disk.
int run_program(textio::Console& console);

}  // namespace slabfire
