/*
 * Connects a running program to the test through three pipes, one to feed it and two to read from.
 * The constructor hands the program's ends to start_program and closes its own copies of them.
 * After that pump does the reading, one poll at a time, and wait_for and wait_exit repeat it until
 * their deadline. A descriptor of -1 marks an end that is already closed. Output is taken only
 * during those two calls, so a program that fills a pipe in between waits for the next one.
 */
#include "fed_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <thread>

namespace testing_support {

FedSession::FedSession(const std::string& program, const TempDir& dir, const Environment& env,
                       bool nonblocking_input) {
  int in_pipe[2];
  int out_pipe[2];
  int err_pipe[2];
  // Close-on-exec keeps the test's ends out of the program: holding the writing end of its own
  // input, it would never see that input end.
  if (pipe2(in_pipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  if (pipe2(out_pipe, O_CLOEXEC) != 0 || pipe2(err_pipe, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe failed");
  }
  pid_ = start_program(program, dir.path(), env,
                       {in_pipe[0], out_pipe[1], err_pipe[1], nonblocking_input});
  // While the test kept a writing end open, reading the program's output would never reach its
  // end.
  close(in_pipe[0]);
  close(out_pipe[1]);
  close(err_pipe[1]);
  in_ = in_pipe[1];
  out_ = out_pipe[0];
  err_ = err_pipe[0];
}

// After wait_exit pid_ is -1, so only a program not yet waited for is killed and reaped here.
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
  pthread_sigmask(SIG_BLOCK, &broken_pipe, &previous);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(in_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (errno == EPIPE) {
        const timespec no_wait{0, 0};
        // The pending signal is taken before the old mask returns; otherwise restoring the mask
        // would deliver it.
        sigtimedwait(&broken_pipe, nullptr, &no_wait);
      }
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

bool FedSession::pump(int timeout_ms) {
  // poll passes over an entry whose descriptor is negative, so a stream that has ended may stay in
  // the array.
  pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
  std::string* sinks[2] = {&out_text_, &err_text_};
  int* ends[2] = {&out_, &err_};
  if (out_ < 0 && err_ < 0) return false;
  const int ready = poll(fds, 2, timeout_ms);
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
  // Also false when a stream only ended in this round, so callers look at out_ and err_ too.
  return got;
}

bool FedSession::wait_for(const std::string& needle, int timeout_ms) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  while (out_text_.find(needle) == std::string::npos) {
    if (Clock::now() > deadline || out_ < 0) return false;
    // The time left is rounded down to whole milliseconds; waiting at least 1 keeps the last
    // fraction from becoming a busy loop.
    pump(std::max(1, milliseconds_left(deadline)));
  }
  return true;
}

void FedSession::interrupt_and_end_input() {
  if (pid_ > 0) kill(pid_, SIGINT);
  end_input();
}

void FedSession::end_input() {
  if (in_ >= 0) close(in_);
  in_ = -1;
}

RunResult FedSession::wait_exit(int timeout_ms) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  // The pipes are emptied before the exit is awaited, because a program blocked on a full pipe
  // cannot exit.
  while ((out_ >= 0 || err_ >= 0) && Clock::now() < deadline) {
    pump(std::max(1, milliseconds_left(deadline)));
  }
  RunResult result;
  if (pid_ > 0) wait_child(pid_, deadline, result);
  // The id has been reaped and may be given to another process, so the destructor must not signal
  // it.
  pid_ = -1;
  result.out = out_text_;
  result.err = err_text_;
  return result;
}

RunResult run_with_late_input(const std::string& program, const TempDir& dir,
                              const std::string& typed, bool nonblocking_input, int delay_ms) {
  FedSession session(program, dir, {}, nonblocking_input);
  std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms));
  session.send(typed);
  session.end_input();
  return session.wait_exit(20000);
}

}  // namespace testing_support
