// SOLE1 run as a program in a fresh folder with a task file and scripted
// keyboard input; the screen, the failure message and the report bytes are
// compared. The expected report numbers come from an independent model of the
// design (testdata/footing_model.py).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "program_runner.h"
#include "sole1_column_task.h"

namespace {

namespace fs = std::filesystem;

using sole1::column_task::column_report;
using sole1::column_task::kColumnBearing;
using sole1::column_task::kColumnLoad;
using sole1::column_task::kColumnTask;
using sole1::column_task::kMinimalColumn;
using sole1::column_task::kQuestion;
using sole1::column_task::kStop;
using sole1::column_task::report;
using testing_support::RunResult;
using testing_support::TempDir;
using textio::cp;

// Each call starts the program afresh, so nothing carries over from one run to the next except the
// files in `dir`.
RunResult run_sole1(const TempDir& dir, const std::string& keyboard) {
  return testing_support::run_program(PROGRAM_PATH, keyboard, dir);
}

// The names of the files in `dir`.
std::vector<std::string> names(const TempDir& dir) {
  // directory_iterator gives entries in no set order and leaves out "." and "..". The tests
  // therefore compare the count: 2 means the task and the report and nothing else.
  std::vector<std::string> all;
  for (const auto& entry : fs::directory_iterator(dir.path()))
    all.push_back(entry.path().filename());
  return all;
}

// Runs SOLE1 in `dir` with every file it writes capped at `file_size_limit`
// bytes; the screen goes to pipes, which the cap does not touch.
RunResult run_with_file_size_limit(const TempDir& dir, const std::string& keyboard,
                                   long long file_size_limit) {
  testing_support::RunOptions options;
  // Only the file size is set here; the other limits stay as RunOptions gives them.
  options.limits.file_size = file_size_limit;
  return testing_support::run_program(PROGRAM_PATH, keyboard, dir, options);
}

// A strip footing with a basement, designed for the second of three load rows;
// DOS line ends.
const char kStripTask[] =
    "1 10.0 8.4 8.0 0.4 0.15 3 3 2\r\n"
    "1.0 18.0 20.0 10.0 200.0 1.1 1.0 1.0\r\n"
    "1.2 19.5 28.0 4.0 300.0 1.25 1.0 1.1\r\n"
    "4.0 17.5 12.0 6.0 120.0 1.1 1.0 1.1\r\n"
    "420.0 20.0 0.0 6.0 0.0\r\n"
    "350.0 15.0 0.0 5.0 0.0\r\n"
    "280.0 0.0 0.0 0.0 0.0\r\n";

// Differs from kWeakLayerFails only in the indent of the last line, 4 spaces here against 12
// there. That indent is how the screen comparison tells which of the two checks turned the base
// down.
const char kPressureFails[] =
    "             ФУНДАМЕНТ НЕ ПРОШЕЛ,\n"
    " ТРЕБУЕТСЯ УВЕЛИЧЕНИЕ ПЛОЩАДИ ПОДОШВЫ ФУНДАМЕНТА\n"
    "    Введите  B  и  L\n";
const char kWeakLayerFails[] =
    "             ФУНДАМЕНТ НЕ ПРОШЕЛ,\n"
    " ТРЕБУЕТСЯ УВЕЛИЧЕНИЕ ПЛОЩАДИ ПОДОШВЫ ФУНДАМЕНТА\n"
    "            Введите  B  и  L\n";
const char kWeakLayerPasses[] = "ФУНДАМЕНТ ПРОХОДИТ ПО УСЛОВИЮ ПРОЧНОСТИ СЛАБОГО СЛОЯ\n";

// 40 lines of 53 bytes, 2120 bytes in all. Where a run must replace the report, any tail left of
// this text breaks the exact comparison; where a run must stop, the same text proves that the
// report was not touched.
const std::string kOldReport = [] {
  std::string old;
  for (int i = 0; i < 40; ++i) old += "an older and longer report line that must disappear\r\n";
  return old;
}();

// The script goes once round the dimension loop: 1.6 by 1.8 fails the pressure check and the
// program asks again, 2.0 by 2.4 passes, and the answer 1 asks for the weak-layer check. The
// failed trial shows on the screen but leaves no trace in the report.
TEST(Sole1, ColumnFootingFailingThenPassingWithWeakLayerCheck) {
  TempDir dir;
  dir.write("SOLE1.DAN", kColumnTask);
  dir.write("SOLE1.REZ", kOldReport);
  const RunResult run = run_sole1(dir, "1.6 1.8\n2.0 2.4\n1\n");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.out,
            std::string(kMinimalColumn) + kPressureFails + kQuestion + kWeakLayerPasses + kStop);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(dir.read("SOLE1.REZ"), column_report(true));
  EXPECT_EQ(names(dir).size(), 2u);  // no temporary file left behind
}

