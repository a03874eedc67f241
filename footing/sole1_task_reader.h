// The reading of the task file into the footing case: the header record, then
// NL layer records and NR load records, each read starting on a new line.
#pragma once

#include <array>

#include "sole1_case.h"
#include "sole1_faults.h"
#include "sole1_free_form.h"

namespace sole1 {

// Where the task's values stand in the file, for the messages that name them:
// the header's three counts, and the first line of each record read.
struct TaskPlaces {
  TextPosition NL;
  TextPosition NR;
  TextPosition JR;
  std::array<long, kTableRows> layer_lines{};
  std::array<long, kTableRows> load_lines{};
};

// Reads every record of the task. A header with more than 10 layers or load
// rows, or with JR outside 1 to NR, stops the reading right after the header.
Fault read_task(FreeFormReader& reader, FootingCase& c, TaskPlaces& places);

// The place in the task that a fault of the task or of its design concerns:
// a header value, or the first line of a record (column 0); nullopt for a
// fault that no one value of the task decides.
std::optional<TextPosition> task_place(Fault fault, const FootingCase& c, const TaskPlaces& places);

}  // namespace sole1
