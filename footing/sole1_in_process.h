// The run of SOLE1 in-process on the in-memory platform, for the tests: a
// column task with its keyboard, and the run that gives the exit code.
#pragma once

#include "console.h"
#include "fake_platform.h"
#include "sole1_run.h"

namespace sole1 {

inline constexpr char kTask[] =
    "2  100.0  98.2  100.0  0.0  0.0  3  2  1     column footing, no basement\n"
    "0.8  17.0  18.0  5.0  150.0  1.1  1.0  1.1   fill\n"
    "2.5  19.2  24.0  12.0  250.0  1.2  1.0  1.1  sandy loam\n"
    "5.0  18.5  16.0  20.0  180.0  1.1  1.0  1.1  clay\n"
    "900.0  60.0  20.0  10.0  5.0\n"
    "700.0  40.0  0.0  0.0  0.0\n";
inline constexpr char kKeyboard[] = "1.6 1.8\n2.0 2.4\n1\n";

// The run in-process; the exit status the program would give.
inline int run_in_process(textio::FakePlatform& platform) {
  textio::Console console(platform);
  return run_program(console);
}

}  // namespace sole1
