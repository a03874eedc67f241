// The SOLE1 run from the task file to the report: the order of all steps and
// the dialogue of trial dimensions.
#pragma once

#include "faults.h"
#include "screen.h"

namespace footing {

// Runs the whole design in the current directory. Throws FootingStop when a
// read, a write or the design fails.
void run_footing(Screen& screen);

// Shows the failure message of `stop` on standard error and gives the exit
// status of the run.
int report_stop(Screen& screen, const FootingStop& stop);

}  // namespace footing
