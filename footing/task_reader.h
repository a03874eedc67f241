// The reading of the task file into the footing case: the header record, then
// NL layer records and NR load records, each read starting on a new line.
#pragma once

#include "faults.h"
#include "footing_case.h"
#include "free_form.h"

namespace footing {

// Reads every record of the task. A header with more than 10 layers or load
// rows, or with JR outside 1 to NR, stops the reading right after the header.
Fault read_task(textio::FreeFormReader& reader, FootingCase& c);

}  // namespace footing
