// The whole run of CRAWLGND: identification block, crane and soil dialogue,
// the bearing check and its results listing.
#pragma once

#include "console.h"

namespace crane {

// Runs the dialogue on `console` and returns the exit code: 0 after the final
// Enter, the error number after a run-time error, 255 after Ctrl-Break.
int run(textio::Console& console);

}  // namespace crane