TEST(Sole1, ColumnFootingWithoutWeakLayerCheck) {
  TempDir dir;
  dir.write("SOLE1.DAN", kColumnTask);
  // The same trials with the answer 0: the question is still printed, but no verdict on the weak
  // layer follows it and the report lacks that part.
  const RunResult run = run_sole1(dir, "1.6 1.8\n2.0 2.4\n0\n");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.out, std::string(kMinimalColumn) + kPressureFails + kQuestion + kStop);
  EXPECT_EQ(dir.read("SOLE1.REZ"), column_report(false));
}

// All the cases type the same base, 2.0 by 2.4, which passes at once, so no failure text is
// expected. The last one spreads the two dimensions over two lines and ends without a line end, so
// the final answer must be accepted at the end of input.
TEST(Sole1, AnswersAndTypingVariants) {
  struct Case {
    const char* keyboard;
    // Whether the answer counts as yes; it decides both the verdict on the screen and the
    // weak-layer part of the report.
    bool weak_block;
  };
  // Empty lines are skipped; 5 counts as 1 and -1 as 0; a comma separates the
  // dimensions; the rest of a typed line is ignored.
  const Case kCases[] = {
      {"\n\n2.0 2.4\n\n1\n", true}, {"2.0 2.4\n5\n", true},
      {"2.0 2.4\n-1\n", false},     {"  2.0,2.4  and some words\n  0 and more\n", false},
      {"2.0\n2.4\n0", false},
  };
  for (const Case& c : kCases) {
    TempDir dir;
    dir.write("SOLE1.DAN", kColumnTask);
    const RunResult run = run_sole1(dir, c.keyboard);
    SCOPED_TRACE(c.keyboard);
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.out, std::string(kMinimalColumn) + kQuestion +
                           (c.weak_block ? kWeakLayerPasses : "") + kStop);
    EXPECT_EQ(dir.read("SOLE1.REZ"), column_report(c.weak_block));
  }
}

TEST(Sole1, ValuesLeftOutOfATypedAnswerKeepTheirEarlierValues) {
  // Two commas in a row or a slash leave a value as it is: the dimensions
  // first hold the minimal base (1.80 by 1.80, which fails), later the ones
  // typed last; the weak-layer answer starts at 0.
  struct Case {
    const char* keyboard;
    // How many times kPressureFails is expected before the question.
    int failed_trials;
  };
  // In the second case 0 by 2.4 fails, then "2.0/" sets B and the slash keeps L at 2.4, so 2.0 by
  // 2.4 passes after one failure. In the last case the slash answers the weak-layer question,
  // which stays 0, so the check is skipped. Each case ends at 2.0 by 2.4 without the check, which
  // is why one expected report serves them all.
  const Case kCases[] = {
      {"/\n2.0 2.4\n0\n", 1},
      {"0 2.4\n2.0/\n0\n", 1},
      {"0 2.4\n2.0,,\n0\n", 1},
      {"2.0 2.4\n/\n", 0},
  };
  for (const Case& c : kCases) {
    TempDir dir;
    dir.write("SOLE1.DAN", kColumnTask);
    const RunResult run = run_sole1(dir, c.keyboard);
    SCOPED_TRACE(c.keyboard);
    EXPECT_EQ(run.exit_code, 0);
    std::string screen = kMinimalColumn;
    for (int i = 0; i < c.failed_trials; ++i) screen += kPressureFails;
    EXPECT_EQ(run.out, screen + kQuestion + kStop);
    EXPECT_EQ(dir.read("SOLE1.REZ"), column_report(false));
  }
  // The width left out of the first answer is the minimal one.
  TempDir dir;
  dir.write("SOLE1.DAN", kColumnTask);
  // The leading comma leaves the first value out, so B stays 1.80 while L becomes 2.40. The next
  // line, 0, is already the weak-layer answer, so this base has to pass the pressure check at the
  // first trial.
  const RunResult run = run_sole1(dir, ",2.4\n0\n");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_NE(dir.read("SOLE1.REZ").find(cp("                       B = 1.80м;  L = 2.40м\r\n")),
            std::string::npos);
}

