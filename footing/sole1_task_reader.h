// The reading of the task file into the footing case: the header record, then
// NL layer records and NR load records, each read starting on a new line.
#pragma once

#include "sole1_case.h"
#include "sole1_faults.h"
#include "sole1_free_form.h"

namespace sole1 {

// Reads every record of the task. A header with more than 10 layers or load
// rows, or with JR outside 1 to NR, stops the reading right after the header.
Fault read_task(FreeFormReader& reader, FootingCase& c);

}  // namespace sole1
