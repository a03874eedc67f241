#include "run_error.h"

#include <cmath>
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

long double checked_real(long double x, std::uint16_t where) {
  const long double magnitude = std::fabs(x);
  if (!(magnitude < std::ldexp(1.0L, 127))) throw RunError{205, where};
  if (magnitude < std::ldexp(1.0L, -128)) return 0;
  return x;
}

}  // namespace textio