TEST(Sole1, TaskFileLayoutsReadAlike) {
  // One header value per line; a tenth header value; a blank line between
  // records; values separated by commas and tabs.
  const std::string column = kColumnTask;
  // Cuts off the header line with its line end, so that the first two variants can put their own
  // header before the unchanged layer and load rows.
  const std::string records = column.substr(column.find('\n') + 1);
  const std::string kVariants[] = {
      "2\n100.0\n98.2\n100.0\n0.0\n0.0\n3\n2\n1\n" + records,
      "2 100.0 98.2 100.0 0.0 0.0 3 2 1 99\n" + records,
      "2,100.0,98.2,100.0,0.0,0.0,3,2,1\n\n   \n"
      "0.8\t17.0\t18.0\t5.0\t150.0\t1.1\t1.0\t1.1\n"
      "2.5,19.2,24.0,12.0,\n250.0,1.2,1.0,1.1\n"
      "5.0  18.5  16.0  20.0  180.0  1.1  1.0  1.1\n"
      "900.0  60.0  20.0  10.0  5.0\n"
      "700.0  40.0  0.0  0.0  0.0",
  };
  // Commas between digits separate as the format says, and say so once.
  const std::string kWarnings[] = {
      "", "",
      "warning: SOLE1.DAN: comma between digits read as a separator: \"2,100.0\" (line 1, column "
      "2); decimals are written with a point\n"};
  // The two tables run in parallel: variant i must give warning i. The third variant has many
  // commas between digits, but only the first, in "2,100.0", is reported, and the run still ends
  // normally with the usual report.
  for (std::size_t i = 0; i < std::size(kVariants); ++i) {
    const std::string& task = kVariants[i];
    TempDir dir;
    dir.write("SOLE1.DAN", task);
    const RunResult run = run_sole1(dir, "2.0 2.4\n1\n");
    SCOPED_TRACE(task);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.err, kWarnings[i]);
    EXPECT_EQ(dir.read("SOLE1.REZ"), column_report(true));
  }
}

// With the comma as a separator, "1,8 2,4" holds four numbers: 1, 8, 2 and 4. The two dimensions
// take the first two, giving 1.00 by 8.00, and the rest of the line is dropped. The bearing and
// load lines are those of the other column tests; the base, resistance and pressure lines are
// written out for this base.
TEST(Sole1, DecimalCommasGiveOneAndEight) {
  TempDir dir;
  dir.write("SOLE1.DAN", kColumnTask);
  const RunResult run = run_sole1(dir, "1,8 2,4\n0\n");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(dir.read("SOLE1.REZ"),
            report(kColumnBearing, kColumnLoad, "                       B = 1.00м;  L = 8.00м",
                   "         Расчетное давление на основание R =   237.59кПа",
                   "  148.500    154.125    163.500    142.875    133.500    169.125    127.875"));
}

