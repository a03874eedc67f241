// The run-time error stop of the line-by-line dialogues: calculation and
// dialogue code throw RunError; the program's main routine reports it once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "console.h"
#include "platform/platform.h"

namespace textio {

struct RunError {
  int code;             // the error number
  std::uint16_t where;  // the stopping place
};

// The run-time error number of a file failure.
int file_error_number(FileError error);

// Runs the steps of a dialogue's run object (its execute() and place()) and
// gives the run-time error that stopped them, if any, with its stopping place:
// the arithmetic and the readers throw without one, and the step the run
// stands at names it.
template <typename Run>
std::optional<RunError> run_steps(Run& run) {
  try {
    run.execute();
  } catch (RunError& error) {
    if (error.where == 0) error.where = run.place();
    return error;
  }
  return std::nullopt;
}

// "Runtime error NNN at SSSS:OOOO." for an error of SLABFIRE or CRAWLGND.
std::string runtime_error_line(const RunError& error);

// Writes the run-time error line to standard error (after the screen output so
// far) and gives the exit code, the error number; a Ctrl-Break pending by then
// throws BreakRequested instead, as every console operation does.
int report_runtime_error(Console& console, const RunError& error);

}  // namespace textio
