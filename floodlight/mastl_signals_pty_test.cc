// MASTL on a pseudo-terminal ended by signals it has no use for: each ends it
// as that signal ends any program, with the terminal given back as it was
// and the listing lines written so far on disk.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "program_runner.h"

namespace {

using testing_support::ProgramSignal;
using testing_support::PtySession;
using testing_support::TempDir;

TEST(MastlSignals, EveryEndingSignalRestoresTheTerminal) {
  struct Case {
    ProgramSignal sent;
    int ending;
  };
  const Case kCases[] = {
      {ProgramSignal::kUser, SIGUSR1},
      {ProgramSignal::kCpuTimeLimit, SIGXCPU},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.ending);
    TempDir dir;
    PtySession pty(PROGRAM_PATH, dir);
    ASSERT_TRUE(pty.wait_for("EN, лк? "));
    pty.send("2\r");
    ASSERT_TRUE(pty.wait_for("площадки, м? "));
    pty.send_signal(c.sent);
    const testing_support::RunResult run = pty.wait_exit();
    EXPECT_EQ(run.signal, c.ending) << run.out;
    EXPECT_TRUE(pty.modes_restored());
    const auto lines = testing_support::listing_lines(dir.read("MASTL2.DOC"));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().find("<no CR LF>"), std::string::npos);
  }
}

}  // namespace