// Goes through both ways back to the dimensions. 1.0 by 1.0 fails on pressure; 1.6 by 1.0 passes
// it but fails the weak-layer check asked for with 1; 3.0 by 1.0 passes and the answer 0 ends the
// run. The question is put again after the new dimensions, and the report holds the last base
// only.
TEST(Sole1, StripFootingWithFailedWeakLayerThenNoCheck) {
  TempDir dir;
  dir.write("SOLE1.DAN", kStripTask);
  const RunResult run = run_sole1(dir, "1.0 1.0\n1.6 1.0\n1\n3.0 1.0\n0\n");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.out, std::string("Минимальные размеры подошвы фундамента  B =  1.20\n"
                                 "                                        L =  1.00\n"
                                 "Введите ближайшие кратные 0.2 размеры фундамента,если\n"
                                 "проектирование не типовое или размеры по серии 1.412\n") +
                         kPressureFails + kQuestion + kWeakLayerFails + kQuestion + kStop);
  // The line for the second layer row. The 18.563 is the mean unit weight over the depth of 1.60 =
  // 10.0 - 8.4: 18.0 over the first 1.0 and 19.5 over the other 0.6 give 29.7 / 1.6 = 18.5625.
  const char kBearing[] =
      "1.25   1.00   1.10    .57   1.60   2.00   19.500   18.563   28.00   4.00  300.00";
  // The header's last value picks load row 2, "350.0 15.0 0.0 5.0 0.0". The report orders the
  // columns differently: the row's fourth value, 5.00, comes second and its second value, 15.00,
  // third.
  const char kLoad[] = "    350.00          5.00          15.00            .00            .00";
  const char kBase[] = "                       B = 3.00м;  L = 1.00м";
  const char kResistance[] = "         Расчетное давление на основание R =   323.41кПа";
  const char kPressures[] =
      "  128.051    163.744    128.051     92.359    128.051    163.744     92.359";
  EXPECT_EQ(dir.read("SOLE1.REZ"), report(kBearing, kLoad, kBase, kResistance, kPressures));

  // The same base with the check asked for, in a new folder. It passes because the stress 114.9868
  // stays below the resistance 118.8072, and the report gains three lines after the pressures.
  // Those two numbers have 7 significant digits, with zeros filling up the six decimals.
  TempDir again;
  again.write("SOLE1.DAN", kStripTask);
  const RunResult passing = run_sole1(again, "3.0 1.0\n1\n");
  EXPECT_EQ(passing.exit_code, 0);
  EXPECT_EQ(again.read("SOLE1.REZ"),
            report(kBearing, kLoad, kBase, kResistance, kPressures,
                   "  Полные напряжения на кровлю слабого слоя     114.986800\n"
                   "  Расчетное сопротивление слабого слоя     118.807200\n"
                   "  ФУНДАМЕНТ ПРОХОДИТ ПО УСЛОВИЮ ПРОЧНОСТИ СЛАБОГО СЛОЯ\n"));
}

TEST(Sole1, LargeMomentMakesTheBaseRectangular) {
  TempDir dir;
  std::string task = kColumnTask;
  // Raises the load row count from 2 to 3 and makes row 3 the design row; the row added below is
  // that third one. Both edits are needed together, since a design row beyond the count stops the
  // run with error 23.
  task.replace(task.find("3  2  1"), 7, "3  3  3");
  task += "600.0 150.0 0.0 20.0 0.0\n";
  dir.write("SOLE1.DAN", task);
  const RunResult run = run_sole1(dir, "2.0 2.4\n0\n");
  // Compares only the text before the prompt, that is the minimal dimensions. With the moment of
  // 150.0 they come out as 1.50 by 1.80, where the unchanged task gives 1.80 by 1.80.
  EXPECT_EQ(run.out.substr(0, run.out.find("Введите")),
            "Минимальные размеры подошвы фундамента  B =  1.50\n"
            "                                        L =  1.80\n");
}

// The second trial, -2 by -2.4, has a positive product of 4.8, so a check of the area alone would
// not catch it. Both trials must be answered like a base that is too small, with a new prompt and
// not a stop.
TEST(Sole1, TypedNonPositiveDimensionsFailThePressureCheck) {
  TempDir dir;
  dir.write("SOLE1.DAN", kColumnTask);
  const RunResult run = run_sole1(dir, "0 2.4\n-2 -2.4\n2.0 2.4\n0\n");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.out,
            std::string(kMinimalColumn) + kPressureFails + kPressureFails + kQuestion + kStop);
  EXPECT_EQ(dir.read("SOLE1.REZ"), column_report(false));
}

struct Stop {
  const char* name;
  // Held by value, because with_line returns a temporary string that a plain pointer would
  // outlive.
  std::string task;
  const char* keyboard;
  const char* message;  // standard error
  const char* screen;   // standard output
};

// Replaces the first occurrence only. If `old_text` is not there, find returns npos and replace
// throws std::out_of_range, so a case cannot quietly run with an unchanged task.
std::string with_line(std::string task, const std::string& old_text, const std::string& new_text) {
  task.replace(task.find(old_text), old_text.size(), new_text);
  return task;
}

