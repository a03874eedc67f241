// A built program typed at through a pseudo-terminal, as a user at a Linux
// terminal would: the transcript of the screen, the terminal's modes, the
// signals a user or the system sends.
#pragma once

#include <memory>
#include <string>

#include "child_process.h"
#include "temp_dir.h"

namespace testing_support {

// The signals a test sends to a program, as a user or the system would.
enum class ProgramSignal {
  kInterrupt,     // Ctrl-C
  kTerminalStop,  // Ctrl-Z, or kill -TSTP
  kContinue,      // fg, or kill -CONT
  kHangUp,        // the terminal window closed
  kTerminate,     // kill
  kQuit,          // Ctrl-backslash
  kUser,          // kill -USR1, a signal the program has no use for
  kCpuTimeLimit,  // the processor time of ulimit -t ran out
};

// The terminal modes a program switches, as they stand on a pseudo-terminal.
struct TerminalModes {
  bool canonical = false;     // the terminal edits a line and hands it over on Enter
  bool echo = false;          // the terminal shows typed characters itself
  bool flow_control = false;  // Ctrl-S and Ctrl-Q stop and restart the output
  int suspend_key = 0;        // the character that suspends the program; 0 for none
};

// A program on a pseudo-terminal set up as a Linux terminal usually is:
// canonical, echoing, Ctrl-C interrupting, Ctrl-\ quitting and Ctrl-Z
// suspending; only ONLCR is off, so the transcript shows "\n" as written.
// The program runs as a job of a shell that owns the terminal: the session's
// leader stays alive and puts the program's own process group in the
// foreground. So a closed terminal reaches the program only as a read that
// reports the terminal gone, and a stop signal really stops it.
class PtySession {
 public:
  // With `screen_on_closed_pipe`, standard output goes to a pipe that nobody
  // reads (already closed) instead of the terminal. With
  // `nonblocking_terminal`, the terminal's open file (the program's input,
  // and its output unless that is the pipe) is set non-blocking before the
  // program starts, as another program on the terminal may leave it.
  PtySession(const std::string& program, const TempDir& dir, const Environment& env = {},
             bool screen_on_closed_pipe = false, bool nonblocking_terminal = false);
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
  // Waits for the exit; fills exit_code / signal (exit_code -1 on timeout).
  // The ending is the program's own, as its shell reports it.
  RunResult wait_exit(int timeout_ms = 5000);

  // The program's process id.
  int program_pid() const { return program_; }
  // Sends a signal to the program alone, as kill does.
  void send_signal(ProgramSignal which);
  // Closes the terminal as a closed window does: the program's side of it is
  // hung up. Nothing more is sent or read after it.
  void close_terminal();
  // Waits until the program is stopped, and until it runs again.
  bool wait_until_stopped(int timeout_ms = 5000);
  bool wait_until_running(int timeout_ms = 5000);

  // The terminal's modes as they stand now, and as the session started.
  TerminalModes modes() const;
  TerminalModes initial_modes() const;
  // True when the terminal is back in the modes it started with: every input,
  // output and local mode flag and the raw-read settings (minimum count and
  // time) agree.
  bool modes_restored() const;

 private:
  struct Settings;
  // Reads what the program wrote within `timeout_ms`; false when nothing came.
  bool pump(int timeout_ms);
  // Kills what still runs and collects the shell.
  void end_session();
  int master_ = -1;
  int shell_ = -1;    // the session leader, which waits for the program
  int program_ = -1;  // the program itself
  std::unique_ptr<Settings> initial_;
  std::string transcript_;
};

}  // namespace testing_support
