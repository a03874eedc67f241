/*
 * Starts a program as a child process in a given folder and collects its output and the way it
 * ended. Over pipes, run_program forks, the child sets up its descriptors and limits and executes,
 * and the parent drains the output before it reaps the child, all under one deadline. On a
 * pseudo-terminal, a PtySession keeps the master descriptor, the child's id and a growing
 * transcript; the waiting calls go through pump, which reads what the program wrote. Once the
 * child is reaped, pid_ becomes -1, so the destructor leaves it alone.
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

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace testing_support {

const int kInterruptSignal = SIGINT;

// Held by pointer in the session, so the class declaration needs no termios.
struct PtySession::Settings {
  termios modes{};
};

namespace {

using Clock = std::chrono::steady_clock;

std::string read_whole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Clamped at 0 because poll takes a negative timeout as no limit: 1.9 ms left gives 1, and a
// deadline 40 ms past gives 0.
int milliseconds_left(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// In the started child, before the program replaces it.
void apply_limits(const Limits& limits) {
  if (limits.file_size) {
    // A write past the cap then fails with EFBIG instead of ending the process.
    signal(SIGXFSZ, SIG_IGN);
    const auto cap = static_cast<rlim_t>(*limits.file_size);
    const rlimit limit{cap, cap};
    // _exit skips the exit handlers and stream buffers copied from the parent. The setup steps end
    // with 124 to 127, which the parent sees as ordinary exit codes.
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(124);
  }
}

// Makes `fd` the child's descriptor `target`, kept open across exec.
bool place(int fd, int target) {
  // dup2 onto the same number changes nothing, so close-on-exec has to be cleared by hand; a real
  // dup2 copy starts with it clear.
  if (fd == target) return fcntl(fd, F_SETFD, 0) == 0;
  return dup2(fd, target) == target;
}

// Does not return. The folder is changed first, so a relative `program` is resolved from `dir`;
// values in `env` are set last and override LC_ALL.
void exec_in(const std::string& program, const std::string& dir, const Environment& env) {
  if (chdir(dir.c_str()) != 0) _exit(126);
  setenv("LC_ALL", "C.UTF-8", 1);
  for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
  execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
  _exit(127);
}

void fill_result(int status, RunResult& result) {
  if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
}

// Polls because waitpid has no timeout. Past the deadline the child is killed and reaped, and
// exit_code is -1 with no signal recorded.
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
  // Both pipes are watched together: reading one to its end first could leave the program blocked
  // on the other, full one.
  pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  int open_pipes = 2;
  while (open_pipes > 0) {
    const int ready = poll(fds, 2, milliseconds_left(deadline));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    for (int i = 0; i < 2; ++i) {
      // A hang-up without data also sets revents; the read then returns 0 and marks the end of
      // that pipe.
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        close(fds[i].fd);
        // poll skips negative descriptors, and the closing loop below does not close this one
        // twice.
        fds[i].fd = -1;
        --open_pipes;
      } else {
        sinks[i]->append(buffer, static_cast<std::size_t>(n));
      }
    }
  }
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

// Compares the input, output and local flags and the two read-control values; c_cflag, the speeds
// and the other special characters play no part.
bool same_modes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag &&
         a.c_cc[VMIN] == b.c_cc[VMIN] && a.c_cc[VTIME] == b.c_cc[VTIME];
}

termios settings_of(int fd) {
  termios t{};
  tcgetattr(fd, &t);
  return t;
}

}  // namespace

TempDir::TempDir() {
  char pattern[] = "/tmp/calc-test-XXXXXX";
  if (mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Folders made read-only by a test must be writable again to be removed.
  for (auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
    // The iterator visits a folder before opening it, so the rights added here already apply when
    // it descends.
    std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
  }
  std::filesystem::remove_all(path_, ignored);
}

bool TempDir::exists(const std::string& name) const { return std::filesystem::exists(file(name)); }

std::string TempDir::read(const std::string& name) const { return read_whole(file(name)); }

void TempDir::write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
  out << bytes;
}

RunResult run_program(const std::string& program, const std::string& input, const TempDir& dir,
                      const RunOptions& options) {
  // The input goes through a file in a separate folder, so `dir` gains no extra file and the
  // parent cannot block while feeding a pipe.
  TempDir io;
  io.write("stdin", input);
  const std::string in_path = io.file("stdin");
  int out_pipe[2];
  int err_pipe[2];
  if (pipe2(out_pipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  if (pipe2(err_pipe, O_CLOEXEC) != 0) {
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
    apply_limits(options.limits);
    exec_in(program, dir.path(), options.env);
  }
  // While the parent held these writing ends, drain would not see the end of the output and would
  // wait for the deadline.
  close(out_pipe[1]);
  close(err_pipe[1]);
  RunResult result;
  // Draining comes before waiting, since a program that fills a pipe cannot end until somebody
  // reads it.
  drain(out_pipe[0], err_pipe[0], deadline, result);
  wait_child(pid, deadline, result);
  return result;
}

RunResult run_program(const std::string& program, const std::string& input, const TempDir& dir,
                      const Environment& env, int timeout_seconds) {
  RunOptions options;
  options.env = env;
  options.timeout_seconds = timeout_seconds;
  return run_program(program, input, dir, options);
}

// "a\r\nb" gives "a" and "b<no CR LF>"; empty input gives no lines, and a lone LF stays inside its
// line.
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

PtySession::PtySession(const std::string& program, const TempDir& dir, const Environment& env,
                       bool screen_on_closed_pipe) {
  termios t{};
  t.c_iflag = ICRNL | IXON;
  // Without ONLCR, a line feed reaches the transcript as written, with no CR added.
  t.c_oflag = OPOST;
  t.c_cflag = CS8 | CREAD;
  t.c_lflag = ICANON | ECHO | ECHOE | ECHOK | ISIG | IEXTEN;
  // Special keys start disabled; the assignments below turn on the chosen ones, such as Ctrl-C
  // (0x03) and Ctrl-Z (0x1A).
  for (auto& c : t.c_cc) c = _POSIX_VDISABLE;
  t.c_cc[VINTR] = 0x03;
  t.c_cc[VQUIT] = 0x1C;
  t.c_cc[VSUSP] = 0x1A;
  t.c_cc[VEOF] = 0x04;
  t.c_cc[VERASE] = 0x7F;
  t.c_cc[VKILL] = 0x15;
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  cfsetispeed(&t, B38400);
  cfsetospeed(&t, B38400);
  winsize size{25, 80, 0, 0};
  int screen[2] = {-1, -1};
  if (screen_on_closed_pipe && pipe(screen) != 0) throw std::runtime_error("pipe failed");
  const int pid = forkpty(&master_, nullptr, &t, &size);
  if (pid < 0) throw std::runtime_error("forkpty failed");
  if (pid == 0) {
    if (screen_on_closed_pipe) {
      // With the parent's reading end closed too, the program's standard output is a pipe nobody
      // reads, so writes to it fail; input and errors stay on the terminal.
      close(screen[0]);
      dup2(screen[1], 1);
      close(screen[1]);
    }
    exec_in(program, dir.path(), env);
  }
  if (screen_on_closed_pipe) {
    close(screen[0]);
    close(screen[1]);
  }
  pid_ = pid;
  initial_ = std::make_unique<Settings>(Settings{settings_of(master_)});
}

PtySession::~PtySession() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
}

// A write may take part of the bytes: if 6 of 10 go out, the next one starts at offset 6. A
// failure ends the sending without a report.
void PtySession::send(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
}

// False means silence, an error or a closed terminal alike, so callers keep their own deadlines.
bool PtySession::pump(int timeout_ms) {
  pollfd fd{master_, POLLIN, 0};
  if (poll(&fd, 1, timeout_ms) <= 0) return false;
  char buffer[4096];
  const ssize_t n = ::read(master_, buffer, sizeof buffer);
  if (n <= 0) return false;
  transcript_.append(buffer, static_cast<std::size_t>(n));
  return true;
}

// Searches the whole transcript, so text split between reads is found, and text that arrived
// before the call matches at once.
bool PtySession::wait_for(const std::string& needle, int timeout_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (transcript_.find(needle) == std::string::npos) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    pump(20);
  }
  return true;
}

bool PtySession::wait_for_raw_mode(int timeout_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while ((settings_of(master_).c_lflag & ICANON) != 0) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    // pump can fail at once when the terminal is closed; the pause keeps this loop from spinning.
    if (!pump(10)) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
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
    // Output is read while waiting, because a program blocked on a full terminal could not end.
    pump(10);
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      fill_result(status, result);
      pid_ = -1;
      break;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
      break;
    }
  }
  // Output written just before the end may still be queued, so reading goes on until pump finds
  // nothing.
  while (pump(10)) {
  }
  result.out = transcript_;
  return result;
}

}  // namespace testing_support