// Each case gives exit code 1, an exact message and the screen up to the point of the stop. An
// empty screen means that the stop came before the minimal dimensions were printed, which holds
// for the cases where reading the task or the base search fails.
TEST(Sole1, StopsLeaveTheOldReport) {
  const std::string column = kColumnTask;
  // This string and `asked` must be declared before the table and live as long as it does, since
  // the table keeps pointers from their c_str().
  const std::string minimal = kMinimalColumn;
  // The screen of a run that stops after the weak-layer question: a missing or unusable layer
  // below matters only once the check is asked for, so errors 28 and 29 need the answer 1.
  const std::string asked = minimal + kQuestion;
  // Each place in a message follows from the edit. In "shifted header" the text "0,0" adds a
  // value, so the layer count reads the 0 at column 31 instead of the 3, and no layers reach the
  // base. In "layers above the base" the layers are 0.8 + 2.5 + 5.0 = 8.3 thick and end at 100.0 -
  // 8.3 = 91.7, above 90.0. In "bearing layer last" the count and the row must change together, or
  // the leftover layer row would be read as a load row.
  const Stop kStops[] = {
      {"empty task file", "", "",
       "\nrun-time error 11: READ(SOLE1.DAN)\n- end of file before the last value (line 1, "
       "column 1)\n",
       ""},
      {"short task file", column.substr(0, column.find("900.0")), "",
       "\nrun-time error 11: READ(SOLE1.DAN)\n- end of file before the last value (line 5, "
       "column 1)\n",
       ""},
      {"KF written 2.0", with_line(column, "2  100.0", "2.0  100.0"), "",
       "\nrun-time error 12: READ(SOLE1.DAN)\n- not an integer: \"2.0\" (line 1, column 1)\n", ""},
      {"remark line", with_line(column, "0.8  17.0", "fill\n0.8  17.0"), "",
       "\nrun-time error 14: READ(SOLE1.DAN)\n- not a real number: \"fill\" (line 2, column 1)\n",
       ""},
      // The task's CP866 text is quoted in the console's encoding, UTF-8 here.
      {"remark against a value", with_line(column, "1.1   fill", cp("1.1слой")), "",
       "\nrun-time error 14: READ(SOLE1.DAN)\n- not a real number: \"1.1слой\" (line 2, column "
       "40)\n",
       ""},
      {"real beyond range", with_line(column, "900.0", "9E99"), "",
       "\nrun-time error 15: READ(SOLE1.DAN)\n- real number out of single precision range: "
       "\"9E99\" (line 5, column 1)\n",
       ""},
      {"11 layers", with_line(column, "3  2  1", "11  2  1"), "",
       "\nrun-time error 21: READ(SOLE1.DAN)\n- more than 10 soil layers (line 1, column 34)\n",
       ""},
      {"11 load rows", with_line(column, "3  2  1", "3  11  1"), "",
       "\nrun-time error 22: READ(SOLE1.DAN)\n- more than 10 load rows (line 1, column 37)\n", ""},
      {"JR 0", with_line(column, "3  2  1", "3  2  0"), "",
       "\nrun-time error 23: READ(SOLE1.DAN)\n- design load row not in the load table "
       "(line 1, column 40)\n",
       ""},
      {"JR above NR", with_line(column, "3  2  1", "3  2  3"), "",
       "\nrun-time error 23: READ(SOLE1.DAN)\n- design load row not in the load table "
       "(line 1, column 40)\n",
       ""},
      {"layers above the base", with_line(column, "98.2", "90.0"), "",
       "\nrun-time error 24: READ(SOLE1.DAN)\n- soil layers end above the footing base (line 4)\n",
       ""},
      {"zero friction angle", with_line(column, "2.5  19.2  24.0", "2.5  19.2  0"), "",
       "\nrun-time error 25: READ(SOLE1.DAN)\n- friction angle of the bearing layer gives no "
       "coefficients (line 3)\n",
       ""},
      {"no net pressure", with_line(kStripTask, "4.0 300.0", "4.0 5.0"), "",
       "\nrun-time error 26: READ(SOLE1.DAN)\n- pressure not above soil weight in the base "
       "search (line 3)\n",
       ""},
      {"search not within",
       "1 10.0 8.99 9.0 0 0 2 1 1\n1.0 1.0 20 0 100 1 1 1\n5.0 1000 45 0 10 1 1 1\n1000 0 0 0 0\n",
       "",
       "\nrun-time error 27: READ(SOLE1.DAN)\n- base search not within 5 percent after 10 "
       "iterations (line 3)\n",
       ""},
      {"bearing layer last",
       with_line(with_line(column, "3  2  1", "2  2  1"),
                 "5.0  18.5  16.0  20.0  180.0  1.1  1.0  1.1  clay\n", ""),
       "2.0 2.4\n1\n",
       "\nrun-time error 28: READ(SOLE1.DAN)\n- no layer below the bearing layer (line 3)\n",
       asked.c_str()},
      {"weak layer angle 0", with_line(column, "5.0  18.5  16.0", "5.0  18.5  0"), "2.0 2.4\n1\n",
       "\nrun-time error 29: READ(SOLE1.DAN)\n- friction angle of the weak layer gives no "
       "coefficients (line 4)\n",
       asked.c_str()},
      // A comma between digits that shifts the later values: the failure
      // points at it too.
      {"shifted header", with_line(column, "0.0  0.0  3", "0.0  0,0  3"), "",
       "\nrun-time error 24: READ(SOLE1.DAN)\n- soil layers end above the footing base (line 1, "
       "column 31)\n- comma between digits read as a separator: \"0,0\" (line 1, column 30); "
       "decimals are written with a point\n",
       ""},
      {"KF written 2,0", with_line(column, "2  100.0", "2,0  100.0"), "",
       "\nrun-time error 12: READ(SOLE1.DAN)\n- not an integer: \"0.0\" (line 1, column 31)\n- "
       "comma between digits read as a separator: \"2,0\" (line 1, column 2); decimals are "
       "written with a point\n",
       ""},
      {"huge typed base", column, "1E30 1E30\n",
       "\nrun-time error 31: READ(SOLE1.DAN)\n- computed value is not finite\n", minimal.c_str()},
      {"keyboard ends", column, "2.0\n",
       "\nrun-time error 11: READ(CON)\n- end of file before the last value (line 2, column 1)\n",
       minimal.c_str()},
      {"answer 1.0", column, "2.0 2.4\n1.0\n",
       "\nrun-time error 12: READ(CON)\n- not an integer: \"1.0\" (line 2, column 1)\n",
       asked.c_str()},
      {"letters typed", column, "two metres\n",
       "\nrun-time error 14: READ(CON)\n- not a real number: \"two\" (line 1, column 1)\n",
       minimal.c_str()},
  };
  for (const Stop& stop : kStops) {
    TempDir dir;
    dir.write("SOLE1.DAN", stop.task);
    dir.write("SOLE1.REZ", kOldReport);
    const RunResult run = run_sole1(dir, stop.keyboard);
    SCOPED_TRACE(stop.name);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.err, stop.message);
    EXPECT_EQ(run.out, stop.screen);
    EXPECT_EQ(dir.read("SOLE1.REZ"), kOldReport);
    // Also counts out a temporary file left by a run that stopped halfway.
    EXPECT_EQ(names(dir).size(), 2u);
  }
}

