// MASTL's arithmetic: every quantity a single, every statement evaluated in
// double and stored as a single. A statement that fails throws its error
// number without a place: the step of the dialogue names it.
#pragma once

#include <cmath>

#include "mastl_errors.h"
#include "run_error.h"
#include "single_precision.h"

namespace mastl {

// A single widened to double, exactly, as it is passed: an operation with it
// as an operand is done in double, and so is every one its result goes into.
inline double wide(double x) { return x; }

// Stores the double result of a statement as a single, the way every
// assignment does; a result beyond the range is an overflow.
inline float store(double x) {
  if (std::isnan(x)) throw textio::RunError{kInvalidOperation, 0};
  if (std::isinf(x) || std::fabs(x) >= textio::kSingleOverflow) {
    throw textio::RunError{kOverflow, 0};
  }
  return static_cast<float>(x);
}

inline double divide(double dividend, double divisor) {
  if (divisor == 0) throw textio::RunError{kDivisionByZero, 0};
  return dividend / divisor;
}

// INT: the largest whole number not above x.
inline double INT(double x) { return std::floor(x); }

// Typed numbers are rounded once to single precision; one beyond the range
// is an overflow of the statement that reads it.
inline float answer(float typed) {
  if (std::isinf(typed)) throw textio::RunError{kOverflow, 0};
  return typed;
}

}  // namespace mastl
