// Runs a built program the way a user would: in a fresh folder, with scripted
// input on standard input, either redirected or typed through a pseudo-terminal.
// Test code only; everything it asks of the operating system stays behind
// these plain types.
#pragma once

#include <map>
#include <memory>
#include <optional>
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
  // Every file in the folder (not in its subfolders) with its bytes.
  std::map<std::string, std::string> contents() const;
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

// The signals a test sends to a program, as a user or the system would.
enum class ProgramSignal {
  kInterrupt,     // Ctrl-C
  kTerminalStop,  // Ctrl-Z, or kill -TSTP
  kContinue,      // fg, or kill -CONT
  kHangUp,        // the terminal window closed
  kTerminate,     // kill
  kQuit,          // Ctrl-backslash
};

// The numbers RunResult::signal holds for the signals that end a program.
extern const int kInterruptSignal;  // what Ctrl-C sends on a terminal
extern const int kHangUpSignal;
extern const int kTerminateSignal;
extern const int kQuitSignal;

using Environment = std::vector<std::pair<std::string, std::string>>;

// Caps the system puts on a started program; an unset one is left as the
// test itself runs with.
struct Limits {
  // The size in bytes that no file the program writes may grow past. A write
  // beyond it fails, and the system sends the program the file-size signal as
  // it would to any program: surviving it is the program's own business.
  std::optional<long long> file_size;
};

struct RunOptions {
  // Set after LC_ALL=C.UTF-8, so they may override it.
  Environment env;
  // A program still running after this long is killed.
  int timeout_seconds = 20;
  Limits limits;
};

// Runs `program` in `dir` with `input` as its redirected standard input, under
// LC_ALL=C.UTF-8 unless `options.env` says otherwise. Standard output and
// standard error go to pipes that are read to the end, so no file size limit
// touches them. Every started program, here and in the sessions below, begins
// as from an interactive shell: no signal blocked or ignored.
RunResult run_program(const std::string& program, const std::string& input, const TempDir& dir,
                      const RunOptions& options = {});
// The same with only the environment and the time allowed set.
RunResult run_program(const std::string& program, const std::string& input, const TempDir& dir,
                      const Environment& env, int timeout_seconds = 20);

// Splits CR LF terminated bytes into lines; a last line without CR LF is
// returned with the marker "<no CR LF>" appended.
std::vector<std::string> listing_lines(const std::string& bytes);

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
  // Waits for the exit; fills exit_code / signal (exit_code -1 on timeout).
  // The ending is the program's own, as its shell reports it.
  RunResult wait_exit(int timeout_ms = 5000);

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