TEST(Sole1, WeakLayerWithoutAdditionalStressStops) {
  // A strip footing in a basement on a base so wide that the mean pressure is
  // below the soil's own weight at the base.
  TempDir dir;
  dir.write("SOLE1.DAN", kStripTask);
  dir.write("SOLE1.REZ", kOldReport);
  // Over 20 by 1.0 the load of 350.0 comes to only 17.5, while the soil above the base weighs 18.0
  // * 1.0 + 19.5 * 0.6 = 29.7. The base passes the pressure check easily, so the stop comes only
  // when the answer 1 starts the weak-layer check.
  const RunResult run = run_sole1(dir, "20 1.0\n1\n");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(
      run.err,
      "\nrun-time error 30: READ(SOLE1.DAN)\n- additional stress on the weak layer not positive\n");
  EXPECT_EQ(dir.read("SOLE1.REZ"), kOldReport);
}

// Error 19 belongs to the run that creates the file. A task file that is already there but empty
// gives error 11, as the first case of StopsLeaveTheOldReport expects.
TEST(Sole1, MissingTaskFileIsCreatedEmpty) {
  TempDir dir;
  const RunResult run = run_sole1(dir, "2.0 2.4\n0\n");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.out, "");
  // It says so, and where the task goes.
  EXPECT_EQ(run.err,
            "\nrun-time error 19: READ(SOLE1.DAN)\n- the file was missing and is created empty: "
            "write the task into it\n");
  // ASSERT ends the test here if the file is absent, since the next check reads it.
  ASSERT_TRUE(dir.exists("SOLE1.DAN"));
  EXPECT_EQ(dir.read("SOLE1.DAN"), "");
  EXPECT_EQ(dir.read("SOLE1.REZ"), "");  // created at the start, never written
}

