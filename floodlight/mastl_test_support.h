// Runs the built MASTL in a fresh folder, with redirected input or on a
// pseudo-terminal, for the end-to-end tests.
#pragma once

#include <termios.h>

#include <string>
#include <vector>

namespace floodlight::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;

 private:
  std::string path_;
};

struct RunResult {
  int exit_code = -1;  // the exit status, or -1 when a signal ended it
  int signal = 0;      // the signal that ended it
  std::string out;
  std::string err;
};

// Runs `binary` in `dir` with `input` on standard input (a pipe) and a UTF-8
// locale; gives up after a few seconds (the result then says signal SIGKILL).
RunResult run_program(const std::string& binary, const std::string& dir, const std::string& input);

// One piece of typing on the pseudo-terminal, sent after a pause.
struct Keystrokes {
  std::string bytes;
  int pause_ms = 100;
};

struct PtyResult {
  RunResult run;            // `out` holds everything the terminal showed
  termios while_running{};  // the terminal's settings before the first keys
  termios after_exit{};     // and once the program has ended
  termios before_start{};
};

// Runs `binary` in `dir` on a pseudo-terminal (standard input, output and
// error), ONLCR off so the transcript keeps the program's own line ends.
PtyResult run_in_pty(const std::string& binary, const std::string& dir,
                     const std::vector<Keystrokes>& typing);

}  // namespace floodlight::testing
