// Runs a built program the way a user would: in a fresh folder, with scripted
// input on standard input, either redirected or typed through a pseudo-terminal.
// Test code only; everything it asks of the operating system stays behind
// these plain types.
#pragma once

#include "child_process.h"   // the result of a run, its environment and limits
#include "fed_session.h"     // input fed through a pipe as the test goes
#include "held_run.h"        // held still at a moment of the run
#include "memory_scan.h"     // runs under a rising cap on memory
#include "pty_session.h"     // typed at through a pseudo-terminal
#include "redirected_run.h"  // the whole input redirected, run to the end
#include "shared_checks.h"   // what every program must pass alike
#include "temp_dir.h"        // the fresh folder a program runs in
