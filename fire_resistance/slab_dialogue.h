// The dialogue of SLABFIRE, from the identification block to the final wait.
#pragma once

#include "console.h"
#include "entry_reader.h"

namespace slabfire {

// Runs the whole dialogue: screen output on `console`, entries through
// `entries`, the results listing in the current directory. Returns at the
// normal end; a stop leaves as textio::RunError (or textio::BreakRequested
// from the console), with every listing line written so far on disk.
void run_dialogue(textio::Console& console, textio::EntryReader& entries);

}  // namespace slabfire
