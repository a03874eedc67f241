// SLABFIRE run as a user runs it: scripted keyboard input redirected, the
// screen and the results listing compared byte for byte.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cp866.h"
#include "program_runner.h"

namespace {

namespace fs = std::filesystem;
using testing_support::FedSession;
using testing_support::is_error_line;
using testing_support::listing_lines;
using testing_support::RunResult;
using testing_support::TempDir;
using textio::cp;

const fs::perms kReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;

// The entries of the worked example, one typed line each: the student Иванов
// Пётр of group 12, the required limit 0.75 h, heavy concrete of moisture 3 and
// density 2400, one group of 4 bars of 12 mm under 20 mm of cover, steel with a
// critical temperature of 500 degrees, a solid slab.
std::vector<std::string> worked_example() {
  return {
      "Иванов",        // 0 Surname
      "Пётр",          // 1 GivenName
      "Россия",        // 2 Country
      "12",            // 3 Group
      "15 мая",        // 4 Day and Month
      "",              // 5 the first pause
      "slab1",         // 6 FileName
      "2",             // 7 NormFire
      "0.75",          // 8 NormLimit
      "3 2400",        // 9 w, ro_w
      "0.62 0.5",      // 10 k_bet, k1_bet
      "1.20 -3.5e-4",  // 11 a, b
      "0.71 8.4e-4",   // 12 c, d
      "390 2.1",       // 13 R_st, E_st
      "500",           // 14 T_cr
      "1",             // 15 n
      "4 0.012",       // 16 m, dj
      "0.02",          // 17 yj
      "0.2",           // 18 h
      "",              // 19 the second pause
      "1",             // 20 k_sect
      "",              // 21 the final wait
  };
}

enum Entry {
  kCountry = 2,
  kGroup = 3,
  kDate = 4,
  kFileName = 6,
  kNormFire = 7,
  kNormLimit = 8,
  kMoisture = 9,
  kStrength = 10,
  kConductivity = 11,
  kHeat = 12,
  kSteel = 13,
  kCritical = 14,
  kGroups = 15,
  kBars = 16,
  kCover = 17,
  kThickness = 18,
  kSection = 20,
  kFinalWait = 21
};

std::string typed(const std::vector<std::string>& lines) {
  std::string input;
  for (const std::string& line : lines) input += line + "\n";
  return input;
}

std::string read_fixture(const std::string& name) {
  std::ifstream in(std::string(FIXTURE_DIR) + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The listing of the met worked example, one CP866 line per element.
std::vector<std::string> met_listing() {
  std::vector<std::string> lines;
  std::istringstream in(read_fixture("worked_example_listing.txt"));
  for (std::string line; std::getline(in, line);) lines.push_back(cp(line));
  return lines;
}

RunResult run(const std::vector<std::string>& lines, const TempDir& dir) {
  return testing_support::run_program(PROGRAM_PATH, typed(lines), dir);
}

// Listing lines are numbered from 1 as a reader counts them.
void set_line(std::vector<std::string>& listing, int number, std::string_view utf8) {
  listing.at(static_cast<std::size_t>(number - 1)) = cp(utf8);
}

TEST(SlabFireRun, WorkedExampleMetGivesTheScreenAndTheSeventyLineListing) {
  TempDir dir;
  const RunResult result = run(worked_example(), dir);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, read_fixture("worked_example_screen.txt"));
  const std::string listing = dir.read("slab1.dat");
  EXPECT_EQ(listing_lines(listing), met_listing());
  // Every line ends with CR LF, the last one too, and nothing follows.
  ASSERT_GE(listing.size(), 2u);
  EXPECT_EQ(listing.substr(listing.size() - 2), "\r\n");
  EXPECT_EQ(listing_lines(listing).at(65), std::string(41, '@'));
}

TEST(SlabFireRun, NormLimitTwoFailsWithTheFiveAdviceLines) {
  TempDir dir;
  std::vector<std::string> input = worked_example();
  input[kNormLimit] = "2";
  const RunResult result = run(input, dir);
  EXPECT_EQ(result.exit_code, 0);
  std::vector<std::string> expected = met_listing();
  set_line(expected, 26, "            NormLimit=2.0000");
  set_line(expected, 63, "            ж.б. плит перекрытия не выполняются !");
  // -0.2956 takes seven characters, one more than its field.
  set_line(expected, 65, "            DeltaFire:=-0.2956");
  const std::vector<std::string> advice = {
      cp("        Необходимо принятие эффективного технического"),
      cp("          решения по усилению огнестойксти ж.б. плиты"),
      cp("            перекрытия, что должно найти отражение "),
      cp("          в тексте Раздела \"Охрана труда\" Пояснительной"),
      cp("                  записки дипломного проекта."),
  };
  expected.insert(expected.begin() + 65, advice.begin(), advice.end());
  const std::vector<std::string> listing = listing_lines(dir.read("slab1.dat"));
  EXPECT_EQ(listing.size(), 75u);
  EXPECT_EQ(listing, expected);
  // The screen never shows the verdict and closes as after a met run.
  EXPECT_EQ(result.out.find("выполняются"), std::string::npos);
  EXPECT_NE(result.out.find("       Работа программы SLABFIRE закончилась успешно !\n"),
            std::string::npos);
}

TEST(SlabFireRun, HollowCoreCoefficientCorrectsTheLimit) {
  TempDir dir;
  std::vector<std::string> input = worked_example();
  input[kSection] = "0.9";
  const RunResult result = run(input, dir);
  EXPECT_EQ(result.exit_code, 0);
  std::vector<std::string> expected = met_listing();
  // The earlier "TauLimit =" line keeps the limit itself.
  set_line(expected, 64, "            TauLimit=1.5339");
  set_line(expected, 65, "            DeltaFire:=0.7839");
  EXPECT_EQ(listing_lines(dir.read("slab1.dat")), expected);
}

TEST(SlabFireRun, MarginOfExactlyZeroCountsAsMet) {
  TempDir dir;
  std::vector<std::string> input = worked_example();
  // The stored TauLimit of the worked example, its exact decimal expansion.
  input[kNormLimit] = "1.704387005500393570400774478912353515625";
  const RunResult result = run(input, dir);
  EXPECT_EQ(result.exit_code, 0);
  std::vector<std::string> expected = met_listing();
  set_line(expected, 26, "            NormLimit=1.7044");
  set_line(expected, 65, "            DeltaFire:=0.0000");
  EXPECT_EQ(listing_lines(dir.read("slab1.dat")), expected);
}

// The reinforcement groups change only the numerator x_star, shown on the
// screen alone.
TEST(SlabFireRun, GroupCountsAverageOrSkipTheBars) {
  struct Case {
    const char* name;
    std::vector<std::string> group_lines;  // from the group count on
    const char* numerator_line;
    std::size_t listing_size;  // without bars the limit falls short of 0.75
  };
  const Case cases[] = {
      // Weights 8 to 3: y_avg = 0.3 / 11, d_avg = 0.19 / 11.
      {"two groups",
       {"2", "2 0.02", "0.03", "3 0.01", "0.02"},
       "            x_star=   0.05138",
       70},
      // No group: x_star is k_bet * sqrt(a_red) alone.
      {"five", {"5"}, "            x_star=   0.01547", 75},
      {"zero", {"0"}, "            x_star=   0.01547", 75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    std::vector<std::string> input = worked_example();
    input.erase(input.begin() + kGroups, input.begin() + kThickness);
    input.insert(input.begin() + kGroups, c.group_lines.begin(), c.group_lines.end());
    const RunResult result = run(input, dir);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_NE(result.out.find(c.numerator_line + std::string("\n")), std::string::npos);
    const bool groups_asked = c.group_lines.size() > 1;
    EXPECT_EQ(result.out.find("АрмСтержней 1-го класса,") != std::string::npos, groups_asked);
    EXPECT_EQ(result.out.find("Введите число m") != std::string::npos, groups_asked);
    EXPECT_EQ(listing_lines(dir.read("slab1.dat")).size(), c.listing_size);
  }
}

// The numbers of one prompt may stand on one line or on several, empty lines
// between them skipped; whatever follows the last number of a prompt is
// dropped, so none of the words below is read as a number.
TEST(SlabFireRun, NumbersAcrossLinesAndTheRestOfThePromptLineDropped) {
  TempDir dir;
  std::vector<std::string> input = worked_example();
  input[kGroup] = "12 а";
  input[kNormFire] = "2 II";
  input[kNormLimit] = "0.75 часа";
  input[kMoisture] = "\n3\n\n2400 кг/м3";
  input[kStrength] = "0.62\n0.5 k1";
  input[kConductivity] = "1.20\n-3.5e-4 b";
  input[kHeat] = "0.71 8.4e-4 0,5";
  input[kSteel] = "390\n2.1 МПа";
  input[kCritical] = "500 град";
  input[kGroups] = "1 группа";
  input[kBars] = "4\n0.012 м";
  input[kCover] = "0.02 м";
  input[kThickness] = "0.2 м";
  input[kSection] = "1 сплошная";
  const RunResult result = run(input, dir);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(listing_lines(dir.read("slab1.dat")), met_listing());
}

TEST(SlabFireRun, IdentificationBlockLines) {
  struct Case {
    const char* group;
    const char* date;
    const char* student_line;
    const char* date_line;
  };
  const Case cases[] = {
      {"12", "15 мая", "   Дипломник:  Иванов  Пётр  (Россия)  Гр.V-12",
       "                    Дата 15  мая 1993 г."},
      {"-3", "15", "   Дипломник:  Иванов  Пётр  (Россия)  Гр.V--3",
       "                    Дата 15  1993 г."},
      // Several blanks before the month all stay; a 16-bit group keeps its
      // low 16 bits.
      {"65548", "7   июня ", "   Дипломник:  Иванов  Пётр  (Россия)  Гр.V-12",
       "                    Дата 7    июня  1993 г."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    TempDir dir;
    std::vector<std::string> input = worked_example();
    input[kGroup] = c.group;
    input[kDate] = c.date;
    ASSERT_EQ(run(input, dir).exit_code, 0);
    const std::vector<std::string> listing = listing_lines(dir.read("slab1.dat"));
    ASSERT_EQ(listing.size(), 70u);
    EXPECT_EQ(listing[13], cp(c.student_line));
    EXPECT_EQ(listing[17], cp(c.date_line));
  }
}

TEST(SlabFireRun, TextEntriesKeepLeadingBlanksAndMayBeEmpty) {
  TempDir dir;
  std::vector<std::string> input = worked_example();
  input[0] = "  Иванов";
  input[2] = "";
  const RunResult result = run(input, dir);
  ASSERT_EQ(result.exit_code, 0);
  EXPECT_NE(result.out.find("          Здравствуйте   Пётр    Иванов  !!!\n"), std::string::npos);
  EXPECT_EQ(listing_lines(dir.read("slab1.dat"))[13],
            cp("   Дипломник:    Иванов  Пётр  ()  Гр.V-12"));
}

TEST(SlabFireRun, ListingPathAndClosingScreen) {
  TempDir dir;
  dir.write("slab1.dat", "an older listing\r\n");
  const std::string long_name(100, 'a');
  std::vector<std::string> input = worked_example();
  input[kFileName] = long_name;
  const RunResult result = run(input, dir);
  ASSERT_EQ(result.exit_code, 0);
  // The file is opened under the first 79 characters of e:\ + name + .dat.
  EXPECT_EQ(listing_lines(dir.read(std::string(76, 'a'))).size(), 70u);
  EXPECT_EQ(dir.read("slab1.dat"), "an older listing\r\n");
  // The closing screen shows the whole path.
  EXPECT_NE(result.out.find("               e:\\" + long_name + ".dat\n\nНажмите <ENTER>"),
            std::string::npos);

  // An existing listing of the same name is replaced without a question.
  TempDir again;
  again.write("slab1.dat", std::string(5000, 'x'));
  ASSERT_EQ(run(worked_example(), again).exit_code, 0);
  EXPECT_EQ(listing_lines(again.read("slab1.dat")), met_listing());
}

// Every error stop: the error line on standard error, its number as the exit
// code, and the listing holding exactly the lines written before the stop.
TEST(SlabFireRun, ErrorStopsKeepTheLinesBefore) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, std::string>> entries;  // changed entries
    int code;
    int listing_lines;      // -1: no listing created
    const char* last_line;  // nullptr: as in the worked example
  };
  const Case cases[] = {
      {"group with letters", {{kGroup, "12а"}}, 106, -1, nullptr},
      {"day against the month", {{kDate, "15мая"}}, 106, -1, nullptr},
      {"NormFire a real", {{kNormFire, "2.5"}}, 106, 19, nullptr},
      {"NormLimit with a comma", {{kNormLimit, "0,75"}}, 106, 19, nullptr},
      {"w with a letter", {{kMoisture, "3x 2400"}}, 106, 27, nullptr},
      {"ro_w with two points", {{kMoisture, "3 24.0.0"}}, 106, 27, nullptr},
      {"k1_bet a sign alone", {{kStrength, "0.62 -"}}, 106, 27, nullptr},
      {"b an exponent without digits", {{kConductivity, "1.2 -3.5e"}}, 106, 37, nullptr},
      {"d a word", {{kHeat, "0.71 восемь"}}, 106, 37, nullptr},
      {"E_st with a comma", {{kSteel, "390 2,1"}}, 106, 37, nullptr},
      {"T_cr hexadecimal", {{kCritical, "$1F4"}}, 106, 41, nullptr},
      {"n a real", {{kGroups, "1.0"}}, 106, 44, nullptr},
      {"m a real", {{kBars, "4.0 0.012"}}, 106, 44, nullptr},
      {"yj a word", {{kCover, "yj"}}, 106, 44, nullptr},
      {"h with a comma", {{kThickness, "0,2"}}, 106, 44, nullptr},
      {"k_sect a word", {{kSection, "один"}}, 106, 61, nullptr},
      {"integer beyond 32 bits", {{kNormFire, "4294967296"}}, 106, 19, nullptr},
      {"typed real beyond the range", {{kNormLimit, "1.7015e38"}}, 205, 19, nullptr},
      {"w = -100 divides by zero", {{kMoisture, "-100 2400"}}, 200, 27, nullptr},
      {"one group with m = 0 is 0/0", {{kBars, "0 0.012"}}, 207, 44, nullptr},
      {"T_cr 1220 makes r zero", {{kCritical, "1220"}}, 200, 57, nullptr},
      {"T_cr 19 is a root of a negative", {{kCritical, "19"}}, 207, 57, nullptr},
      {"negative diffusivity", {{kConductivity, "-1.2 -3.5e-4"}}, 207, 57, "  a_red=-0.00081"},
      {"zero diffusivity", {{kConductivity, "0 0"}}, 200, 57, "  a_red=0.00000"},
      {"zero heat term", {{kHeat, "-1.5 0"}}, 200, 54, "  term_c=-1.5000"},
      {"zero heat term and conductivity",
       {{kConductivity, "0 0"}, {kHeat, "-1.5 0"}},
       207,
       54,
       "  term_c=-1.5000"},
      {"limit beyond the range", {{kStrength, "0.62 1e30"}}, 205, 57, nullptr},
      {"margin beyond the range", {{kSection, "1e38"}}, 205, 61, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    std::vector<std::string> input = worked_example();
    for (const auto& [index, text] : c.entries) input[static_cast<std::size_t>(index)] = text;
    const RunResult result = run(input, dir);
    EXPECT_EQ(result.exit_code, c.code);
    EXPECT_TRUE(is_error_line(result.err, c.code)) << result.err;
    if (c.listing_lines < 0) {
      EXPECT_FALSE(dir.exists("slab1.dat"));
      continue;
    }
    const std::vector<std::string> listing = listing_lines(dir.read("slab1.dat"));
    ASSERT_EQ(listing.size(), static_cast<std::size_t>(c.listing_lines));
    // The lines before the stop are those of the worked example up to the
    // entries that were changed.
    const std::vector<std::string> met = met_listing();
    for (std::size_t i = 0; i < listing.size() && i < 19; ++i) EXPECT_EQ(listing[i], met[i]);
    EXPECT_EQ(listing.back(), c.last_line ? cp(c.last_line) : met[listing.size() - 1]);
  }
}

// With two or three groups a zero total bar area stops the averages: 0 / 0
// when the weighted cover is zero too, a plain division by zero otherwise.
TEST(SlabFireRun, ZeroBarAreaStopsTheAveraging) {
  struct Case {
    const char* name;
    std::vector<std::string> group_lines;  // from the group count on
    int code;
    int groups_asked;
  };
  const Case cases[] = {
      {"two groups, the first without bars", {"2", "0 0.02", "0.03", "3 0.01", "0.02"}, 207, 1},
      {"three groups, the first of diameter 0", {"3", "2 0", "0.03", "3 0.01", "0.02"}, 207, 1},
      {"areas that cancel out", {"2", "1 0.02", "0.03", "-1 0.02", "0.01"}, 200, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    std::vector<std::string> input = worked_example();
    input.erase(input.begin() + kGroups, input.begin() + kThickness);
    input.insert(input.begin() + kGroups, c.group_lines.begin(), c.group_lines.end());
    const RunResult result = run(input, dir);
    EXPECT_EQ(result.exit_code, c.code);
    EXPECT_TRUE(is_error_line(result.err, c.code)) << result.err;
    // The run stops right after the cover of the failing group.
    int asked = 0;
    for (std::size_t at = 0;
         (at = result.out.find("АрмСтержней 1-го класса,", at)) != std::string::npos; ++at) {
      ++asked;
    }
    EXPECT_EQ(asked, c.groups_asked);
    const std::vector<std::string> listing = listing_lines(dir.read("slab1.dat"));
    const std::vector<std::string> met = met_listing();
    EXPECT_EQ(listing, std::vector<std::string>(met.begin(), met.begin() + 44));
  }
}

// The run stops right after the entry that cannot be read: nothing more of the
// dialogue reaches the screen.
TEST(SlabFireRun, ErrorStopEndsTheScreenAtTheBadEntry) {
  TempDir dir;
  std::vector<std::string> input = worked_example();
  input[kNormFire] = "II";
  const RunResult result = run(input, dir);
  EXPECT_EQ(result.exit_code, 106);
  const std::string tail = "  Введите степень огнестойкости обьекта (арабск.)\nII\n";
  ASSERT_GE(result.out.size(), tail.size());
  EXPECT_EQ(result.out.substr(result.out.size() - tail.size()), tail);
}

TEST(SlabFireRun, TypedRealBelowTheRangeReadsAsZero) {
  TempDir dir;
  std::vector<std::string> input = worked_example();
  input[kNormLimit] = "2.9e-39";
  ASSERT_EQ(run(input, dir).exit_code, 0);
  const std::vector<std::string> listing = listing_lines(dir.read("slab1.dat"));
  EXPECT_EQ(listing[25], cp("            NormLimit=0.0000"));
  EXPECT_EQ(listing[64], cp("            DeltaFire:=1.7044"));
}

TEST(SlabFireRun, ListingThatCannotBeCreatedOrWritten) {
  struct Case {
    const char* name;
    const char* file_name;
    int code;
  };
  const Case cases[] = {
      {"missing folder", "nowhere\\slab1", 3},
      {"read-only file", "readonly", 5},
      {"a folder of that name", "folder", 5},
      {"a full disk", "full", 101},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.write("readonly.dat", "kept\r\n");
    fs::permissions(dir.file("readonly.dat"), kReadOnly);
    fs::create_directory(dir.file("folder.dat"));
    fs::create_symlink("/dev/full", dir.file("full.dat"));
    std::vector<std::string> input = worked_example();
    input[kFileName] = c.file_name;
    const RunResult result = run(input, dir);
    EXPECT_EQ(result.exit_code, c.code);
    EXPECT_TRUE(is_error_line(result.err, c.code)) << result.err;
    EXPECT_EQ(dir.read("readonly.dat"), "kept\r\n");
  }
}

// The current folder is the root of drive E:, and a typed name stays on the
// drive: a path that is rooted or climbs above the folder is not found, as at
// a drive's root, and stops the run where a missing folder does. The run works
// two folders down in a tree that holds files those paths would name; none of
// them is touched, and nothing appears anywhere in the tree.
TEST(SlabFireRun, TypedNamesStayInTheCurrentFolder) {
  testing_support::expect_typed_names_stay_in_folder(
      PROGRAM_PATH,
      [](const std::string& name) {
        std::vector<std::string> input = worked_example();
        input[kFileName] = name;
        return typed(input);
      },
      [](const std::string& bytes) { return listing_lines(bytes) == met_listing(); });
}

TEST(SlabFireRun, NamesEndingInBlanksOrPointsOnWindows) {
  testing_support::expect_names_ending_in_blanks_or_points_refused_on_windows(
      PROGRAM_PATH, [](const std::string& name) {
        std::vector<std::string> input = worked_example();
        input[kFileName] = name;
        return typed(input);
      });
}

// End of input ends the entry as Enter would; every later number reads as 0,
// every text as empty, and every pause ends at once.
TEST(SlabFireRun, EndOfInputFinishesTheRunWithZeros) {
  TempDir dir;
  std::vector<std::string> input = worked_example();
  input.resize(kCritical + 1);
  std::string bytes = typed(input);
  bytes.pop_back();  // T_cr typed without Enter
  const RunResult result = testing_support::run_program(PROGRAM_PATH, bytes, dir);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.err, "");
  const std::vector<std::string> listing = listing_lines(dir.read("slab1.dat"));
  ASSERT_EQ(listing.size(), 75u);
  EXPECT_EQ(listing[42], cp("            T_cr=500.00"));
  EXPECT_EQ(listing[46], cp("            h=0.000"));
  EXPECT_EQ(listing[63], cp("            TauLimit=0.0000"));
  EXPECT_EQ(listing[64], cp("            DeltaFire:=-0.7500"));
  // The entry holding characters gets its line end; the empty ones none.
  const std::string expected_tail =
      "температуры T_cr. АрмСтали при 20 град С:\n500\n"
      "        Введите число групп АрмСтержней одного класса,\n"
      "        но разного диаметра - n\n"
      "  Введите толщину плиты перекрытия/покрытия h\n"
      "  Коэффициент теплопроводности при 450 град С:\n";
  EXPECT_NE(result.out.find(expected_tail), std::string::npos);
  const std::string end = "\nНажмите <ENTER> для выхода в NORTON\n";
  EXPECT_EQ(result.out.substr(result.out.size() - end.size()), end);
}

TEST(SlabFireRun, CtrlZEndsTheInputLikeTheEndOfTheFile) {
  TempDir dir;
  std::vector<std::string> input = worked_example();
  input.resize(kCritical + 1);
  const std::string bytes = typed(input) + "\x1a" + "1\n4 0.012\n";
  const RunResult result = testing_support::run_program(PROGRAM_PATH, bytes, dir);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(listing_lines(dir.read("slab1.dat")).size(), 75u);
  EXPECT_EQ(result.out.find("Введите число m"), std::string::npos);
}

TEST(SlabFireRun, EmptyInputStopsAtTheUndefinedDiffusivity) {
  TempDir dir;
  // Every value is 0, so a_red is 0 / 0; the listing is named e:\.dat.
  const RunResult result = testing_support::run_program(PROGRAM_PATH, "", dir);
  EXPECT_EQ(result.exit_code, 207);
  EXPECT_EQ(listing_lines(dir.read(".dat")).size(), 54u);
}

TEST(SlabFireRun, CtrlBreakWritesCaretCAndEndsWith255) {
  TempDir dir;
  std::vector<std::string> input = worked_example();
  input.resize(kNormLimit);
  const RunResult result = testing_support::run_program(PROGRAM_PATH,
                                                        typed(input) +
                                                            "0.7\x03"
                                                            "5\n",
                                                        dir);
  EXPECT_EQ(result.exit_code, 255);
  EXPECT_EQ(result.err, "");
  const std::string tail = "перекрытия/покрытия:\n0.7^C\n";
  EXPECT_EQ(result.out.substr(result.out.size() - tail.size()), tail);
  EXPECT_EQ(listing_lines(dir.read("slab1.dat")).size(), 19u);
}

// A file-size limit below the listing's size fails a write as a full disk
// does: run-time error 101, not the end of the process by the signal, and the
// listing holds what the system took of it.
TEST(SlabFireRun, FileSizeLimitIsTheDiskFullStop) {
  const long long kLimit = 320;  // within the eleventh line of the heading
  TempDir dir;
  testing_support::RunOptions options;
  options.limits.file_size = kLimit;
  const RunResult result =
      testing_support::run_program(PROGRAM_PATH, typed(worked_example()), dir, options);
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.exit_code, 101);
  EXPECT_TRUE(is_error_line(result.err, 101)) << result.err;
  std::string met;
  for (const std::string& line : met_listing()) met += line + "\r\n";
  EXPECT_EQ(dir.read("slab1.dat"), met.substr(0, kLimit));
}

// Ctrl-Break that comes together with the end of the input, wherever the
// program waits: the break wins every time. The screen ends with "^C" right
// after the prompt, and the folder keeps exactly the files it had while the
// program waited (at the file name prompt: none).
TEST(SlabFireRun, CtrlBreakWinsOverTheEndOfInputThatCameWithIt) {
  struct Point {
    const char* name;
    int entries_typed;
    const char* prompt;  // the last screen line before the wait
  };
  const Point kPoints[] = {
      {"a text entry", kCountry, "   Введите название страны Вашего подданства\n"},
      {"the file name", kFileName, "     Введите латинское имя файла с результ-ми (8 симв.)\n"},
      {"a number entry", kNormLimit, "            перекрытия/покрытия:\n"},
      {"the final wait", kFinalWait, "Нажмите <ENTER> для выхода в NORTON\n"},
  };
  const std::string worked_screen = read_fixture("worked_example_screen.txt");
  for (const Point& point : kPoints) {
    SCOPED_TRACE(point.name);
    const std::size_t prompt_at = worked_screen.find(point.prompt);
    ASSERT_NE(prompt_at, std::string::npos);
    const std::string shown = worked_screen.substr(0, prompt_at + std::strlen(point.prompt));
    std::vector<std::string> input = worked_example();
    input.resize(static_cast<std::size_t>(point.entries_typed));
    for (int attempt = 0; attempt < 10; ++attempt) {
      TempDir dir;
      FedSession session(PROGRAM_PATH, dir);
      session.send(typed(input));
      ASSERT_TRUE(session.wait_for(point.prompt)) << session.out();
      const auto files = dir.contents();
      session.interrupt_and_end_input();
      const RunResult result = session.wait_exit();
      EXPECT_EQ(result.exit_code, 255);
      EXPECT_EQ(result.out, shown + "^C\n");
      EXPECT_EQ(result.err, "");
      EXPECT_EQ(dir.contents(), files);
      if (HasFailure()) return;  // one failing run tells enough
    }
  }
}


// Out of memory at any point is a clean stop: the out-of-memory line and its
// exit code, never an abort.
TEST(SlabFireRun, OutOfMemoryIsACleanStop) {
  if (!testing_support::memory_caps_apply()) GTEST_SKIP() << "caps on memory do not apply here";
  const testing_support::MemoryScan scan =
      testing_support::scan_memory_caps(PROGRAM_PATH, typed(worked_example()), "SLABFIRE: out of memory");
  EXPECT_EQ(scan.faults, std::vector<std::string>{});
  EXPECT_GT(scan.out_of_memory_stops, 0);
  EXPECT_GT(scan.normal_ends, 0);
}
}  // namespace
