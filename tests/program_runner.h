// Runs a built program the way a user would: in a fresh folder, with scripted
// input on standard input, either redirected or typed through a pseudo-terminal.
#pragma once

#include <termios.h>

#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// A fresh temporary folder, removed with everything in it at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  bool exists(const std::string& name) const;
  // The whole file's bytes; empty when it is missing.
  std::string read(const std::string& name) const;
  void write(const std::string& name, const std::string& bytes) const;

 private:
  std::string path_;
};

struct RunResult {
  int exit_code = -1;  // -1 when the program did not exit by itself in time
  int signal = 0;      // the signal that ended it, if any
  std::string out;
  std::string err;
};

using Environment = std::vector<std::pair<std::string, std::string>>;

// Runs `program` in `dir` with `input` as its redirected standard input, under
// LC_ALL=C.UTF-8 unless `env` says otherwise. A program still running after
// `timeout_seconds` is killed.
RunResult run_program(const std::string& program, const std::string& input, const TempDir& dir,
                      const Environment& env = {}, int timeout_seconds = 20);

// Splits CR LF terminated bytes into lines; a last line without CR LF is
// returned with the marker "<no CR LF>" appended.
std::vector<std::string> listing_lines(const std::string& bytes);

// A program on a pseudo-terminal set up as a Linux terminal usually is:
// canonical, echoing, Ctrl-C interrupting, Ctrl-\ quitting and Ctrl-Z
// suspending; only ONLCR is off, so the transcript shows "\n" as written.
class PtySession {
 public:
  // With `screen_on_closed_pipe`, standard output goes to a pipe that nobody
  // reads (already closed) instead of the terminal.
  PtySession(const std::string& program, const TempDir& dir, const Environment& env = {},
             bool screen_on_closed_pipe = false);
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  void send(const std::string& bytes);
  // Reads the transcript until it holds `needle` (true) or the time is up.
  bool wait_for(const std::string& needle, int timeout_ms = 5000);
  // Waits until the program has switched the terminal out of canonical mode.
  bool wait_for_raw_mode(int timeout_ms = 5000);
  // Everything the program has written to the terminal so far.
  const std::string& transcript() const { return transcript_; }
  // The terminal settings as they stand now.
  termios settings() const;
  // Waits for the exit; fills exit_code / signal (exit_code -1 on timeout).
  RunResult wait_exit(int timeout_ms = 5000);
  // The settings the session started with.
  const termios& initial_settings() const { return initial_; }

 private:
  // Reads what the program wrote within `timeout_ms`; false when nothing came.
  bool pump(int timeout_ms);
  int master_ = -1;
  int pid_ = -1;
  termios initial_{};
  std::string transcript_;
};

// True when the two settings agree on the modes that a program may change.
bool same_modes(const termios& a, const termios& b);

}  // namespace testing_support
