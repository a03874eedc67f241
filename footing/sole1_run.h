// The SOLE1 run from the task file to the report: the order of all steps and
// the dialogue of trial dimensions.
#pragma once

#include "console.h"

namespace sole1 {

// Runs SOLE1 on `console` and gives its exit status: 0 at the normal end, 1
// after the failure message.
int run_program(textio::Console& console);

}  // namespace sole1
