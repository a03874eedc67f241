#include "held_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>

namespace testing_support {

namespace {

bool has_file_starting(const std::string& dir, const std::string& prefix) {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ignored)) {
    if (entry.path().filename().string().rfind(prefix, 0) == 0) return true;
  }
  return false;
}

// The output file `name` in `io`, opened for the program to write.
int output_file(const TempDir& io, const std::string& name) {
  const int fd = open(io.file(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) throw std::runtime_error("an output file cannot be made");
  return fd;
}

}  // namespace

RunResult run_held_at_file(const std::string& program, const std::string& input, const TempDir& dir,
                           const std::string& prefix, const std::function<void(int pid)>& at_hold,
                           bool& held) {
  held = false;
  TempDir io;
  io.write("stdin", input);
  const int in = open(io.file("stdin").c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) throw std::runtime_error("the input file cannot be opened");
  const int out = output_file(io, "stdout");
  const int err = output_file(io, "stderr");
  const auto deadline = Clock::now() + std::chrono::seconds(20);
  const int pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    if (dup2(in, 0) != 0 || dup2(out, 1) != 1 || dup2(err, 2) != 2) _exit(125);
    const rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    // Watched from the start: the program waits here for the test.
    if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(125);
    raise(SIGSTOP);
    exec_in(program, dir.path(), {});
  }
  close(in);
  close(out);
  close(err);
  RunResult result;
  int status = 0;
  waitpid(pid, &status, 0);
  ptrace(PTRACE_SETOPTIONS, pid, nullptr,
         PTRACE_O_TRACESYSGOOD | PTRACE_O_TRACEEXEC | PTRACE_O_EXITKILL);
  int deliver = 0;  // the signal the program is to get as it goes on
  for (;;) {
    ptrace(PTRACE_SYSCALL, pid, nullptr, reinterpret_cast<void*>(static_cast<long>(deliver)));
    deliver = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status)) break;
    const int stop = WSTOPSIG(status);
    if (stop == (SIGTRAP | 0x80)) {
      // At a system call's start or end.
      if (!has_file_starting(dir.path(), prefix)) continue;
      held = true;
      at_hold(pid);
      ptrace(PTRACE_DETACH, pid, nullptr, nullptr);
      break;
    }
    // The start of the program itself is no signal; any other stop is a
    // signal that the program takes as usual.
    if (status >> 8 != (SIGTRAP | (PTRACE_EVENT_EXEC << 8))) deliver = stop;
  }
  if (WIFEXITED(status) || WIFSIGNALED(status)) {
    fill_result(status, result);
  } else {
    wait_child(pid, deadline, result);
  }
  result.out = io.read("stdout");
  result.err = io.read("stderr");
  return result;
}

}  // namespace testing_support
