// The run of SOLE1 in-process on the in-memory platform, for the tests: a
// column task with its keyboard, and the run that gives the exit code.
#pragma once

#include "console.h"
#include "fake_platform.h"
#include "sole1_column_task.h"
#include "sole1_run.h"

namespace sole1 {

inline constexpr const char* kTask = column_task::kColumnTask;
inline constexpr char kKeyboard[] = "1.6 1.8\n2.0 2.4\n1\n";

// The run in-process; the exit status the program would give.
inline int run_in_process(textio::FakePlatform& platform) {
  textio::Console console(platform);
  return run_program(console);
}

}  // namespace sole1
