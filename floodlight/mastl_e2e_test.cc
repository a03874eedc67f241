// MASTL run end to end: the real binary with scripted answers in a fresh
// folder; the screen, the error line and the listing bytes are compared.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cp866.h"
#include "program_runner.h"

namespace mastl {
namespace {

namespace fs = std::filesystem;
using testing_support::RunResult;
using testing_support::TempDir;

const fs::perms kReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;

const std::string kProgram = PROGRAM_PATH;

// "·" marks a blank, as in the examples of the listing.
std::string blanks(std::string text) {
  for (std::size_t at; (at = text.find("·")) != std::string::npos;) text.replace(at, 2, 1, ' ');
  return text;
}

// The listing's lines in UTF-8 (a last line without CR LF is marked).
std::vector<std::string> listing_lines(const std::string& cp866) {
  std::vector<std::string> lines = testing_support::listing_lines(cp866);
  for (std::string& line : lines) line = textio::cp866_to_utf8(line);
  return lines;
}

// The 16 significant digits of a single's held value, from an exact
// conversion of its own.
std::string held_digits(float value) {
  char buffer[64];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(double{value}),
                                 std::chars_format::scientific, 15)
                       .ptr;
  std::string digits;
  for (const char* p = buffer; p != end && *p != 'e'; ++p) {
    if (*p != '.') digits += *p;
  }
  return digits;
}

// A number item of the listing: a blank, digits with a point, a blank. Gives
// its value after checking that its digits are a single's held digits.
double listed_number(const std::string& item) {
  EXPECT_GE(item.size(), 3u);
  EXPECT_EQ(item.front(), ' ') << item;
  EXPECT_EQ(item.back(), ' ') << item;
  const double value = std::stod(item.substr(1, item.size() - 2));
  std::string digits = held_digits(static_cast<float>(value));
  digits.erase(digits.find_last_not_of('0') + 1);
  std::string shown;
  for (char c : item) {
    if (c >= '0' && c <= '9') shown += c;
  }
  shown.erase(0, shown.find_first_not_of('0'));
  EXPECT_EQ(shown, digits) << item;
  return value;
}

// Splits "label" + number + zone blanks + "label" + number at the zone.
struct ZonedPair {
  double first;
  double second;
  std::size_t first_length;
  std::size_t gap;
  std::size_t second_length;
};
ZonedPair zoned_pair(const std::string& line, const std::string& label1,
                     const std::string& label2) {
  ZonedPair pair{};
  EXPECT_EQ(line.rfind(label1, 0), 0u) << line;
  const std::size_t at2 = line.find(label2);
  EXPECT_NE(at2, std::string::npos) << line;
  std::size_t end1 = line.find(' ', label1.size() + 1);
  pair.first_length = end1 + 1 - label1.size();
  pair.first = listed_number(line.substr(label1.size(), pair.first_length));
  pair.gap = at2 - (end1 + 1);
  EXPECT_EQ(line.substr(end1 + 1, pair.gap), std::string(pair.gap, ' ')) << line;
  const std::string second = line.substr(at2 + label2.size());
  pair.second_length = second.size();
  pair.second = listed_number(second);
  return pair;
}

const std::vector<std::string> kHeading = {
    "_____________ Раздел Охрана труда________________________",
    "Расчет прожекторного освещения __________________________",
    std::string(57, '_'),
    "ФИО___________________ ГС-V___",
    "____ марта  1992 года",
    "Консультант: доцент Тулимов",
};

TEST(MastlRun, WorkedExampleListing) {
  TempDir dir;
  dir.write("MASTL2.DOC", std::string(10000, 'x'));  // an earlier, longer listing
  const RunResult run = testing_support::run_program(kProgram, "2\n100 200\n20\n", dir);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.err, "");
  const std::vector<std::string> lines = listing_lines(dir.read("MASTL2.DOC"));
  ASSERT_EQ(lines.size(), 41u);

