// The run of SOLE1 in-process on the in-memory platform: failures of the
// report, a marked task and loads that stop or fail the base search.
#include "sole1_run.h"

#include <gtest/gtest.h>

#include <string>

#include "fake_platform.h"
#include "sole1_in_process.h"

namespace sole1 {
namespace {

TEST(Sole1Run, ReportFailuresKeepTheOldReport) {
  struct Case {
    textio::FileError error;
    const char* message;
  };
  const Case kCases[] = {
      {textio::FileError::kDiskFull, "run-time error 41: WRITE(SOLE1.REZ)"},
      {textio::FileError::kAccessDenied, "run-time error 42: WRITE(SOLE1.REZ)"},
  };
  for (const Case& c : kCases) {
    textio::FakePlatform platform(kKeyboard);
    platform.files["SOLE1.DAN"] = kTask;
    platform.files["SOLE1.REZ"] = "old report\r\n";
    platform.fail_writes("SOLE1.REZ", 0, c.error);
    EXPECT_EQ(run_in_process(platform), 1);
    EXPECT_NE(platform.err.find(c.message), std::string::npos) << platform.err;
    EXPECT_EQ(platform.files["SOLE1.REZ"], "old report\r\n");
  }
}

// A task saved with a UTF-8 byte-order mark (Windows editors write one) reads
// as the same task.
TEST(Sole1Run, ATaskWithAByteOrderMarkReadsAsTheTask) {
  textio::FakePlatform plain(kKeyboard);
  plain.files["SOLE1.DAN"] = kTask;
  EXPECT_EQ(run_in_process(plain), 0);
  textio::FakePlatform marked(kKeyboard);
  marked.files["SOLE1.DAN"] = std::string("\xEF\xBB\xBF") + kTask;
  EXPECT_EQ(run_in_process(marked), 0);
  EXPECT_EQ(marked.out, plain.out);
  EXPECT_EQ(marked.files["SOLE1.REZ"], plain.files["SOLE1.REZ"]);
}

// A load that needs no base (a negative N), for a strip footing as for a
// column footing, stops the run before any dimension is shown.
TEST(Sole1Run, ANegativeLoadStopsTheBaseSearch) {
  for (const char* kind : {"1", "2"}) {
    std::string task = kTask;
    task.replace(0, 1, kind);
    task.replace(task.find("900.0  60.0"), 5, "-900.0");
    textio::FakePlatform platform(kKeyboard);
    platform.files["SOLE1.DAN"] = task;
    EXPECT_EQ(run_in_process(platform), 1) << kind;
    EXPECT_NE(platform.err.find("run-time error 32"), std::string::npos) << platform.err;
    EXPECT_EQ(platform.out.find("B ="), std::string::npos) << platform.out;
  }
}

// A negative load row makes a negative moment at the base; taken by its
// magnitude, the real edge pressure of a 2.4 x 2.4 base (366 kPa) is above
// 1.2 R (R = 258.59 kPa), and the base fails.
TEST(Sole1Run, ANegativeMomentFailsABaseItOverloads) {
  std::string task = kTask;
  task.replace(task.find("900.0  60.0  20.0  10.0  5.0"), 28, "900 -400 0 0 0");
  textio::FakePlatform platform("2.4 2.4\n");
  platform.files["SOLE1.DAN"] = task;
  EXPECT_EQ(run_in_process(platform), 1);  // the keyboard ends when asked again
  EXPECT_NE(platform.out.find("ФУНДАМЕНТ НЕ ПРОШЕЛ,"), std::string::npos) << platform.out;
  EXPECT_EQ(platform.out.find("СЛАБОГО ПОДСТИЛАЮЩЕГО СЛОЯ"), std::string::npos) << platform.out;
}

}  // namespace
}  // namespace sole1
