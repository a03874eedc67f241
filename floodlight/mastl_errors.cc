/*
 * File failures are mapped to error numbers, and a run error becomes one line made of fixed texts
 * and two formatted numbers.
 */
#include "mastl_errors.h"

#include "mastl_number.h"
#include "mastl_texts.h"

namespace mastl {

int file_error_number(textio::FileError error) {
  switch (error) {
    case textio::FileError::kPathNotFound:
      return 76;
    case textio::FileError::kTooManyOpenFiles:
      return 67;
    case textio::FileError::kDiskFull:
      return 61;
    case textio::FileError::kWriteProtected:
      return 70;
    case textio::FileError::kNotReady:
      return 71;
    case textio::FileError::kDeviceFailure:
      return 57;
    // These two leave the switch and get 75, as does a value without a case.
    case textio::FileError::kNone:
    case textio::FileError::kAccessDenied:
      break;
  }
  return 75;
}

std::string error_line(const textio::RunError& error) {
  std::string line(texts::kErrorWord);
  // The number form brings its own blanks, " 11 " for code 11, so none are added here.
  line += number_form(static_cast<float>(error.code));
  line += texts::kErrorAt;
  line += number_form(static_cast<float>(error.where));
  return line;
}

}  // namespace mastl
