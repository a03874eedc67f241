#include "run_error.h"

#include <cstdio>

namespace textio {

std::string runtime_error_line(const RunError& error) {
  char line[64];
  std::snprintf(line, sizeof line, "Runtime error %03d at 0000:%04X.", error.code, error.where);
  return line;
}

int report_runtime_error(Console& console, const RunError& error) {
  console.error_line(runtime_error_line(error));
  return error.code;
}

}  // namespace textio
