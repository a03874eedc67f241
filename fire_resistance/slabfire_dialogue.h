// The dialogue of SLABFIRE, from the identification block to the final wait.
#pragma once

#include "console.h"

namespace slabfire {

// Runs the whole dialogue on `console`, its entries typed into the program's
// line editor, the results listing in the current folder. Returns at the
// normal end; a stop leaves as textio::RunError (or textio::BreakRequested
// from the console), with every listing line written so far on disk.
void run(textio::Console& console);

}  // namespace slabfire