  for (std::size_t i = 0; i < kHeading.size(); ++i) EXPECT_EQ(lines[i], kHeading[i]) << i + 1;
  EXPECT_EQ(textio::cp(lines[0]).size(), 57u);
  EXPECT_EQ(textio::cp(lines[1]).size(), 57u);
  const std::vector<std::pair<int, std::string>> kQuoted = {
      {7, "Нормативнвя·освещенность·площадки:········EN=·2·"},
      {8, "Ширина·A=·100···············Длина·B=·200·"},
      {9, "I=·1··········Мощность,·Вт,·DRW(i)=·1000·"},
      {10, "I=·2··········Мощность,·Вт,·DRW(i)=·700·"},
      {11, "I=·3··········Мощность,·Вт,·DRW(i)=·400·"},
      {12, "I=·4··········Мощность,·Вт,·DRW(i)=·250·"},
      {13, "I=·5··········Мощность,·Вт,·DRW(i)=·125·"},
      {14, "I=·1··········Световой·поток,·люмен,·DRL(I)=·50000·"},
      {15, "I=·2··········Световой·поток,·люмен,·DRL(I)=·38000·"},
      {16, "I=·3··········Световой·поток,·люмен,·DRL(I)=·23000·"},
      {17, "I=·4··········Световой·поток,·люмен,·DRL(I)=·13000·"},
      {18, "I=·5··········Световой·поток,·люмен,·DRL(I)=·5400·"},
      {19, "Высота·подвески·H=·20·"},
      {20, "Расстояние·до·мачты·R=·25·"},
      {21, "Угол·наклона·к·горизонту·TR·24·"},
      {22, "Расстояние до контрольных точек A(R1,R2),B(R3,R4):"},
      {23, "R1=·103·······R2=·127·······R3=·129·······R4=·125·"},
      {24, "Частные углы веера прожекторов источника S1(CS1,CS2)"},
      {25, "S2(CS3,CS4)"},
      {28, "Суммарная приведенная освещенность ERA,ERB в конт-"},
      {29, "           рольных точках A,B"},
      {31, "Угол расскрытия веера прожекторов в направлении   "},
      {32, "     контрольных точек A и B"},
      {33, "URA=·19·······URB=·19·"},
      {34, "Мощность·ртутной·лампы·DRW(I)=·700·"},
      {35, "Световой·поток·ртутной·лампы·DRL(I)=·38000·"},
      {36, "Число прожекторов на отдельных мачтах:"},
      {37, "N1=·8·········N2=N3=·5·"},
      {38, "Общее·число·прожекторов·на·всех·трех·мачтах·NS=·18·"},
      {40, "ВИКОР,Кафедра охраны труда"},
      {41, "Алгоритм,программа: доцент Тулимов"},
  };
  for (const auto& [number, text] : kQuoted) EXPECT_EQ(lines[number - 1], blanks(text)) << number;

  // The fan angles: 16 significant digits, 19 characters each, 5 blanks apart.
  const ZonedPair s1 = zoned_pair(lines[25], "CS1=", "CS2=");
  EXPECT_NEAR(s1.first, 47.9, 0.05);
  EXPECT_NEAR(s1.second, 56.1, 0.05);
  EXPECT_EQ(s1.first_length, 19u);
  EXPECT_EQ(s1.gap, 5u);
  EXPECT_EQ(s1.second_length, 19u);
  const ZonedPair s2 = zoned_pair(lines[26], "CS3=", "CS4=");
  EXPECT_NEAR(s2.first, 37.2, 0.05);
  EXPECT_NEAR(s2.second, 44.6, 0.05);
  EXPECT_EQ(s2.first_length, 19u);
  EXPECT_EQ(s2.gap, 5u);
  // The reduced illuminances: ERA's 16th digit is a 0 and is dropped.
  const ZonedPair er = zoned_pair(lines[29], "ERA=", "ERB=");
  EXPECT_NEAR(er.first, 60.9, 0.05);
  EXPECT_NEAR(er.second, 58.7, 0.05);
  EXPECT_EQ(er.first_length, 18u);
  EXPECT_EQ(er.gap, 6u);
  // Steep floodlights: 900 and the exponent -0.6, from the listed distances.
  EXPECT_NEAR(er.first, 900 * (std::exp(-0.6 * 103 / 20) + std::exp(-0.6 * 127 / 20)), 1e-4);
  EXPECT_NEAR(er.second, 900 * (2 * std::exp(-0.6 * 129 / 20) + std::exp(-0.6 * 125 / 20)), 1e-4);
  // The specific power: the single nearest to 0.63, a little below it.
  EXPECT_EQ(lines[38],
            "Установленная удельная мощность освешения в Вт/м2 WE= ." + held_digits(0.63f) + " ");
  EXPECT_LT(0.63f, 0.63);
}

