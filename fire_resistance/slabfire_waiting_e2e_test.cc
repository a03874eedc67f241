// How SLABFIRE waits: for input that another program has made non-blocking,
// on a pipe and on a terminal, and for the reader of a listing that is a
// FIFO, through Ctrl-C (the break) and through a stop from outside.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "program_runner.h"

namespace {

using testing_support::FedSession;
using testing_support::ProgramSignal;
using testing_support::PtySession;
using testing_support::RunResult;
using testing_support::TempDir;

const std::string kProgram = PROGRAM_PATH;

// The entries of the worked example to its end; the listing is the eighth.
const std::vector<std::string> kEntries = {
    "Иванов",      "Пётр",    "Россия", "12",     "15 мая",   "",
    "slab1",       "2",       "0.75",   "3 2400", "0.62 0.5", "1.20 -3.5e-4",
    "0.71 8.4e-4", "390 2.1", "500",    "1",      "4 0.012",  "0.02",
    "0.2",         "",        "1",      ""};
constexpr std::size_t kListingEntry = 6;

// The entries from `first` up to `end`, each ended by `enter`.
std::string typed(std::size_t first, std::size_t end, const std::string& enter = "\n") {
  std::string text;
  for (std::size_t i = first; i < end && i < kEntries.size(); ++i) text += kEntries[i] + enter;
  return text;
}

TEST(SlabFireWaiting, NonBlockingInputIsWaitedFor) {
  EXPECT_TRUE(testing_support::nonblocking_input_is_waited_for(kProgram, typed(0, kEntries.size())));
}

TEST(SlabFireWaiting, OnANonBlockingTerminalTheRunGoesOn) {
  TempDir dir;
  PtySession session(kProgram, dir, {}, false, /*nonblocking_terminal=*/true);
  ASSERT_TRUE(session.wait_for("Введите свою фамилию (русск.)\n"));
  session.send(typed(0, kEntries.size(), "\r"));
  const RunResult run = session.wait_exit();
  EXPECT_EQ(run.exit_code, 0) << run.out;
  EXPECT_EQ(run.signal, 0);
  EXPECT_TRUE(session.modes_restored());
  EXPECT_EQ(testing_support::listing_lines(dir.read("slab1.dat")).size(), 70u);
}

// Ctrl-C while the listing's open waits for the FIFO's reader is the break.
TEST(SlabFireWaiting, CtrlCWhileTheListingWaitsForItsReaderIsTheBreak) {
  TempDir dir;
  ASSERT_EQ(mkfifo(dir.file("slab1.dat").c_str(), 0644), 0);
  FedSession session(kProgram, dir);
  session.send(typed(0, kListingEntry + 1));
  ASSERT_TRUE(testing_support::wait_until_waiting_in_open(session.pid()));
  kill(session.pid(), SIGINT);
  const RunResult result = session.wait_exit();
  EXPECT_EQ(result.exit_code, 255);
  EXPECT_EQ(result.err, "");
  const std::string tail = "slab1\n^C\n";
  ASSERT_GE(result.out.size(), tail.size());
  EXPECT_EQ(result.out.substr(result.out.size() - tail.size()), tail);
}

// A stop and continue from outside while the open waits cut it short: it is
// made again, and the run goes on once the reader comes.
TEST(SlabFireWaiting, AStopWhileTheListingWaitsForItsReaderLetsTheRunGoOn) {
  TempDir dir;
  ASSERT_EQ(mkfifo(dir.file("slab1.dat").c_str(), 0644), 0);
  PtySession session(kProgram, dir);
  ASSERT_TRUE(session.wait_for("Введите свою фамилию (русск.)\n"));
  session.send(typed(0, kListingEntry + 1, "\r"));
  ASSERT_TRUE(testing_support::wait_until_waiting_in_open(session.program_pid()));
  session.send_signal(ProgramSignal::kTerminalStop);
  ASSERT_TRUE(session.wait_until_stopped());
  session.send_signal(ProgramSignal::kContinue);
  ASSERT_TRUE(session.wait_until_running());
  ASSERT_TRUE(testing_support::wait_until_waiting_in_open(session.program_pid()));
  // Non-blocking, so a program that has stopped waiting leaves no reader stuck.
  const int reader = open(dir.file("slab1.dat").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  session.send(typed(kListingEntry + 1, kEntries.size(), "\r"));
  const RunResult run = session.wait_exit();
  std::string listing;
  char buffer[4096];
  for (ssize_t n; (n = read(reader, buffer, sizeof buffer)) > 0;) listing.append(buffer, n);
  close(reader);
  EXPECT_EQ(run.exit_code, 0) << run.out;
  EXPECT_EQ(testing_support::listing_lines(listing).size(), 70u);
  EXPECT_TRUE(session.modes_restored());
}

}  // namespace
