// A built program started as a child process: in a given folder, with given
// standard streams, environment and limits, and begun as from an interactive
// shell; then waited for and its output pipes read. The redirected runs and
// the sessions are built on these.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

struct RunResult {
  int exit_code = -1;  // -1 when the program did not exit by itself in time
  int signal = 0;      // the signal that ended it, if any
  std::string out;
  std::string err;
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
  // The size in bytes of the address space the program may take: past it,
  // every request for memory fails.
  std::optional<long long> address_space;
};

using Clock = std::chrono::steady_clock;

// What is left of the time until `deadline`, in whole milliseconds; 0 once
// it has passed.
int milliseconds_left(Clock::time_point deadline);

// The descriptors a started program gets as its standard input, output and
// error. The caller keeps its own copies and closes them.
struct StandardStreams {
  int in = -1;
  int out = -1;
  int err = -1;
  // The input's open file is made non-blocking before the program starts, as
  // another program that shares it may leave it.
  bool in_nonblocking = false;
};

// Starts `program` in `dir` with `streams` and `limits`, under LC_ALL=C.UTF-8
// and then `env`; gives the child's process id. Throws when no process can
// be made.
int start_program(const std::string& program, const std::string& dir, const Environment& env,
                  const StandardStreams& streams, const Limits& limits = {});

// In a child process that is already set up: resets the signals as an
// interactive shell leaves them, moves to `dir`, sets the environment as
// start_program says and replaces the process by `program`. With
// CALC_PROGRAM_DIR set, the program of the same name in that folder (another
// build's) runs instead: NAME.exe when CALC_PROGRAM_SYSTEM is "Windows",
// NAME.js when it is "Web", NAME otherwise. With CALC_PROGRAM_EMULATOR set,
// the program runs through that emulator (wine, qemu-aarch64, node), given
// as its file and any arguments of its own, separated by blanks. The three
// are read after `env` is set: a
// system program, such as a shell, runs as it is with CALC_PROGRAM_EMULATOR
// and CALC_PROGRAM_DIR set empty there.
[[noreturn]] void exec_in(const std::string& program, const std::string& dir,
                          const Environment& env);

// The words of a shell command line that start the built `program` as
// exec_in starts it, each quoted: the emulator's file, if any, and the
// program's.
std::string shell_words(const std::string& program);

// Waits until the process `pid` waits inside an open call (of a FIFO whose
// other end nobody holds); false when the time is up first.
bool wait_until_waiting_in_open(int pid, int timeout_ms = 5000);

// Sets the open file of descriptor `fd` non-blocking; false when it cannot.
bool make_nonblocking(int fd);

// True when the started programs are those of the Windows build, run through
// their emulator (CALC_PROGRAM_EMULATOR and CALC_PROGRAM_DIR set,
// CALC_PROGRAM_SYSTEM "Windows").
bool runs_windows_programs();

// Fills exit_code or signal from a status that waitpid gave.
void fill_result(int status, RunResult& result);

// Waits for the child `pid` to end and fills `result`; a child still running
// at `deadline` is killed, with exit_code -1 and false.
bool wait_child(int pid, Clock::time_point deadline, RunResult& result);

// Reads both pipes into result.out and result.err until the program has
// closed them or the time is up, then closes the reading ends.
void drain(int out_fd, int err_fd, Clock::time_point deadline, RunResult& result);

}  // namespace testing_support
