// The whole run of MASTL: the questions, the layout of the floodlights and the
// results listing MASTL2.DOC.
#pragma once

#include "console.h"

namespace floodlight {

// Runs the dialogue on `console` and writes the listing in the current
// directory. Every end, the error stop included, gives exit code 0.
int run_mastl(textio::Console& console);

}  // namespace floodlight
