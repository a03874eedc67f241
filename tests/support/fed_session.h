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
  FedSession(const std::string& program, const TempDir& dir, const Environment& env = {});
  ~FedSession();
  FedSession(const FedSession&) = delete;
  FedSession& operator=(const FedSession&) = delete;

  void send(const std::string& bytes);
  // Reads standard output until it holds `needle` (true) or the time is up.
  bool wait_for(const std::string& needle, int timeout_ms = 5000);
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

}  // namespace testing_support
