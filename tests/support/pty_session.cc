/*
 * Starts a program under a pseudo-terminal and drives it from the master side. The constructor
 * forks a session leader; the leader forks the program, reports its process id through a pipe and
 * ends the way the program ended, so collecting the leader yields the program's status. Output
 * reaches the transcript only when pump() reads the master, so the waiting methods keep pumping
 * while they check their condition against a deadline. shell_ turns -1 once the leader is
 * collected, which stops end_session() from killing or waiting again.
 */
#include "pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace testing_support {

// Defined here, so the header needs no termios; the destructor must stay in this file too, because
// the unique_ptr can delete only a complete type.
struct PtySession::Settings {
  termios modes{};
};

namespace {

TerminalModes modes_of(const termios& t) {
  TerminalModes modes;
  modes.canonical = (t.c_lflag & ICANON) != 0;
  modes.echo = (t.c_lflag & ECHO) != 0;
  modes.flow_control = (t.c_iflag & IXON) != 0;
  // A disabled key holds _POSIX_VDISABLE, which is 0 on Linux, so it reads as "none".
  modes.suspend_key = t.c_cc[VSUSP];
  return modes;
}

bool same_modes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag &&
         a.c_cc[VMIN] == b.c_cc[VMIN] && a.c_cc[VTIME] == b.c_cc[VTIME];
}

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
    case ProgramSignal::kUser:
      return SIGUSR1;
    case ProgramSignal::kCpuTimeLimit:
      return SIGXCPU;
  }
  return SIGKILL;
}

// The state letter /proc shows for a process ('R', 'S', 'T' when stopped, ...),
// 0 when it is gone.
char process_state(int pid) {
  const std::string stat = read_whole("/proc/" + std::to_string(pid) + "/stat");
  // The name in parentheses may itself hold spaces or a ')', so the last one is searched for. In
  // "42 (a) b) S 1" it sits at index 8, and the state 'S' two further on, at 10.
  const std::size_t name_end = stat.rfind(')');
  if (name_end == std::string::npos || name_end + 2 >= stat.size()) return 0;
  return stat[name_end + 2];
}

bool is_stopped(char state) { return state == 'T' || state == 't'; }

