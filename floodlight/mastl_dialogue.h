// The whole run of MASTL: the questions, the layout of the floodlights and the
// results listing MASTL2.DOC.
#pragma once

#include <string>

#include "console.h"
#include "run_error.h"

namespace mastl {

// Runs the dialogue on `console` and writes the listing in the current
// folder. A stop leaves as textio::RunError, with the screen line it
// interrupts ended and every listing line written so far on disk.
void run(textio::Console& console);

// "Error" + code + " at pgm-ctr:" + place, in the number form.
std::string error_line(const textio::RunError& error);

}  // namespace mastl
