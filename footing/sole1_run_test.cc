// The run of SOLE1 in-process on the in-memory platform: failures of the
// report, a marked task and loads that stop or fail the base search.
#include "sole1_run.h"

#include <gtest/gtest.h>

#include <string>

#include "cp866.h"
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

std::string replaced(std::string task, const std::string& old_text, const std::string& new_text) {
  task.replace(task.find(old_text), old_text.size(), new_text);
  return task;
}

// The warning of a comma between two digits, as it is written.
std::string comma_warning(const std::string& text, long line, long column) {
  return "warning: SOLE1.DAN: comma between digits read as a separator: \"" + text + "\" (line " +
         std::to_string(line) + ", column " + std::to_string(column) +
         "); decimals are written with a point\n";
}

// A comma between two digits of the task separates two values as a blank
// would: the screen and the report are those of the task with a blank there,
// and one warning line names the first such comma. A comma with a blank or
// another comma beside it, or in a remark that is never read, says nothing.
TEST(Sole1Run, ACommaBetweenDigitsIsASeparatorThatWarns) {
  const std::string task = kTask;
  const std::string unused_row = "700.0  40.0  0.0  0.0  0.0";
  struct Case {
    std::string task;
    std::string as_blank;  // the same task with a blank for the comma
    std::string warning;
  };
  const Case kCases[] = {
      // After the last value of a record (the rest of the line is skipped).
      {replaced(task, unused_row, "700.0  40.0  0.0  0.0  0,5"),
       replaced(task, unused_row, "700.0  40.0  0.0  0.0  0 5"), comma_warning("0,5", 6, 25)},
      // Inside a record: only the first comma is named.
      {replaced(task, unused_row, "7,5  40,0  0.0  0.0  0.0"),
       replaced(task, unused_row, "7 5  40 0  0.0  0.0  0.0"), comma_warning("7,5", 6, 2)},
      // Long values beside it show their nearest characters.
      {replaced(task, unused_row,
                "700.0  40.0  0.0  0.0  1234567890123456789012345,12345678901234567890123"),
       replaced(task, unused_row,
                "700.0  40.0  0.0  0.0  1234567890123456789012345 12345678901234567890123"),
       comma_warning("...67890123456789012345,12345678901234567890...", 6, 49)},
      {replaced(task, unused_row, "700.0, 40.0 ,0.0 0.0,,0.0"),
       replaced(task, unused_row, "700.0, 40.0 ,0.0 0.0,,0.0"), ""},
      {replaced(task, "column footing, no basement", "column footing 1,5 m"),
       replaced(task, "column footing, no basement", "column footing 1 5 m"), ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.task);
    textio::FakePlatform comma(kKeyboard);
    comma.files["SOLE1.DAN"] = c.task;
    textio::FakePlatform blank(kKeyboard);
    blank.files["SOLE1.DAN"] = c.as_blank;
    EXPECT_EQ(run_in_process(comma), 0);
    EXPECT_EQ(run_in_process(blank), 0);
    EXPECT_EQ(comma.err, c.warning);
    EXPECT_EQ(blank.err, "");
    EXPECT_EQ(comma.out, blank.out);
    EXPECT_EQ(comma.files["SOLE1.REZ"], blank.files["SOLE1.REZ"]);
  }
}

// The quoted text of a failure is shown in the console's encoding, as every
// text: a remark in CP866 written against a value, letters typed in UTF-8; a
// control character shows as "?".
TEST(Sole1Run, TheFailureQuotesItsTextInTheConsolesEncoding) {
  const std::string remark = replaced(kTask, "1.1   fill", textio::cp("1.1слой fill"));
  struct Case {
    std::string task;
    const char* typed;
    textio::Encoding encoding;
    std::string description;  // as standard error shows it
  };
  const Case kCases[] = {
      {remark, "", textio::Encoding::kUtf8,
       "- not a real number: \"1.1слой\" (line 2, column 40)\n"},
      {remark, "", textio::Encoding::kCp866,
       textio::cp("- not a real number: \"1.1слой\" (line 2, column 40)\n")},
      {replaced(kTask, "1.1   fill",
                "1.1\x01\x7f"
                "a fill"),
       "", textio::Encoding::kUtf8, "- not a real number: \"1.1??a\" (line 2, column 40)\n"},
      {kTask, "два метра\n", textio::Encoding::kUtf8,
       "- not a real number: \"два\" (line 1, column 1)\n"},
      {kTask, "\xa4\xa2\xa0\n", textio::Encoding::kCp866,
       "- not a real number: \"\xa4\xa2\xa0\" (line 1, column 1)\n"},
  };
  for (const Case& c : kCases) {
    textio::FakePlatform platform(c.typed, c.encoding);
    platform.files["SOLE1.DAN"] = c.task;
    EXPECT_EQ(run_in_process(platform), 1);
    EXPECT_TRUE(platform.err.ends_with(c.description)) << platform.err;
  }
}

// Values and repeat counts longer than any typed by hand read as their short
// forms: the run is the column task's.
TEST(Sole1Run, LongValuesAndCountsReadAsTheirShortForms) {
  const std::string zeros(65636, '0');
  const std::string kTasks[] = {
      replaced(kTask, "0.0  0.0  3", "0000000002*0.0  3"),
      replaced(kTask, "2  100.0", zeros + "2  100.0"),
      replaced(kTask, "17.0  18.0", zeros + "17.0" + std::string(100000, '0') + "  18.0"),
  };
  textio::FakePlatform plain(kKeyboard);
  plain.files["SOLE1.DAN"] = kTask;
  EXPECT_EQ(run_in_process(plain), 0);
  for (const std::string& task : kTasks) {
    textio::FakePlatform platform(kKeyboard);
    platform.files["SOLE1.DAN"] = task;
    EXPECT_EQ(run_in_process(platform), 0) << platform.err;
    EXPECT_EQ(platform.out, plain.out);
    EXPECT_EQ(platform.files["SOLE1.REZ"], plain.files["SOLE1.REZ"]);
  }
}

}  // namespace
}  // namespace sole1
