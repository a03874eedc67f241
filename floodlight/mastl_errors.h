// MASTL's error numbers and its error line.
#pragma once

#include <string>

#include "platform/platform.h"
#include "run_error.h"

namespace mastl {

// The error numbers of a stop in the calculation.
inline constexpr int kInvalidOperation = 5;
inline constexpr int kOverflow = 6;
inline constexpr int kNoSuchLamp = 9;
inline constexpr int kDivisionByZero = 11;

// The error number of a failure of the listing.
int file_error_number(textio::FileError error);

// "Error" + code + " at pgm-ctr:" + place, in the number form.
std::string error_line(const textio::RunError& error);

}  // namespace mastl
