// The whole run of CRAWLGND: identification block, crane and soil dialogue,
// the bearing check and its results listing.
#pragma once

#include "console.h"

namespace crawlgnd {

// Runs the dialogue on `console` to its final Enter. A run-time error leaves
// as textio::RunError, Ctrl-Break as textio::BreakRequested, with every
// listing line written so far on disk.
void run(textio::Console& console);

}  // namespace crawlgnd
