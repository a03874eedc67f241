// How MASTL waits: for input that another program has made non-blocking, on a
// pipe and on a terminal, and for the reader of a listing that is a FIFO
// while it is stopped and continued from outside.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "program_runner.h"

namespace {

using testing_support::ProgramSignal;
using testing_support::PtySession;
using testing_support::RunResult;
using testing_support::TempDir;

const std::string kProgram = PROGRAM_PATH;
const char kTyped[] = "2\n100 200\n20\n";

// Non-blocking input is waited for: the run is the one a blocking input
// that comes as late gives.
TEST(MastlWaiting, NonBlockingInputIsWaitedFor) {
  EXPECT_TRUE(testing_support::nonblocking_input_is_waited_for(kProgram, kTyped));
}

TEST(MastlWaiting, OnANonBlockingTerminalTheRunGoesOn) {
  TempDir dir;
  PtySession pty(kProgram, dir, {}, false, /*nonblocking_terminal=*/true);
  ASSERT_TRUE(pty.wait_for("EN, лк? "));
  pty.send("2\r");
  ASSERT_TRUE(pty.wait_for("площадки, м? "));
  pty.send("100 200\r20\r");
  const RunResult run = pty.wait_exit();
  EXPECT_EQ(run.exit_code, 0) << run.out;
  EXPECT_EQ(run.signal, 0);
  EXPECT_TRUE(pty.modes_restored());
  TempDir redirected;
  testing_support::run_program(kProgram, kTyped, redirected);
  EXPECT_EQ(dir.read("MASTL2.DOC"), redirected.read("MASTL2.DOC"));
}

// A stop and continue from outside while the listing's open waits for the
// FIFO's reader cut the open short: it is made again, and the run goes on
// once the reader comes.
TEST(MastlWaiting, AStopWhileTheListingWaitsForItsReaderLetsTheRunGoOn) {
  TempDir dir;
  ASSERT_EQ(mkfifo(dir.file("MASTL2.DOC").c_str(), 0644), 0);
  PtySession pty(kProgram, dir);
  ASSERT_TRUE(testing_support::wait_until_waiting_in_open(pty.program_pid()));
  pty.send_signal(ProgramSignal::kTerminalStop);
  ASSERT_TRUE(pty.wait_until_stopped());
  pty.send_signal(ProgramSignal::kContinue);
  ASSERT_TRUE(pty.wait_until_running());
  ASSERT_TRUE(testing_support::wait_until_waiting_in_open(pty.program_pid()));
  // Non-blocking, so a program that has stopped waiting leaves no reader stuck.
  const int reader = open(dir.file("MASTL2.DOC").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  pty.send("2\r100 200\r20\r");
  const RunResult run = pty.wait_exit();
  std::string listing;
  char buffer[4096];
  for (ssize_t n; (n = read(reader, buffer, sizeof buffer)) > 0;) listing.append(buffer, n);
  close(reader);
  EXPECT_EQ(run.exit_code, 0) << run.out;
  TempDir redirected;
  testing_support::run_program(kProgram, kTyped, redirected);
  EXPECT_EQ(listing, redirected.read("MASTL2.DOC"));
}

}  // namespace
