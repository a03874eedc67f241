// How CRAWLGND waits: for input that another program has made non-blocking,
// on a pipe and on a terminal, and for the reader of a listing that is a
// FIFO, which Ctrl-C (the break) ends.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <string>

#include "program_runner.h"

namespace {

using testing_support::FedSession;
using testing_support::PtySession;
using testing_support::RunResult;
using testing_support::TempDir;

const std::string kProgram = PROGRAM_PATH;

const char kUpToTheListing[] = "Иванов\nИван\nРоссия\n15 мая\n12\ncrane1\n";
const char kAfterTheListing[] = "РДК-25\n4 1 0.5\n0.5 0.25\n3 1.5\n2 1 20\n1 1\n\n";

TEST(CraneWaiting, NonBlockingInputIsWaitedFor) {
  EXPECT_TRUE(testing_support::nonblocking_input_is_waited_for(
      kProgram, std::string(kUpToTheListing) + kAfterTheListing));
}

TEST(CraneWaiting, OnANonBlockingTerminalTheRunGoesOn) {
  TempDir dir;
  PtySession session(kProgram, dir, {}, false, /*nonblocking_terminal=*/true);
  ASSERT_TRUE(session.wait_for("Фамилию"));
  session.send(std::string(kUpToTheListing) + kAfterTheListing);
  const RunResult run = session.wait_exit();
  EXPECT_EQ(run.exit_code, 0) << run.out;
  EXPECT_EQ(run.signal, 0);
  TempDir redirected;
  testing_support::run_program(kProgram, std::string(kUpToTheListing) + kAfterTheListing,
                               redirected);
  EXPECT_EQ(dir.read("crane1.dat"), redirected.read("crane1.dat"));
}

// Ctrl-C while the listing's open waits for the FIFO's reader is the break.
TEST(CraneWaiting, CtrlCWhileTheListingWaitsForItsReaderIsTheBreak) {
  TempDir dir;
  ASSERT_EQ(mkfifo(dir.file("crane1.dat").c_str(), 0644), 0);
  FedSession session(kProgram, dir);
  session.send(kUpToTheListing);
  ASSERT_TRUE(testing_support::wait_until_waiting_in_open(session.pid()));
  kill(session.pid(), SIGINT);
  const RunResult result = session.wait_exit();
  EXPECT_EQ(result.exit_code, 255);
  EXPECT_EQ(result.err, "");
}

}  // namespace
