#include "run_error.h"

#include <cstdio>

namespace textio {

int file_error_number(FileError error) {
  switch (error) {
    case FileError::kPathNotFound:
      return 3;
    case FileError::kTooManyOpenFiles:
      return 4;
    case FileError::kDiskFull:
      return 101;
    case FileError::kWriteProtected:
      return 150;
    case FileError::kNotReady:
      return 152;
    case FileError::kDeviceFailure:
      return 160;
    case FileError::kNone:
    case FileError::kAccessDenied:
      break;
  }
  return 5;
}

std::string runtime_error_line(const RunError& error) {
  char line[64];
  std::snprintf(line, sizeof line, "Runtime error %03d at 0000:%04X.", error.code, error.where);
  return line;
}

int report_runtime_error(Console& console, const RunError& error) {
  // The error line is a console operation: a Ctrl-Break still pending (one
  // that cut short a file call waiting for a FIFO's other end) ends the run.
  console.check_break();
  console.error_line(runtime_error_line(error));
  return error.code;
}

}  // namespace textio
