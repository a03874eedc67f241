// The reals of CRAWLGND's check: doubles whose every result keeps the range of
// the program's reals (run-time error 205 above it, 0 below it, 200 for a zero
// divisor). An error thrown here names no place; the run fills in its own.
#pragma once

#include <cmath>

#include "run_error.h"

namespace crawlgnd {

// Results of magnitude 2^127 or more are run-time error 205, those below
// 2^-128 become 0.
inline double checked_real(double x) {
  const double magnitude = std::fabs(x);
  if (!(magnitude < 0x1p127)) throw textio::RunError{205, 0};
  if (magnitude < 0x1p-128) return 0;
  return x;
}

class Real {
 public:
  Real() = default;
  Real(double value) : value_(checked_real(value)) {}
  double value() const { return value_; }

  friend Real operator+(Real a, Real b) { return a.value_ + b.value_; }
  friend Real operator-(Real a, Real b) { return a.value_ - b.value_; }
  friend Real operator*(Real a, Real b) { return a.value_ * b.value_; }
  friend Real operator/(Real a, Real b) {
    if (b.value_ == 0) throw textio::RunError{200, 0};
    return a.value_ / b.value_;
  }

 private:
  double value_ = 0;
};

}  // namespace crawlgnd