TEST(Sole1, TaskFileThatCannotBeOpened) {
  TempDir dir;
  // A folder under the task's name exists, so the missing-file path with error 19 does not apply,
  // yet it cannot be opened as a task.
  fs::create_directory(dir.file("SOLE1.DAN"));
  const RunResult run = run_sole1(dir, "");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.err, "\nrun-time error 18: READ(SOLE1.DAN)\n- file cannot be opened\n");
}

// The empty screen shows that the report is tried for writing before anything is printed, so
// nobody types answers for a report that cannot be saved. The read permission stays on for the
// comparison at the end, and the test relies on permission bits binding the account it runs under.
TEST(Sole1, ReadOnlyReportStopsAtOnce) {
  TempDir dir;
  dir.write("SOLE1.DAN", kColumnTask);
  dir.write("SOLE1.REZ", kOldReport);
  fs::permissions(dir.file("SOLE1.REZ"), fs::perms::owner_read | fs::perms::group_read);
  const RunResult run = run_sole1(dir, "2.0 2.4\n0\n");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "\nrun-time error 42: WRITE(SOLE1.REZ)\n- file cannot be written\n");
  EXPECT_EQ(dir.read("SOLE1.REZ"), kOldReport);
}

// The report is longer than the cap of 512 bytes, so writing it fails with and without the
// weak-layer part. The screen has the verdict but not kStop, which places the writing between the
// two.
TEST(Sole1, FullDiskLeavesTheOldReport) {
  for (const char* answer : {"0\n", "1\n"}) {
    TempDir dir;
    dir.write("SOLE1.DAN", kColumnTask);
    dir.write("SOLE1.REZ", kOldReport);
    const RunResult run = run_with_file_size_limit(dir, std::string("2.0 2.4\n") + answer, 512);
    SCOPED_TRACE(answer);
    // On POSIX systems a write beyond the file size limit raises SIGXFSZ, which by default ends
    // the process. A signal of 0 shows that the program got past it and reported the failed write
    // itself.
    EXPECT_EQ(run.signal, 0);  // the limit's signal does not end the program
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.out,
              std::string(kMinimalColumn) + kQuestion + (answer[0] == '1' ? kWeakLayerPasses : ""));
    EXPECT_EQ(run.err, "\nrun-time error 41: WRITE(SOLE1.REZ)\n- disk full\n");
    EXPECT_EQ(dir.read("SOLE1.REZ"), kOldReport);
    // The unfinished new report must be removed as well, not just kept away from the old one.
    EXPECT_EQ(names(dir).size(), 2u);
  }
}


// Out of memory at any point is a clean stop: the out-of-memory line and its
// exit code, never an abort.
TEST(Sole1, OutOfMemoryIsACleanStop) {
  if (!testing_support::memory_caps_apply()) GTEST_SKIP() << "caps on memory do not apply here";
  // The script includes a failed trial and the weak-layer check, so the caps also hit the memory
  // used on those paths.
  const testing_support::MemoryScan scan =
      testing_support::scan_memory_caps(
      PROGRAM_PATH, "1.6 1.8\n2.0 2.4\n1\n", "SOLE1: out of memory",
      {{"SOLE1.DAN", std::string(kColumnTask)}, {"SOLE1.REZ", kOldReport}});
  // Comparing with an empty list, and not just testing for one, makes a failure print the faults
  // found.
  EXPECT_EQ(scan.faults, std::vector<std::string>{});
  // Both counts must be above zero, or an empty fault list proves little: the caps tried have to
  // include some too tight for the run and some that let it finish.
  EXPECT_GT(scan.out_of_memory_stops, 0);
  EXPECT_GT(scan.normal_ends, 0);
}
}  // namespace
