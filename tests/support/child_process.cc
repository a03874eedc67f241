#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <thread>
#include <vector>

#include "temp_dir.h"

namespace testing_support {

const int kInterruptSignal = SIGINT;
const int kHangUpSignal = SIGHUP;
const int kTerminateSignal = SIGTERM;
const int kQuitSignal = SIGQUIT;

namespace {

// In the started child, before the program replaces it.
void apply_limits(const Limits& limits) {
  if (limits.file_size) {
    const auto cap = static_cast<rlim_t>(*limits.file_size);
    const rlimit limit{cap, cap};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(124);
  }
  if (limits.address_space) {
    const auto cap = static_cast<rlim_t>(*limits.address_space);
    const rlimit limit{cap, cap};
    if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(124);
  }
}

// Makes `fd` the child's descriptor `target`, kept open across exec.
bool place(int fd, int target) {
  if (fd == target) return fcntl(fd, F_SETFD, 0) == 0;
  return dup2(fd, target) == target;
}

// The signals a shell or the test itself may have set aside.
constexpr int kJobSignals[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM, SIGTSTP,
                               SIGTTIN, SIGTTOU, SIGPIPE, SIGXFSZ, SIGCHLD};

// A program starts as from an interactive shell: every signal takes its
// default action and none is blocked.
void reset_signals() {
  for (int signal_number : kJobSignals) signal(signal_number, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
}

// The environment variable `name`, or null when it is unset or empty.
const char* setting(const char* name) {
  const char* value = getenv(name);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

// The system CALC_PROGRAM_SYSTEM names, empty when unset.
std::string program_system() {
  const char* system = setting("CALC_PROGRAM_SYSTEM");
  return system != nullptr ? system : "";
}

// The file that runs for the built `program`: the one of the same name in
// CALC_PROGRAM_DIR when that is set, NAME.exe of a Windows build and NAME.js
// of a web build.
std::string started_file(const std::string& program) {
  const char* other_build = setting("CALC_PROGRAM_DIR");
  if (other_build == nullptr) return program;
  const std::string system = program_system();
  const char* suffix = system == "Windows" ? ".exe" : system == "Web" ? ".js" : "";
  return std::string(other_build) + "/" + std::filesystem::path(program).filename().string() +
         suffix;
}

// The words of CALC_PROGRAM_EMULATOR: the emulator's file, then its own
// arguments, separated by blanks; none when it is unset.
std::vector<std::string> emulator_words() {
  std::vector<std::string> words;
  const char* emulator = setting("CALC_PROGRAM_EMULATOR");
  if (emulator == nullptr) return words;
  const std::string line = emulator;
  std::size_t start = 0;
  while ((start = line.find_first_not_of(' ', start)) != std::string::npos) {
    const std::size_t end = std::min(line.find(' ', start), line.size());
    words.push_back(line.substr(start, end - start));
    start = end;
  }
  return words;
}

std::string quoted(const std::string& word) { return "'" + word + "'"; }

}  // namespace

int milliseconds_left(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

int start_program(const std::string& program, const std::string& dir, const Environment& env,
                  const StandardStreams& streams, const Limits& limits) {
  const int pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    if (!place(streams.in, 0) || !place(streams.out, 1) || !place(streams.err, 2)) _exit(125);
    if (streams.in_nonblocking && !make_nonblocking(0)) _exit(125);
    apply_limits(limits);
    exec_in(program, dir, env);
  }
  return pid;
}

bool runs_windows_programs() {
  return setting("CALC_PROGRAM_EMULATOR") != nullptr && setting("CALC_PROGRAM_DIR") != nullptr &&
         program_system() == "Windows";
}

std::string shell_words(const std::string& program) {
  std::string words;
  for (const std::string& word : emulator_words()) words += quoted(word) + " ";
  return words + quoted(started_file(program));
}

void exec_in(const std::string& program, const std::string& dir, const Environment& env) {
  reset_signals();
  if (chdir(dir.c_str()) != 0) _exit(126);
  setenv("LC_ALL", "C.UTF-8", 1);
  for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
  std::vector<std::string> words = emulator_words();
  words.push_back(started_file(program));
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  execv(argv[0], argv.data());
  _exit(127);
}

bool make_nonblocking(int fd) {
  const int flags = fcntl(fd, F_GETFL);
  return flags != -1 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

bool wait_until_waiting_in_open(int pid, int timeout_ms) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  const std::string call = "/proc/" + std::to_string(pid) + "/syscall";
  // The first field is the number of the call the process is blocked in.
  const std::string open_call = std::to_string(SYS_openat) + " ";
  while (read_whole(call).rfind(open_call, 0) != 0) {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

void fill_result(int status, RunResult& result) {
  if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
}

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

void drain(int out_fd, int err_fd, Clock::time_point deadline, RunResult& result) {
  pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  int open_pipes = 2;
  while (open_pipes > 0) {
    const int ready = poll(fds, 2, milliseconds_left(deadline));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        close(fds[i].fd);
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

}  // namespace testing_support
