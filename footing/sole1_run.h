// The SOLE1 run from the task file to the report: the order of all steps and
// the dialogue of trial dimensions.
#pragma once

#include "sole1_faults.h"
#include "sole1_screen.h"

namespace sole1 {

// Runs the whole design in the current folder. Throws FootingStop when a
// read, a write or the design fails.
void run(Screen& screen);

// Shows the failure message of `stop` on standard error and gives the exit
// status of the run.
int report_stop(Screen& screen, const FootingStop& stop);

}  // namespace sole1