// In the session leader: runs the program as an interactive shell runs a job,
// in a process group of its own that has the terminal, and ends as the
// program ended. `pid_pipe` takes the program's process id; `screen`, when
// valid, becomes the program's standard output.
[[noreturn]] void run_as_shell(const std::string& program, const std::string& dir,
                               const Environment& env, int pid_pipe, int screen,
                               bool nonblocking_terminal) {
  // The terminal's signals are for the job, not for its shell.
  for (int signal_number : {SIGHUP, SIGINT, SIGQUIT, SIGTSTP, SIGTTOU}) {
    // SIGTTOU has to be ignored before the fork: parent and child both call tcsetpgrp, possibly
    // from a background group, and the default action would stop the caller there.
    signal(signal_number, SIG_IGN);
  }
  const pid_t pid = fork();
  if (pid < 0) _exit(125);
  if (pid == 0) {
    // Both sides make the group and give it the terminal, so the program
    // never reads from the background, whichever runs first.
    setpgid(0, 0);
    tcsetpgrp(0, getpid());
    // The copy on descriptor 1 does not inherit O_CLOEXEC, so it survives the exec while the
    // original is closed.
    if (screen >= 0 && dup2(screen, 1) != 1) _exit(125);
    if (nonblocking_terminal && !make_nonblocking(0)) _exit(125);
    exec_in(program, dir, env);
  }
  // This can fail when the child has already executed the program, but by then the child has made
  // the group itself, so the result is not checked.
  setpgid(pid, pid);
  tcsetpgrp(0, pid);
  if (screen >= 0) close(screen);
  (void)!write(pid_pipe, &pid, sizeof pid);
  close(pid_pipe);
  int status = 0;
  // Without WUNTRACED this returns only when the program ends, so a stopped program leaves the
  // shell waiting.
  while (waitpid(pid, &status, 0) != pid) {
    if (errno != EINTR) _exit(125);
  }
  // The shell dies of the same signal, so whoever collects it sees a signal ending instead of an
  // exit code.
  if (WIFSIGNALED(status)) {
    const int ending = WTERMSIG(status);
    // Signals such as SIGQUIT dump core by default; the zero limit keeps the shell from adding a
    // core file of its own.
    const rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    // An ignored or blocked signal would make raise() return without effect, and the shell would
    // then exit with 125.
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
  // One deadline covers all the pieces, so data that trickles in does not extend the wait.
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

PtySession::PtySession(const std::string& program, const TempDir& dir, const Environment& env,
                       bool screen_on_closed_pipe, bool nonblocking_terminal) {
  termios t{};
  t.c_iflag = ICRNL | IXON;
  t.c_oflag = OPOST;
  t.c_cflag = CS8 | CREAD;
  t.c_lflag = ICANON | ECHO | ECHOE | ECHOK | ISIG | IEXTEN;
  // This loop must come first: it also clears VMIN and VTIME, and each key not set below stays
  // disabled.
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
  if (screen_on_closed_pipe && pipe2(screen, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe failed");
  }
  int pid_pipe[2];
  if (pipe2(pid_pipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  const int pid = forkpty(&master_, nullptr, &t, &size);
  if (pid < 0) throw std::runtime_error("forkpty failed");
  if (pid == 0) {
    close(pid_pipe[0]);
    if (screen_on_closed_pipe) close(screen[0]);
    run_as_shell(program, dir.path(), env, pid_pipe[1], screen[1], nonblocking_terminal);
  }
  shell_ = pid;
  // With our write end closed, a child that dies before reporting gives end of file at once, not a
  // wait of the full 5000 ms.
  close(pid_pipe[1]);
  if (screen_on_closed_pipe) {
    close(screen[0]);
    close(screen[1]);
  }
  initial_ = std::make_unique<Settings>(Settings{settings_of(master_)});
  int program_pid = -1;
  const bool started = read_exactly(pid_pipe[0], &program_pid, sizeof program_pid, 5000);
  close(pid_pipe[0]);
  if (!started || program_pid <= 0) {
    // A constructor that throws never reaches the destructor, so the processes and the master are
    // released by hand.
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
  if (shell_ <= 0) return;
  // While the shell has not ended, the program's id is still the program's.
  if (waitpid(shell_, nullptr, WNOHANG) != shell_) {
    // The check matters: program_ is -1 until the id has arrived, and kill(-1) would signal every
    // process the user may signal.
    if (program_ > 0) kill(program_, SIGKILL);
    kill(shell_, SIGKILL);
    waitpid(shell_, nullptr, 0);
  }
  shell_ = -1;
}

void PtySession::send(const std::string& bytes) {
  std::size_t done = 0;
  while (master_ >= 0 && done < bytes.size()) {
    // A write may take only part: if 6 of 10 bytes go out, the next round sends the remaining 4
    // from offset 6.
    const ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
}

bool PtySession::pump(int timeout_ms) {
  if (master_ < 0) {
    // Sleeping here keeps the callers' polling loops from spinning once the terminal is closed.
    std::this_thread::sleep_for(std::chrono::milliseconds(timeout_ms));
    return false;
  }
  pollfd fd{master_, POLLIN, 0};
  if (poll(&fd, 1, timeout_ms) <= 0) return false;
  char buffer[4096];
  const ssize_t n = ::read(master_, buffer, sizeof buffer);
  if (n <= 0) return false;
  transcript_.append(buffer, static_cast<std::size_t>(n));
  return true;
}

// The whole transcript is searched from its start, so text that was printed before the call
// matches immediately.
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
    // pump() can return false without waiting, for instance when the read fails after a hang-up,
    // so a short sleep paces the loop.
    if (!pump(10)) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

void PtySession::send_signal(ProgramSignal which) {
  // Once the shell has been collected, the program's id may belong to another process, so nothing
  // is sent.
  if (shell_ > 0 && program_ > 0) kill(program_, signal_number(which));
}

void PtySession::close_terminal() {
  if (master_ >= 0) close(master_);
  master_ = -1;
}

bool PtySession::wait_until_stopped(int timeout_ms) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  // The transcript is read meanwhile: a program that gives the terminal back
  // first waits until its output has been taken.
  while (!is_stopped(process_state(program_))) {
    if (Clock::now() > deadline) return false;
    pump(2);
  }
  return true;
}

bool PtySession::wait_until_running(int timeout_ms) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    const char state = process_state(program_);
    // State 0 means the program is gone and does not count; one asleep in a read, 'S', does.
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
    // Reading on while waiting keeps a program with much output from blocking on a full terminal
    // and never exiting.
    pump(10);
    int status = 0;
    if (waitpid(shell_, &status, WNOHANG) == shell_) {
      fill_result(status, result);
      shell_ = -1;
      break;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      end_session();
      break;
    }
  }
  // Output may still be buffered after the exit; this takes it until a pump brings nothing.
  while (pump(10)) {
  }
  result.out = transcript_;
  return result;
}

}  // namespace testing_support