TEST(MastlRun, WorkedExampleScreen) {
  TempDir dir;
  const RunResult run = testing_support::run_program(kProgram, "2\n100 200\n20\n", dir);
  const float maxH = static_cast<float>(200.0 / 6);
  const std::string expected =
      "  Расчет прожекторного освещения территории площадки     \n"
      "          Входные параметры:                             \n"
      "Нормативная освещенность площадки (рабочей зоны) EN, лк? 2\n"
      "Ширина A, длина B освещаемой площадки, м? 100 200\n"
      "drw(i)= 1000 \n"
      "drw(i)= 700 \n"
      "drw(i)= 400 \n"
      "drw(i)= 250 \n"
      "drw(i)= 125 \n"
      "drl(i)= 50000 \n"
      "drl(i)= 38000 \n"
      "drl(i)= 23000 \n"
      "drl(i)= 13000 \n"
      "drl(i)= 5400 \n"
      "minH= 20      maxH= 33." +
      held_digits(maxH).substr(2) +
      " \n"
      "Высота подвески H=? 20\n"
      "Общее число прожекторов ns= 18 \n"
      "      Работа программы закончилась успешно !         \n"
      "Результаты работы программы смотри в файле MASTL2.DOC\n";
  EXPECT_EQ(run.out, expected);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(held_digits(maxH).size(), 16u);
}

