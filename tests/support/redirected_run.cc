/*
 * Runs a program on a prepared input file and gathers its exit code and both output streams into
 * one RunResult. run_once sets up the descriptors, starts the child, then drains and waits against
 * a single deadline; run_program repeats that whole sequence when an emulator seems not to have
 * started. listing_lines is independent of the runs and splits bytes a caller already holds.
 */
#include "redirected_run.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace testing_support {

namespace {

RunResult run_once(const std::string& program, const std::string& input, const TempDir& dir,
                   const RunOptions& options) {
  // The input file lives in a folder of its own, so it does not show up when a test compares the
  // contents of `dir`.
  TempDir io;
  io.write("stdin", input);
  const int in = open(io.file("stdin").c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) throw std::runtime_error("the input file cannot be opened");
  int out_pipe[2];
  int err_pipe[2];
  if (pipe2(out_pipe, O_CLOEXEC) != 0) {
    close(in);
    throw std::runtime_error("pipe failed");
  }
  if (pipe2(err_pipe, O_CLOEXEC) != 0) {
    close(in);
    close(out_pipe[0]);
    close(out_pipe[1]);
    throw std::runtime_error("pipe failed");
  }
  // Taken once before the start and shared by drain and wait_child, so the allowed time covers the
  // whole run and not each step.
  const auto deadline = Clock::now() + std::chrono::seconds(options.timeout_seconds);
  const std::string folder = options.subfolder.empty() ? dir.path() : dir.file(options.subfolder);
  const int pid =
      start_program(program, folder, options.env, {in, out_pipe[1], err_pipe[1]}, options.limits);
  // The parent's copies of the write ends must go before draining: while one stays open, the pipe
  // has a writer and its reader sees no end of file.
  close(in);
  close(out_pipe[1]);
  close(err_pipe[1]);
  RunResult result;
  drain(out_pipe[0], err_pipe[0], deadline, result);
  wait_child(pid, deadline, result);
  return result;
}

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
    // At most three retries, so four runs in all, each with a fresh deadline but in the same
    // `dir`.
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

// For example "a\r\nb" gives "a" and "b<no CR LF>", while "a\r\n" gives only "a" and empty input
// gives no lines. A lone CR or LF stays inside its line.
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

}  // namespace testing_support
