/*
 * Starts a program in a child process, feeds it input, gathers what it prints and records how it
 * ended. One runner connects three pipes, the other a pseudo-terminal whose settings it samples
 * before, during and after the run. Both use the same child-side start and the same reaping step,
 * and both kill the child once a ten-second deadline has passed. Each child has to be reaped
 * exactly once, after its output has been read.
 */
#include "mastl_test_support.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace floodlight::testing {
namespace {

constexpr int kDeadlineMs = 10000;

using Clock = std::chrono::steady_clock;

// Never negative, because poll takes a negative timeout as waiting without end.
int ms_left(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Runs in the forked child, so failures leave through _exit, which neither flushes the parent's
// copied stdio buffers nor runs its exit handlers. The folder changes before execl, so a relative
// binary path would be looked up inside dir.
[[noreturn]] void exec_in(const std::string& dir, const std::string& binary) {
  if (chdir(dir.c_str()) != 0) _exit(127);
  setenv("LC_ALL", "C.UTF-8", 1);
  execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
  _exit(127);
}

// Blocks until the child ends. Just one of the two fields is set: a child killed by a signal keeps
// exit_code at -1, and one that exits keeps signal at 0.
void finish(pid_t pid, RunResult& result) {
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) {
    result.exit_code = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.signal = WTERMSIG(status);
  }
}

}  // namespace

TempDir::TempDir() {
  // mkdtemp writes the final name over the X's, so it needs a writable string.
  std::string pattern = (std::filesystem::temp_directory_path() / "mastl-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // A test may leave a folder without write permission behind.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::read(const std::string& name) const {
  std::ifstream in(path_ + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool TempDir::exists(const std::string& name) const {
  return std::filesystem::exists(path_ + "/" + name);
}

RunResult run_program(const std::string& binary, const std::string& dir, const std::string& input) {
  int in_pipe[2], out_pipe[2], err_pipe[2];
  if (pipe(in_pipe) != 0 || pipe(out_pipe) != 0 || pipe(err_pipe) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(in_pipe[0], 0);
    dup2(out_pipe[1], 1);
    dup2(err_pipe[1], 2);
    // The child must drop its copy of the input pipe's write end, or it would never see the end of
    // its own input. The parent closes its output write ends for the same reason.
    for (int fd : {in_pipe[0], in_pipe[1], out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]}) {
      close(fd);
    }
    exec_in(dir, binary);
  }
  close(in_pipe[0]);
  close(out_pipe[1]);
  close(err_pipe[1]);
  // The whole input goes into the pipe at once; it is small.
  signal(SIGPIPE, SIG_IGN);
  for (std::size_t done = 0; done < input.size();) {
    const ssize_t n = write(in_pipe[1], input.data() + done, input.size() - done);
    // With SIGPIPE ignored, a child that has stopped reading makes write fail here instead of
    // killing the test process.
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  close(in_pipe[1]);

  RunResult result;
  const auto deadline = Clock::now() + std::chrono::milliseconds(kDeadlineMs);
  pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  int open_count = 2;
  while (open_count > 0) {
    // Zero means the deadline has passed. The kill lets finish return, and the result then shows
    // SIGKILL.
    if (poll(fds, 2, ms_left(deadline)) <= 0) {
      kill(pid, SIGKILL);
      break;
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(n));
      } else {
        close(fds[i].fd);
        // poll skips a negative descriptor, so the other stream can go on alone.
        fds[i].fd = -1;
        --open_count;
      }
    }
  }
  for (const pollfd& fd : fds) {
    if (fd.fd >= 0) close(fd.fd);
  }
  finish(pid, result);
  return result;
}

PtyResult run_in_pty(const std::string& binary, const std::string& dir,
                     const std::vector<Keystrokes>& typing) {
  PtyResult result;
  termios settings{};
  cfmakeraw(&settings);
  settings.c_iflag = ICRNL | IXON;
  settings.c_oflag = OPOST;  // no ONLCR
  // The session starts with line editing and echo on, so a program's switch to raw mode shows up
  // as a difference.
  settings.c_lflag = ISIG | ICANON | ECHO | ECHOE | ECHOK | IEXTEN;
  settings.c_cflag = CS8 | CREAD;
  settings.c_cc[VINTR] = 0x03;
  settings.c_cc[VERASE] = 0x7F;
  settings.c_cc[VEOF] = 0x04;
  settings.c_cc[VMIN] = 1;
  settings.c_cc[VTIME] = 0;
  winsize size{25, 80, 0, 0};
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, &settings, &size);
  if (pid < 0) return result;
  if (pid == 0) exec_in(dir, binary);
  tcgetattr(master, &result.before_start);

  const auto deadline = Clock::now() + std::chrono::milliseconds(kDeadlineMs);
  // Waits up to wait_ms for the first output, then takes only what is already there. Returns false
  // once the terminal can no longer be read.
  const auto drain = [&](int wait_ms) {
    pollfd fd{master, POLLIN, 0};
    while (poll(&fd, 1, wait_ms) > 0) {
      char buffer[4096];
      const ssize_t n = read(master, buffer, sizeof buffer);
      if (n <= 0) return false;  // the program has gone and the terminal closed
      result.run.out.append(buffer, static_cast<std::size_t>(n));
      wait_ms = 0;
    }
    return true;
  };
  bool first = true;
  for (const Keystrokes& keys : typing) {
    std::this_thread::sleep_for(std::chrono::milliseconds(keys.pause_ms));
    if (!drain(0)) break;
    // Sampled once, after the first pause, which therefore has to be long enough for the program
    // to have set its own mode.
    if (first) {
      tcgetattr(master, &result.while_running);
      first = false;
    }
    if (write(master, keys.bytes.data(), keys.bytes.size()) < 0) break;
  }
  while (ms_left(deadline) > 0 && drain(std::min(ms_left(deadline), 200))) {
    siginfo_t info{};
    // WNOWAIT leaves the child for finish to reap. With WNOHANG the call also succeeds when
    // nothing has ended, and si_pid then stays 0, hence the second test.
    if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
        info.si_pid == pid) {
      drain(50);
      break;
    }
  }
  if (ms_left(deadline) == 0) kill(pid, SIGKILL);
  // Read through the master side, so the master is closed only afterwards.
  tcgetattr(master, &result.after_exit);
  finish(pid, result.run);
  close(master);
  return result;
}

}  // namespace floodlight::testing