TEST(MastlRun, AnswersOnOneLineEndedByCrLfOrTheEndOfInput) {
  struct Case {
    const char* typed;
    const char* echoed;  // the question lines as the screen shows them
  };
  const Case kCases[] = {
      {"&H2\r\n100,200\r\n20", "? &H2\n"},
      {"2.0\r100 , 200\r2D1", "? 2.0\n"},
  };
  for (const Case& c : kCases) {
    TempDir dir;
    const RunResult run = testing_support::run_program(kProgram, c.typed, dir);
    EXPECT_NE(run.out.find(c.echoed), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Общее число прожекторов ns= 18 \n"), std::string::npos) << c.typed;
    EXPECT_EQ(listing_lines(dir.read("MASTL2.DOC")).size(), 41u) << c.typed;
  }
}

// A stopped run: the screen line of the stop (when there is one), the error
// line on standard error, exit code 0 and the listing as far as it got.
struct Stop {
  const char* name;
  const char* typed;
  int code;
  std::size_t listing_lines;
  const char* screen_line;  // shown before the error line, or empty
};

TEST(MastlRun, ErrorStops) {
  const Stop kStops[] = {
      {"B zero: fan angle", "2\n100 0\n20\n", 11, 23, ""},
      {"EN zero: lamp search", "0\n100 200\n20\n", 11, 30, ""},
      {"URA and URB zero: floodlight counts", "1000\n100 200\n20\n", 11, 35, ""},
      {"A zero: specific power", "50\n0 200\n20\n", 11, 38, "Общее число прожекторов ns="},
      {"H zero: no tilt lights the site", "2\n100 200\n0\n", 5, 19,
       "Площадку шириной A нельзя осветить с высоты подвески H - увеличьте H"},
      {"H negative", "2\n100 200\n-5\n", 5, 19,
       "Площадку шириной A нельзя осветить с высоты подвески H - увеличьте H"},
      {"A above 113 H", "2\n3000 200\n20\n", 5, 19,
       "Площадку шириной A нельзя осветить с высоты подвески H - увеличьте H"},
      {"no lamp below 20 degrees", "2\n10 200\n20\n", 9, 30,
       "В таблице нет лампы с углом раскрытия меньше 20"},
      {"no lamp for URB alone", "0.01\n900 200\n20\n", 9, 30,
       "В таблице нет лампы с углом раскрытия меньше 20"},
      {"typed value beyond the single range", "1E39\n", 6, 6, ""},
      // Every answer 0: a site of width 0 is lit at the first tilt, and the
      // first fan angle divides by 2 R + A = 0.
      {"no answers at all", "", 11, 23, "Высота подвески H=? "},
  };
  for (const Stop& stop : kStops) {
    TempDir dir;
    const RunResult run = testing_support::run_program(kProgram, stop.typed, dir);
    EXPECT_EQ(run.exit_code, 0) << stop.name;
    const std::string prefix = "Error " + std::to_string(stop.code) + "  at pgm-ctr: ";
    EXPECT_EQ(run.err.rfind(prefix, 0), 0u) << stop.name << ": " << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << stop.name;
    EXPECT_GE(run.err.size(), prefix.size() + 3) << stop.name;
    EXPECT_EQ(run.err.substr(run.err.size() - 2), " \n") << stop.name;
    EXPECT_EQ(listing_lines(dir.read("MASTL2.DOC")).size(), stop.listing_lines) << stop.name;
    EXPECT_EQ(run.out.find("Работа программы закончилась успешно"), std::string::npos) << stop.name;
    // The screen ends its lines before the error line.
    ASSERT_FALSE(run.out.empty()) << stop.name;
    EXPECT_EQ(run.out.back(), '\n') << stop.name;
    if (*stop.screen_line != '\0') {
      const std::size_t last_line = run.out.rfind('\n', run.out.size() - 2);
      EXPECT_EQ(run.out.substr(last_line + 1, std::string(stop.screen_line).size()),
                stop.screen_line)
          << stop.name;
    }
  }
}

TEST(MastlRun, ClosedScreenStreamsNeverReachTheListing) {
  // Started with standard output and standard error closed, the listing must
  // not take their place: it holds its own 41 lines and nothing else.
  TempDir dir;
  dir.write("answers", "2\n100 200\n20\n");
  const std::string command =
      "cd '" + dir.path() + "' && " + testing_support::shell_words(kProgram) + " <answers >&- 2>&-";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::vector<std::string> lines = listing_lines(dir.read("MASTL2.DOC"));
  ASSERT_EQ(lines.size(), 41u);
  EXPECT_EQ(lines[0], kHeading[0]);
  EXPECT_EQ(lines[6], blanks("Нормативнвя·освещенность·площадки:········EN=·2·"));
  EXPECT_EQ(lines[40], "Алгоритм,программа: доцент Тулимов");

  // An error stop writes its line to standard error: closed, it is lost, and
  // the listing still ends after line 23.
  TempDir stop;
  stop.write("answers", "2\n100 0\n20\n");
  const std::string stopped = "cd '" + stop.path() + "' && " +
                              testing_support::shell_words(kProgram) + " <answers >/dev/null 2>&-";
  ASSERT_EQ(std::system(stopped.c_str()), 0);
  const std::vector<std::string> stop_lines = listing_lines(stop.read("MASTL2.DOC"));
  ASSERT_EQ(stop_lines.size(), 23u);
  EXPECT_EQ(stop_lines[22].rfind("R1=", 0), 0u) << stop_lines[22];
}

TEST(MastlRun, ErrorLinePositionsTellStopsApart) {
  TempDir a, b;
  const RunResult fan = testing_support::run_program(kProgram, "2\n100 0\n20\n", a);
  const RunResult lamp = testing_support::run_program(kProgram, "0\n100 200\n20\n", b);
  EXPECT_NE(fan.err, lamp.err);
}

TEST(MastlRun, ListingFailures) {
  {
    // The listing's name is taken by a folder: access denied.
    TempDir dir;
    ASSERT_TRUE(fs::create_directory(dir.file("MASTL2.DOC")));
    const RunResult run = testing_support::run_program(kProgram, "2\n100 200\n20\n", dir);
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.err.rfind("Error 75  at pgm-ctr: ", 0), 0u) << run.err;
    EXPECT_EQ(run.out, "");
  }
  {
    // A read-only listing.
    TempDir dir;
    dir.write("MASTL2.DOC", "kept");
    fs::permissions(dir.file("MASTL2.DOC"), kReadOnly);
    const RunResult run = testing_support::run_program(kProgram, "2\n100 200\n20\n", dir);
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.err.rfind("Error 75  at pgm-ctr: ", 0), 0u) << run.err;
    EXPECT_EQ(dir.read("MASTL2.DOC"), "kept");
  }
  {
    // A full disk at the first heading line.
    TempDir dir;
    fs::create_symlink("/dev/full", dir.file("MASTL2.DOC"));
    const RunResult run = testing_support::run_program(kProgram, "2\n100 200\n20\n", dir);
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.err.rfind("Error 61  at pgm-ctr: ", 0), 0u) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

TEST(MastlRun, FileSizeLimitIsTheDiskFullStop) {
  {
    // A file-size limit inside the heading is a full disk too, not the end of
    // the process by the signal; the listing holds what the system took.
    const long long kLimit = 200;
    TempDir dir;
    testing_support::RunOptions options;
    options.limits.file_size = kLimit;
    const RunResult run = testing_support::run_program(kProgram, "2\n100 200\n20\n", dir, options);
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.err.rfind("Error 61  at pgm-ctr: ", 0), 0u) << run.err;
    std::string heading;
    for (const std::string& line : kHeading) heading += textio::cp(line) + "\r\n";
    ASSERT_GT(heading.size(), static_cast<std::size_t>(kLimit));
    EXPECT_EQ(dir.read("MASTL2.DOC"), heading.substr(0, kLimit));
  }
}

