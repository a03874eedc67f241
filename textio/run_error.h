// The run-time error stop of SLABFIRE and CRAWLGND: calculation and dialogue
// code throw RunError; the program's main routine reports it once.
#pragma once

#include <cstdint>
#include <string>

#include "console.h"

namespace textio {

struct RunError {
  int code;             // the error number, also the exit code
  std::uint16_t where;  // the stopping place, shown as the offset of the location
};

// "Runtime error NNN at SSSS:OOOO." for an error.
std::string runtime_error_line(const RunError& error);

// Writes the run-time error line to standard error (after the screen output so
// far) and returns the exit code.
int report_runtime_error(Console& console, const RunError& error);

// The range of SLABFIRE's and CRAWLGND's reals: results of magnitude 2^127 or
// more are run-time error 205, those below 2^-128 become 0.
long double checked_real(long double x, std::uint16_t where);

}  // namespace textio
