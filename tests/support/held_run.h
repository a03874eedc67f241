// A built program held still at one moment of its run: it runs under the
// test's watch on redirected input and is stopped at its first system call
// once a given file has appeared, so a test can look at the file or send a
// signal at exactly that moment; then it runs on to its end.
#pragma once

#include <functional>
#include <string>

#include "child_process.h"
#include "temp_dir.h"

namespace testing_support {

// Runs `program` in `dir` with `input` as its redirected standard input (as
// run_program does, leaving no core behind), holds it at the first system
// call it makes or finishes once a file whose name starts with `prefix` is in
// `dir`, calls `at_hold` with the program's process id there, and lets it go
// on to its end. A program that never makes the file runs to its end unheld
// and `held` stays false.
RunResult run_held_at_file(const std::string& program, const std::string& input, const TempDir& dir,
                           const std::string& prefix, const std::function<void(int pid)>& at_hold,
                           bool& held);

}  // namespace testing_support
