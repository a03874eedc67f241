// SOLE1 typed at on a pseudo-terminal: the typed lines stand below the
// prompts, and the terminal is left as it was.
#include <gtest/gtest.h>

#include <string>

#include "cp866.h"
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

// On a terminal the warning of a comma between two digits stands before the
// first prompt, and a failure quotes the task's CP866 text as the terminal's
// own characters.
TEST(Sole1, OnATerminalTheWarningComesFirstAndQuotesReadAsTyped) {
  std::string task = kColumnTask;
  task.replace(task.find("0.0  0.0\n"), 8, "0.0  0,5\n");
  TempDir dir;
  dir.write("SOLE1.DAN", task);
  PtySession session(PROGRAM_PATH, dir);
  ASSERT_TRUE(session.wait_for("1.412\n"));
  session.send("2.0 2.4\n");
  ASSERT_TRUE(session.wait_for("НЕТ - 0\n"));
  session.send("0\n");
  EXPECT_EQ(session.wait_exit().exit_code, 0);
  EXPECT_EQ(session.transcript(),
            "warning: SOLE1.DAN: comma between digits read as a separator: \"0,5\" (line 6, "
            "column 25); decimals are written with a point\n" +
                std::string(kMinimalColumn) + "2.0 2.4\n" + kQuestion + "0\n" + kStop);

  task = kColumnTask;
  task.replace(task.find("1.1   fill"), 10, textio::cp("1.1слой"));
  TempDir remark;
  remark.write("SOLE1.DAN", task);
  PtySession failing(PROGRAM_PATH, remark);
  EXPECT_EQ(failing.wait_exit().exit_code, 1);
  EXPECT_EQ(failing.transcript(),
            "\nrun-time error 14: READ(SOLE1.DAN)\n"
            "- not a real number: \"1.1слой\" (line 2, column 40)\n");
}

}  // namespace
