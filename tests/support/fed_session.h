// A built program fed its standard input as the test goes, through a pipe.
#pragma once

#include <string>

#include "child_process.h"
#include "temp_dir.h"

namespace testing_support {

// A program whose standard input the test feeds as it goes (a pipe), with its
// standard output and standard error read into strings.
class FedSession {
 public:
  // With `nonblocking_input`, the pipe's reading end is set non-blocking
  // before the program starts.
  FedSession(const std::string& program, const TempDir& dir, const Environment& env = {},
             bool nonblocking_input = false);
  ~FedSession();
  FedSession(const FedSession&) = delete;
  FedSession& operator=(const FedSession&) = delete;

  void send(const std::string& bytes);
  // Reads standard output until it holds `needle` (true) or the time is up.
  bool wait_for(const std::string& needle, int timeout_ms = 5000);
  // The program's process id, while it runs.
  int pid() const { return pid_; }
  // Standard output so far.
  const std::string& out() const { return out_text_; }
  // Ctrl-C and the end of the input together: the interrupt first, then at
  // once the end of the input.
  void interrupt_and_end_input();
  void end_input();
  // Waits for the exit; fills exit_code / signal (exit_code -1 on timeout)
  // and the whole standard output and standard error.
  RunResult wait_exit(int timeout_ms = 5000);

 private:
  // Reads what the program wrote within `timeout_ms`; false when nothing came.
  bool pump(int timeout_ms);
  int pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  int err_ = -1;
  std::string out_text_;
  std::string err_text_;
};

// Runs `program` in `dir` with a pipe as its input that stays empty for
// `delay_ms`, as while a user has not answered yet, and then takes `typed`
// and its end; with `nonblocking_input` the pipe is non-blocking (see
// FedSession).
RunResult run_with_late_input(const std::string& program, const TempDir& dir,
                              const std::string& typed, bool nonblocking_input, int delay_ms = 200);

}  // namespace testing_support