// Each case takes a branch of the calculation; `expected` are listing lines
// (number, text) that show it.
struct Branch {
  const char* name;
  const char* typed;
  std::vector<std::pair<int, std::string>> expected;
};

TEST(MastlRun, CalculationBranches) {
  const Branch kBranches[] = {
      // A wide site: the search runs down to 16 degrees, still a steep tilt.
      {"TR 16", "2\n900 200\n20\n", {{21, "Угол·наклона·к·горизонту·TR·16·"}}},
      // A narrow site is lit at the first tilt, 54.5, listed as 55.
      {"first tilt",
       "20\n10 20\n20\n",
       {{20, "Расстояние·до·мачты·R=·7·"}, {21, "Угол·наклона·к·горизонту·TR·55·"}}},
      // URA is 20 for lamp 1 (19.999...), so its search takes lamp 2 (15);
      // URB is 19 at lamp 1, and the listing keeps lamp 1.
      {"URA 20 moves to lamp 2; the searches stop at different lamps",
       "2.537\n100 200\n20\n",
       {{33, "URA=·15·······URB=·19·"},
        {34, "Мощность·ртутной·лампы·DRW(I)=·1000·"},
        {35, "Световой·поток·ртутной·лампы·DRL(I)=·50000·"},
        {37, "N1=·10········N2=N3=·5·"},
        {38, "Общее·число·прожекторов·на·всех·трех·мачтах·NS=·20·"},
        {39, "Установленная·удельная·мощность·освешения·в·Вт/м2·WE=·1·"}}},
  };
  for (const Branch& branch : kBranches) {
    TempDir dir;
    const RunResult run = testing_support::run_program(kProgram, branch.typed, dir);
    EXPECT_EQ(run.err, "") << branch.name;
    const std::vector<std::string> lines = listing_lines(dir.read("MASTL2.DOC"));
    ASSERT_EQ(lines.size(), 41u) << branch.name;
    for (const auto& [number, text] : branch.expected) {
      EXPECT_EQ(lines[number - 1], blanks(text)) << branch.name << ", line " << number;
    }
  }
}

TEST(MastlRun, TiltOf16UsesTheSteepAttenuation) {
  TempDir dir;
  testing_support::run_program(kProgram, "2\n900 200\n20\n", dir);
  const std::vector<std::string> lines = listing_lines(dir.read("MASTL2.DOC"));
  ASSERT_EQ(lines.size(), 41u);
  ASSERT_EQ(lines[22], blanks("R1=·105·······R2=·933·······R3=·131·······R4=·933·"));
  const ZonedPair er = zoned_pair(lines[29], "ERA=", "ERB=");
  EXPECT_NEAR(er.first, 900 * (std::exp(-0.6 * 105 / 20) + std::exp(-0.6 * 933 / 20)), 1e-4);
  EXPECT_NEAR(er.second, 900 * (2 * std::exp(-0.6 * 131 / 20) + std::exp(-0.6 * 933 / 20)), 1e-4);
}

TEST(MastlRun, AnsweringOnlyTheWidthGivesBZero) {
  // Answering only the width leaves B at 0: the run stops at the fan angles.
  TempDir dir;
  const RunResult run = testing_support::run_program(kProgram, "2\n100\n20\n", dir);
  const std::vector<std::string> lines = listing_lines(dir.read("MASTL2.DOC"));
  ASSERT_EQ(lines.size(), 23u);
  EXPECT_EQ(lines[7], blanks("Ширина·A=·100···············Длина·B=·0·"));
  EXPECT_EQ(run.err.rfind("Error 11  at pgm-ctr: ", 0), 0u);
}


// Out of memory at any point is a clean stop: the out-of-memory line and its
// exit code, never an abort.
TEST(MastlRun, OutOfMemoryIsACleanStop) {
  if (!testing_support::memory_caps_apply()) GTEST_SKIP() << "caps on memory do not apply here";
  const testing_support::MemoryScan scan =
      testing_support::scan_memory_caps(kProgram, "2\n100 200\n20\n", "MASTL: out of memory");
  EXPECT_EQ(scan.faults, std::vector<std::string>{});
  EXPECT_GT(scan.out_of_memory_stops, 0);
  EXPECT_GT(scan.normal_ends, 0);
}
}  // namespace
}  // namespace mastl
