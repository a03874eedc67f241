// How SOLE1 waits for input that another program has made non-blocking, on a
// pipe and on a terminal.
#include <gtest/gtest.h>

#include <string>

#include "program_runner.h"
#include "sole1_column_task.h"

namespace {

using sole1::column_task::column_report;
using sole1::column_task::kColumnTask;
using testing_support::PtySession;
using testing_support::RunResult;
using testing_support::TempDir;

const std::string kProgram = PROGRAM_PATH;

// The first input line answers the request for dimensions, the second declines the weak-layer
// check.
TEST(Sole1Waiting, NonBlockingInputIsWaitedFor) {
  EXPECT_TRUE(testing_support::nonblocking_input_is_waited_for(kProgram, "2.0 2.4\n0\n",
                                                               {{"SOLE1.DAN", kColumnTask}}));
}

TEST(Sole1Waiting, OnANonBlockingTerminalTheRunGoesOn) {
  TempDir dir;
  dir.write("SOLE1.DAN", kColumnTask);
  PtySession session(kProgram, dir, {}, false, /*nonblocking_terminal=*/true);
  // The screen ends a prompt's line just before reading, so waiting for the text with its line end
  // shows that the program has reached the read. Sending only then makes it meet an empty
  // non-blocking terminal first.
  ASSERT_TRUE(session.wait_for("1.412\n"));
  session.send("2.0 2.4\n");
  ASSERT_TRUE(session.wait_for("НЕТ - 0\n"));
  session.send("0\n");
  const RunResult run = session.wait_exit();
  // On a mismatch the captured output is printed with the exit code.
  EXPECT_EQ(run.exit_code, 0) << run.out;
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(dir.read("SOLE1.REZ"), column_report(false));
}

}  // namespace
