// SOLE1 typed at on a pseudo-terminal: the typed lines stand below the
// prompts, and the terminal is left as it was.
#include <gtest/gtest.h>

#include <string>

#include "program_runner.h"
#include "sole1_column_task.h"

namespace {

using sole1::column_task::column_report;
using sole1::column_task::kColumnTask;
using sole1::column_task::kMinimalColumn;
using sole1::column_task::kQuestion;
using sole1::column_task::kStop;
using testing_support::PtySession;
using testing_support::RunResult;
using testing_support::TempDir;

TEST(Sole1, OnATerminalTheTypedLinesStandBelowThePrompts) {
  TempDir dir;
  dir.write("SOLE1.DAN", kColumnTask);
  PtySession session(PROGRAM_PATH, dir);
  ASSERT_TRUE(session.wait_for("1.412\n"));
  session.send("2.0 2.4\n");
  ASSERT_TRUE(session.wait_for("НЕТ - 0\n"));
  session.send("0\n");
  const RunResult run = session.wait_exit();
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(session.transcript(),
            std::string(kMinimalColumn) + "2.0 2.4\n" + kQuestion + "0\n" + kStop);
  EXPECT_TRUE(session.modes_restored());
  EXPECT_EQ(dir.read("SOLE1.REZ"), column_report(false));
}

}  // namespace
