/*
 * Starts built programs as child processes and gathers what they wrote and how they ended. A
 * program can run on input from a file (run_program), as a job on a pseudo-terminal under a small
 * shell process (PtySession), or on a pipe fed during the run (FedSession). Each way forks and
 * reaches exec_in in the child, which resets signals, sets the environment and replaces the
 * process. The parent reads output up to a deadline and kills what is still running then. Reading
 * comes before or alongside waiting, since a program blocked on a full pipe or terminal cannot
 * exit.
 */
#include "program_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace testing_support {

// A const at namespace scope is private to its file in C++ unless an earlier declaration makes it
// extern, so other files reach these four only through such a declaration.
const int kInterruptSignal = SIGINT;
const int kHangUpSignal = SIGHUP;
const int kTerminateSignal = SIGTERM;
const int kQuitSignal = SIGQUIT;

// Must be complete before ~PtySession below, where the unique_ptr holding it is destroyed.
struct PtySession::Settings {
  termios modes{};
};

namespace {

using Clock = std::chrono::steady_clock;

// A file that cannot be opened gives an empty string and no error; process_state relies on that
// for a process that is gone.
std::string read_whole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Rounds down, so 0.9 ms left gives 0. The result is never negative, which poll would take as a
// wait without end.
int milliseconds_left(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// In the started child, before the program replaces it.
void apply_limits(const Limits& limits) {
  if (limits.file_size) {
    const auto cap = static_cast<rlim_t>(*limits.file_size);
    // Soft and hard limit are the same, so an ordinary program cannot raise the cap again. Growing
    // a file beyond it brings SIGXFSZ, which reset_signals has at its default action by the time
    // the program runs.
    const rlimit limit{cap, cap};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(124);
  }
}

// Makes `fd` the child's descriptor `target`, kept open across exec.
bool place(int fd, int target) {
  // dup2 of a descriptor onto itself changes nothing and would leave close-on-exec set, so the
  // flag is cleared by hand. In the other case the copy made by dup2 has the flag off already.
  if (fd == target) return fcntl(fd, F_SETFD, 0) == 0;
  return dup2(fd, target) == target;
}

// The signals a shell or the test itself may have set aside.
constexpr int kJobSignals[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM, SIGTSTP,
                               SIGTTIN, SIGTTOU, SIGPIPE, SIGXFSZ, SIGCHLD};

// A program starts as from an interactive shell: every signal takes its
// default action and none is blocked.
void reset_signals() {
  // Ignored signals and the signal mask both survive exec, so without this the program would
  // inherit whatever the test or its shell had set.
  for (int signal_number : kJobSignals) signal(signal_number, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
}

// Runs in the child after fork and does not return: the process becomes the program or exits, with
// 126 when the folder cannot be entered and 127 when exec fails.
void exec_in(const std::string& program, const std::string& dir, const Environment& env) {
  reset_signals();
  // The same program of another build, run through its emulator: the Windows
  // programs under wine, NAME.exe in CALC_PROGRAM_DIR.
  const char* emulator = getenv("CALC_PROGRAM_EMULATOR");
  // Both variables are read before `env` is applied, so a test's own environment does not decide
  // whether the emulator is used.
  const char* other_build = getenv("CALC_PROGRAM_DIR");
  const bool emulated = emulator != nullptr && *emulator != '\0' && other_build != nullptr;
  // With CALC_PROGRAM_DIR set to /w, the program /b/bin/calc becomes /w/calc.exe.
  const std::string emulated_program =
      emulated ? std::string(other_build) + "/" +
                     std::filesystem::path(program).filename().string() + ".exe"
               : std::string();
  // From here on a relative program path is looked up from `dir`, not from the test's folder.
  if (chdir(dir.c_str()) != 0) _exit(126);
  setenv("LC_ALL", "C.UTF-8", 1);
  // Comes after LC_ALL, so a test can choose another locale through `env`.
  for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
  if (emulated) {
    execl(emulator, emulator, emulated_program.c_str(), static_cast<char*>(nullptr));
  } else {
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
  }
  _exit(127);
}

// At most one of the two fields is set; the other keeps the value it had.
void fill_result(int status, RunResult& result) {
  if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
}

// Returns true when the child ended by itself. waitpid has no time limit, so the child is asked
// after every 2 ms. At the deadline it is killed and reaped, and only exit_code -1 tells of it:
// the SIGKILL is not recorded in result.signal.
bool wait_child(int pid, Clock::time_point deadline, RunResult& result) {
  for (;;) {
    int status = 0;
    const int done = waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      fill_result(status, result);
      return true;
    }
    if (Clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      result.exit_code = -1;
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// Reads both pipes until the program has closed them or the time is up, then
// closes the reading ends.
void drain(int out_fd, int err_fd, Clock::time_point deadline, RunResult& result) {
  // Both pipes are watched together. Reading one to its end first could hang, with the program
  // blocked on the other one, full by then.
  pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  int open_pipes = 2;
  while (open_pipes > 0) {
    const int ready = poll(fds, 2, milliseconds_left(deadline));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    for (int i = 0; i < 2; ++i) {
      // revents is also set when the writer hangs up, without POLLIN; read then gives 0, and that
      // closes the entry.
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        close(fds[i].fd);
        // poll skips a negative descriptor, and so does the closing loop at the end.
        fds[i].fd = -1;
        --open_pipes;
      } else {
        sinks[i]->append(buffer, static_cast<std::size_t>(n));
      }
    }
  }
  // Entries are still open here only when the time ran out or poll failed.
  for (const pollfd& fd : fds) {
    if (fd.fd >= 0) close(fd.fd);
  }
}

TerminalModes modes_of(const termios& t) {
  TerminalModes modes;
  modes.canonical = (t.c_lflag & ICANON) != 0;
  modes.echo = (t.c_lflag & ECHO) != 0;
  modes.flow_control = (t.c_iflag & IXON) != 0;
  modes.suspend_key = t.c_cc[VSUSP];
  return modes;
}

// Compares the input, output and local flags and the two raw-read settings. The control flags, the
// speeds and the other control characters, the suspend key among them, are not compared.
bool same_modes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag &&
         a.c_cc[VMIN] == b.c_cc[VMIN] && a.c_cc[VTIME] == b.c_cc[VTIME];
}

// If tcgetattr fails the settings stay all zero, which modes_of reports as the three modes
// switched off.
termios settings_of(int fd) {
  termios t{};
  tcgetattr(fd, &t);
  return t;
}

int signal_number(ProgramSignal which) {
  switch (which) {
    case ProgramSignal::kInterrupt:
      return SIGINT;
    case ProgramSignal::kTerminalStop:
      return SIGTSTP;
    case ProgramSignal::kContinue:
      return SIGCONT;
    case ProgramSignal::kHangUp:
      return SIGHUP;
    case ProgramSignal::kTerminate:
      return SIGTERM;
    case ProgramSignal::kQuit:
      return SIGQUIT;
  }
  // Reached only by a value that is none of the enumerators.
  return SIGKILL;
}

// The state letter /proc shows for a process ('R', 'S', 'T' when stopped, ...),
// 0 when it is gone.
char process_state(int pid) {
  const std::string stat = read_whole("/proc/" + std::to_string(pid) + "/stat");
  // The program's name stands in parentheses and may itself hold spaces or a ')', so the last one
  // is sought. In "12 (a b) S 1" it is at index 7 and the state letter at 9.
  const std::size_t name_end = stat.rfind(')');
  if (name_end == std::string::npos || name_end + 2 >= stat.size()) return 0;
  return stat[name_end + 2];
}

// 'T' is a stop by a signal, 't' a stop under a tracer.
bool is_stopped(char state) { return state == 'T' || state == 't'; }

// In the session leader: runs the program as an interactive shell runs a job,
// in a process group of its own that has the terminal, and ends as the
// program ended. `pid_pipe` takes the program's process id; `screen`, when
// valid, becomes the program's standard output.
[[noreturn]] void run_as_shell(const std::string& program, const std::string& dir,
                               const Environment& env, int pid_pipe, int screen) {
  // The terminal's signals are for the job, not for its shell.
  for (int signal_number : {SIGHUP, SIGINT, SIGQUIT, SIGTSTP, SIGTTOU}) {
    // Set before the fork so the child has it too: a background process that calls tcsetpgrp is
    // stopped by SIGTTOU unless it ignores or blocks that signal. The child gets the default
    // actions back in exec_in.
    signal(signal_number, SIG_IGN);
  }
  const pid_t pid = fork();
  if (pid < 0) _exit(125);
  if (pid == 0) {
    // Both sides make the group and give it the terminal, so the program
    // never reads from the background, whichever runs first.
    setpgid(0, 0);
    tcsetpgrp(0, getpid());
    if (screen >= 0 && dup2(screen, 1) != 1) _exit(125);
    exec_in(program, dir, env);
  }
  setpgid(pid, pid);
  tcsetpgrp(0, pid);
  // Only the program is to hold the screen's pipe; the shell does not write to it.
  if (screen >= 0) close(screen);
  (void)!write(pid_pipe, &pid, sizeof pid);
  close(pid_pipe);
  int status = 0;
  // Without WUNTRACED a stopped program does not end this wait, so the shell stays through a stop
  // and a later continue.
  while (waitpid(pid, &status, 0) != pid) {
    if (errno != EINTR) _exit(125);
  }
  // The shell dies of the same signal as the program, so wait_exit, which can only wait for the
  // shell, sees the program's own ending.
  if (WIFSIGNALED(status)) {
    const int ending = WTERMSIG(status);
    const rlimit no_core{0, 0};
    // A signal such as SIGQUIT would otherwise let the shell leave a core file as well.
    setrlimit(RLIMIT_CORE, &no_core);
    // The shell may be ignoring this very signal, as it does SIGINT; raise would then do nothing,
    // and the exit below would report 125.
    signal(ending, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, ending);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(ending);
  }
  _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 125);
}

// Reads exactly `size` bytes from `fd` within `timeout_ms`.
bool read_exactly(int fd, void* data, std::size_t size, int timeout_ms) {
  // One deadline covers the whole read, however many pieces the data comes in. The end of the file
  // before `size` bytes counts as failure.
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  auto* bytes = static_cast<char*>(data);
  std::size_t done = 0;
  while (done < size) {
    pollfd watched{fd, POLLIN, 0};
    const int ready = poll(&watched, 1, milliseconds_left(deadline));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    const ssize_t n = ::read(fd, bytes + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

TempDir::TempDir() {
  // A writable array, because mkdtemp replaces the X characters in place.
  char pattern[] = "/tmp/calc-test-XXXXXX";
  if (mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // The overloads that take an error code are used so that a failed removal does not throw out of
  // the destructor.
  std::error_code ignored;
  // Folders made read-only by a test must be writable again to be removed.
  for (auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
    // The iterator enters a folder only when it moves on, so a locked folder is opened up here
    // before its entries are read.
    std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
  }
  std::filesystem::remove_all(path_, ignored);
}

bool TempDir::exists(const std::string& name) const { return std::filesystem::exists(file(name)); }

std::map<std::string, std::string> TempDir::contents() const {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(path_)) {
    // Only files directly in the folder are listed; subfolders and what they hold are left out.
    if (entry.is_regular_file()) files[entry.path().filename()] = read_whole(entry.path());
  }
  return files;
}

std::string TempDir::read(const std::string& name) const { return read_whole(file(name)); }

void TempDir::write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
  // The stream is flushed and closed on return, so the next reader finds the bytes in the file.
  out << bytes;
}

namespace {

RunResult run_once(const std::string& program, const std::string& input, const TempDir& dir,
                   const RunOptions& options) {
  // The input file has a folder of its own, so it does not turn up in the contents of `dir`.
  TempDir io;
  io.write("stdin", input);
  const std::string in_path = io.file("stdin");
  int out_pipe[2];
  int err_pipe[2];
  if (pipe2(out_pipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  if (pipe2(err_pipe, O_CLOEXEC) != 0) {
    // The first pipe would stay open in the test process if the second failed and this only threw.
    close(out_pipe[0]);
    close(out_pipe[1]);
    throw std::runtime_error("pipe failed");
  }
  const auto deadline = Clock::now() + std::chrono::seconds(options.timeout_seconds);
  const int pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    const int in = open(in_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) _exit(125);
    if (!place(in, 0) || !place(out_pipe[1], 1) || !place(err_pipe[1], 2)) _exit(125);
    // Applied in the child just before the program starts, so the test process itself is not
    // limited.
    apply_limits(options.limits);
    exec_in(program, dir.path(), options.env);
  }
  // With these ends left open, drain would not see the pipes end and would sit out the whole time
  // limit.
  close(out_pipe[1]);
  close(err_pipe[1]);
  RunResult result;
  drain(out_pipe[0], err_pipe[0], deadline, result);
  // A program may close its outputs and run on, so its exit is still awaited, under the same
  // deadline.
  wait_child(pid, deadline, result);
  return result;
}

// Looks at the emulator alone, while exec_in also needs CALC_PROGRAM_DIR before it uses one.
bool through_emulator() {
  const char* emulator = getenv("CALC_PROGRAM_EMULATOR");
  return emulator != nullptr && *emulator != '\0';
}

}  // namespace

RunResult run_program(const std::string& program, const std::string& input, const TempDir& dir,
                      const RunOptions& options) {
  RunResult result = run_once(program, input, dir, options);
  // An emulator that fails to start the program (seen under load: exit code
  // 1 and not a byte on either stream, before the program runs) is tried
  // again; no program of the suite ends that way itself.
  for (int retry = 0; retry < 3 && through_emulator() && result.exit_code == 1 &&
                      result.out.empty() && result.err.empty();
       ++retry) {
    // With the first run this makes at most four, all in the same `dir`.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    result = run_once(program, input, dir, options);
  }
  return result;
}

RunResult run_program(const std::string& program, const std::string& input, const TempDir& dir,
                      const Environment& env, int timeout_seconds) {
  RunOptions options;
  options.env = env;
  options.timeout_seconds = timeout_seconds;
  return run_program(program, input, dir, options);
}

// "a\r\nb" gives "a" and "b<no CR LF>", while "a\r\n" gives only "a" and empty input gives no
// lines. A lone LF does not end a line and stays in its text.
std::vector<std::string> listing_lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(bytes.substr(start) + "<no CR LF>");
      break;
    }
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// Sets up the terminal completely instead of copying the one the tests run from, so a session
// starts the same way everywhere. Returns once the shell has reported the program's process id,
// and throws if that does not come within 5 seconds.
PtySession::PtySession(const std::string& program, const TempDir& dir, const Environment& env,
                       bool screen_on_closed_pipe) {
  termios t{};
  t.c_iflag = ICRNL | IXON;
  // ONLCR is not set, so a line feed reaches the transcript as written, with no carriage return
  // added.
  t.c_oflag = OPOST;
  t.c_cflag = CS8 | CREAD;
  t.c_lflag = ICANON | ECHO | ECHOE | ECHOK | ISIG | IEXTEN;
  // Switches every special key off first; only those given below act.
  for (auto& c : t.c_cc) c = _POSIX_VDISABLE;
  t.c_cc[VINTR] = 0x03;
  t.c_cc[VQUIT] = 0x1C;
  t.c_cc[VSUSP] = 0x1A;
  t.c_cc[VEOF] = 0x04;
  t.c_cc[VERASE] = 0x7F;
  t.c_cc[VKILL] = 0x15;
  // Once canonical mode is off, a read waits for at least one byte and has no timer.
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  cfsetispeed(&t, B38400);
  cfsetospeed(&t, B38400);
  winsize size{25, 80, 0, 0};
  int screen[2] = {-1, -1};
  if (screen_on_closed_pipe && pipe2(screen, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe failed");
  }
  int pid_pipe[2];
  if (pipe2(pid_pipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  // The child becomes a session leader with the new terminal as its controlling terminal and its
  // descriptors 0 to 2, which tcsetpgrp in run_as_shell depends on.
  const int pid = forkpty(&master_, nullptr, &t, &size);
  if (pid < 0) throw std::runtime_error("forkpty failed");
  if (pid == 0) {
    close(pid_pipe[0]);
    if (screen_on_closed_pipe) close(screen[0]);
    run_as_shell(program, dir.path(), env, pid_pipe[1], screen[1]);
  }
  shell_ = pid;
  // If the shell dies before it reports, the pipe then ends at once and read_exactly need not wait
  // out its 5 seconds.
  close(pid_pipe[1]);
  if (screen_on_closed_pipe) {
    // With the reading end closed here and in the child, the pipe has no reader left, and the
    // program's first write to its screen fails with a broken pipe.
    close(screen[0]);
    close(screen[1]);
  }
  initial_ = std::make_unique<Settings>(Settings{settings_of(master_)});
  int program_pid = -1;
  const bool started = read_exactly(pid_pipe[0], &program_pid, sizeof program_pid, 5000);
  close(pid_pipe[0]);
  if (!started || program_pid <= 0) {
    // The destructor does not run when a constructor throws, so the processes and the terminal are
    // cleaned up here.
    end_session();
    close(master_);
    throw std::runtime_error("the program did not start");
  }
  program_ = program_pid;
}

PtySession::~PtySession() {
  end_session();
  if (master_ >= 0) close(master_);
}

void PtySession::end_session() {
  // shell_ is -1 once the shell has been reaped, which makes a second call, such as the
  // destructor's after wait_exit, do nothing.
  if (shell_ <= 0) return;
  // While the shell has not ended, the program's id is still the program's.
  if (waitpid(shell_, nullptr, WNOHANG) != shell_) {
    if (program_ > 0) kill(program_, SIGKILL);
    kill(shell_, SIGKILL);
    waitpid(shell_, nullptr, 0);
  }
  shell_ = -1;
}

void PtySession::send(const std::string& bytes) {
  std::size_t done = 0;
  while (master_ >= 0 && done < bytes.size()) {
    const ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
    // Bytes that cannot be written are dropped without a report; after close_terminal nothing is
    // sent at all.
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
}

bool PtySession::pump(int timeout_ms) {
  if (master_ < 0) {
    // The callers loop on pump, and without this pause they would spin once the terminal is
    // closed.
    std::this_thread::sleep_for(std::chrono::milliseconds(timeout_ms));
    return false;
  }
  pollfd fd{master_, POLLIN, 0};
  if (poll(&fd, 1, timeout_ms) <= 0) return false;
  char buffer[4096];
  const ssize_t n = ::read(master_, buffer, sizeof buffer);
  // On Linux a read here fails with EIO once no process has the terminal open, so an error simply
  // means nothing came.
  if (n <= 0) return false;
  transcript_.append(buffer, static_cast<std::size_t>(n));
  return true;
}

bool PtySession::wait_for(const std::string& needle, int timeout_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  // Searches the whole transcript from the start of the session, so text that appeared before the
  // call counts as found.
  while (transcript_.find(needle) == std::string::npos) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    pump(20);
  }
  return true;
}

bool PtySession::wait_for_raw_mode(int timeout_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  // Settings read through the master side are those the program has set on its terminal. Leaving
  // canonical mode is the one sign looked for.
  while ((settings_of(master_).c_lflag & ICANON) != 0) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    // pump can return at once without data, as after a hang-up, so the loop pauses by itself.
    if (!pump(10)) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

void PtySession::send_signal(ProgramSignal which) {
  // Goes to the program's process alone, whereas a key typed at the terminal signals its whole
  // foreground group.
  if (shell_ > 0 && program_ > 0) kill(program_, signal_number(which));
}

void PtySession::close_terminal() {
  // Closing the master side hangs up the terminal. The shell ignores SIGHUP, so it lives on to
  // pass on how the program ends.
  if (master_ >= 0) close(master_);
  master_ = -1;
}

bool PtySession::wait_until_stopped(int timeout_ms) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  // The transcript is read meanwhile: a program that gives the terminal back
  // first waits until its output has been taken.
  while (!is_stopped(process_state(program_))) {
    // The state is polled through /proc because the program is the shell's child, and waitpid here
    // could not report its stops.
    if (Clock::now() > deadline) return false;
    pump(2);
  }
  return true;
}

bool PtySession::wait_until_running(int timeout_ms) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    const char state = process_state(program_);
    // State 0 means the process is gone; that does not count as running, so the loop goes on to
    // its deadline and returns false.
    if (state != 0 && !is_stopped(state)) return true;
    if (Clock::now() > deadline) return false;
    pump(2);
  }
}

TerminalModes PtySession::modes() const { return modes_of(settings_of(master_)); }

TerminalModes PtySession::initial_modes() const { return modes_of(initial_->modes); }

bool PtySession::modes_restored() const {
  return same_modes(settings_of(master_), initial_->modes);
}

RunResult PtySession::wait_exit(int timeout_ms) {
  RunResult result;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    // Output is read while waiting, because a program whose terminal buffer is full would block
    // and not exit.
    pump(10);
    int status = 0;
    if (waitpid(shell_, &status, WNOHANG) == shell_) {
      fill_result(status, result);
      shell_ = -1;
      break;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      // On a timeout no status is filled in, so the result keeps its initial exit code and signal.
      end_session();
      break;
    }
  }
  // Collects what was still in the terminal at the exit, until 10 ms pass with nothing new.
  while (pump(10)) {
  }
  result.out = transcript_;
  return result;
}

FedSession::FedSession(const std::string& program, const TempDir& dir, const Environment& env) {
  int in_pipe[2];
  int out_pipe[2];
  int err_pipe[2];
  if (pipe2(in_pipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  if (pipe2(out_pipe, O_CLOEXEC) != 0 || pipe2(err_pipe, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe failed");
  }
  const int pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    // These three copies stay open across exec; the original pipe ends are close-on-exec and
    // vanish there.
    if (!place(in_pipe[0], 0) || !place(out_pipe[1], 1) || !place(err_pipe[1], 2)) _exit(125);
    exec_in(program, dir.path(), env);
  }
  pid_ = pid;
  close(in_pipe[0]);
  close(out_pipe[1]);
  close(err_pipe[1]);
  in_ = in_pipe[1];
  out_ = out_pipe[0];
  err_ = err_pipe[0];
}

FedSession::~FedSession() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  for (int fd : {in_, out_, err_}) {
    if (fd >= 0) close(fd);
  }
}

void FedSession::send(const std::string& bytes) {
  if (in_ < 0) return;
  // A program that has already ended must not end the test by the broken
  // pipe signal: it is held back here, and taken if it came.
  sigset_t broken_pipe;
  sigset_t previous;
  sigemptyset(&broken_pipe);
  sigaddset(&broken_pipe, SIGPIPE);
  // Only the calling thread's mask changes, which is enough: the SIGPIPE of a failed write goes to
  // the thread that wrote.
  pthread_sigmask(SIG_BLOCK, &broken_pipe, &previous);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(in_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (errno == EPIPE) {
        const timespec no_wait{0, 0};
        sigtimedwait(&broken_pipe, nullptr, &no_wait);
      }
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

bool FedSession::pump(int timeout_ms) {
  pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
  std::string* sinks[2] = {&out_text_, &err_text_};
  int* ends[2] = {&out_, &err_};
  if (out_ < 0 && err_ < 0) return false;
  const int ready = poll(fds, 2, timeout_ms);
  // A time-out and an interrupted poll look the same to the callers, which check their own
  // deadline and try again.
  if (ready <= 0) return false;
  bool got = false;
  for (int i = 0; i < 2; ++i) {
    if (fds[i].fd < 0 || fds[i].revents == 0) continue;
    char buffer[4096];
    const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      close(*ends[i]);
      *ends[i] = -1;
    } else {
      sinks[i]->append(buffer, static_cast<std::size_t>(n));
      got = true;
    }
  }
  return got;
}

bool FedSession::wait_for(const std::string& needle, int timeout_ms) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  while (out_text_.find(needle) == std::string::npos) {
    // Once standard output has ended, the text can no longer come, so the wait stops early.
    if (Clock::now() > deadline || out_ < 0) return false;
    pump(std::max(1, milliseconds_left(deadline)));
  }
  return true;
}

void FedSession::interrupt_and_end_input() {
  // The signal is sent first; otherwise the program could see the end of its input and finish
  // before the interrupt.
  if (pid_ > 0) kill(pid_, SIGINT);
  end_input();
}

void FedSession::end_input() {
  if (in_ >= 0) close(in_);
  // Makes a later send or end_input do nothing instead of touching a reused descriptor number.
  in_ = -1;
}

RunResult FedSession::wait_exit(int timeout_ms) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  while ((out_ >= 0 || err_ >= 0) && Clock::now() < deadline) {
    pump(std::max(1, milliseconds_left(deadline)));
  }
  RunResult result;
  if (pid_ > 0) wait_child(pid_, deadline, result);
  // The child is reaped by now, and killing by its old number could hit another process.
  pid_ = -1;
  result.out = out_text_;
  result.err = err_text_;
  return result;
}

}  // namespace testing_support
