// The whole run of MASTL: the questions, the layout of the floodlights and the
// results listing MASTL2.DOC.
#pragma once

#include "console.h"

namespace mastl {

// Runs the dialogue on `console` (in key mode) and writes the listing in the
// current folder. A stop ends the screen line it interrupts and shows the
// error line; every listing line written so far is on disk. Every end gives
// exit code 0.
int run_program(textio::Console& console);

}  // namespace mastl
