// CRAWLGND run as a user runs it: scripted answers, then the screen, the exit
// code and the bytes of the results listing.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "cp866.h"
#include "crawlgnd_listing.h"
#include "program_runner.h"

namespace {

namespace fs = std::filesystem;
using crawlgnd::listing_of;
using testing_support::is_error_line;
using testing_support::run_program;
using testing_support::TempDir;

const fs::perms kReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;

const std::string kProgram = PROGRAM_PATH;

// The end goes after every line, the last one included, so joined screens can be put one after
// another without a separator. Screens use a bare line feed and listings use CR LF.
std::string joined(const std::vector<std::string>& lines, const char* end) {
  std::string text;
  for (const auto& line : lines) text += line + end;
  return text;
}

// The listing of the worked example that holds, line by line, in UTF-8.
const std::vector<std::string> kHoldingListing = {
    "",
    "",
    "               Раздел   ОХРАНА ТРУДА",
    "",
    "        Оценка несущей способности грунтового основания",
    "          под нагруженной гусеницей при работе крана",
    "",
    "       ФИО  Иванов  Иван  (Россия)    Группа V-12",
    "",
    "               Консультант: доцент Тулимов",
    "",
    "                    Дата 15    мая   1992 г.",
    "",
    "                  Принимаем гусеничный кран РДК-25",
    "                  с весовыми характеристиками :",
    "",
    "               Вес крана с противовесом qk= 4.0E+00",
    "               Вес полеезного груза gm= 1.00",
    "               Вес грузовахвате gu= 0.50",
    "",
    "            Сила полного давления крана на основание:",
    "",
    "                  sigma_g= 5.5E+00",
    "",
    "          Вдоль гусеницы: el= 0.50",
    "          Поперек гусеницы: eb= 0.25",
    "",
    "     Длина опорной части гусеницы:lg= 3.00",
    "     Ширина опорной части гусеницы:bg= 1.50",
    "",
    "     Приведенная длина: l1= 2.00",
    "     Приведенная ширина: b1= 1.00",
    "",
    "     Параметр  eta= 2.00",
    "",
    "     Коэффициент формы опорной поверхности:",
    "            eg= 0.88 ec= 1.15",
    "",
    "        Удельный вес грунта g1=   2.00",
    "        Удельное сцепление грунта c1=       1.00",
    "        Угол внутреннего трения f1= 2.0E+01",
    "",
    "   Коэффициент   ng= 1.00",
    "   Коэффициент   nc= 1.00",
    "",
    "        Сила предельного сопротивления основания,",
    "             слагаемого из связного грунта:",
    "               nu=   5.80",
    "",
    "          Проверка усовия прочности основания",
    "       под действием сил давления работающего крана",
    "",
    "   Сила дав-я= 5.5000000000E+00< Силы сопрот-я= 5.8000000000E+00",
    "",
    "   Грунтовое основание выдержит опорное давление",
    "          самоходного монтажного крана !",
    "",
    "   Работа крана на данном грунтовом основании возможна -",
    "            выпора грунта не ожидается !!!",
    "",
    "                   *",
    "   ВИКОР.",
    "            кафедра Охраны труда. Москва - 1992",
};

const std::vector<std::string> kFailingVerdict = {
    "   sigma_g=   6.50 > nu=   5.80",
    "",
    "   Основание не выдержит давления нагруж-й опоры крана !",
    "        Возможно аварийное опрокидывание крана",
    "      при внезапном выпоре грунта под его опорой !!!",
    "   Приведите обоснованное техническое решение по усилению",
    "          грунтового основания в месте работы крана.",
    "",
};

// Everything shown up to the file name prompt. The typed answers are not echoed, so prompts follow
// each other directly, and the names appear only in the greeting.
const std::vector<std::string> kOpeningScreen = {
    "     Введите : Фамилию <Enter> ,Имя (русск.) <Enter>",
    "     Введите название страны Вашего подданства",
    "     Введите через пробел число и месяц года ",
    "     Введите номер своей группы",
    "",
    "          Здравствуйте   Иван  Иванов  !!!",
    "",
    "               Вас приветствует коллега из рода IBM_XT.",
    "               Всегда к Вашим услугам !",
    "",
    "        Вы приступаете к работе с программой CRAWLGND",
    "           кафедры охраны труда ВИКОР",
    "              по оценке несущей способности грунта",
    "        по СНиП 2.02.01-83 под нагруженной опорой крана.",
    "",
    "        Приготовьте исходные данные по расчетным значениям",
    "           g1,c1,f1 физико-механ. характеристик грунта,",
    "        весовым характеристикам крана, груза, грузозахвата,",
    "            по габаритам опорной части гусеницы крана,",
    "        по оценочному зн-ю эксцентриситета приложения сил",
    "        давления крана относительно продольной и поперечной",
    "                    осей нагруженной гусеницы.",
    "",
    "                    Будьте внимательны !!!",
    "",
    "                 Ж е л а ю    У с п е х а   ! ! !",
    "",
    "",
    "     Введите латинское имя файла с результ-ми (8 симв.)",
};

// The screen between the file name and the verdict. It stops at nu because the failing case puts
// its comparison line right after it, while the holding case goes straight on to the closing
// screen.
const std::vector<std::string> kDialogueScreen = {
    "",
    "     Введите s4 - тип строительного крана:",
    "     Введите через пробел расчетные зн-я qk,gm,gu -",
    "     веса крана с противовесом, груза и грузозахвата:",
    "      Введите чеерез пробел расч-е значения el,eb -",
    "   эксцентриситета приложения сил давления крана на",
    "   основание относит-но продольной и поперечной осей:",
    "     Введите длину lg и ширину bg опорной поверхности",
    "            нагруженной гусеницы:",
    "   Введите через пробел расчетные зн-я удельного",
    "   веса g1, сцепления c1 и угла внутреннего трения f1 грунта",
    "   Коэффициенты ng,nc по данным табл.7 СНиП 2-02-01-83",
    "---------------------------------------------------------------",
    "| f1| 0  |  5 |  10 |  15 |  20 |  25 |  30 |  35 |  40 |  45 |",
    "| ng| 0  |0.20| 0.60| 1.35| 2.88| 5.87|12.39|27.50|66.01|177.6|",
    "| nc|5.14|6.49| 8.34|10.98|14.84|20.72|30.14|46.12|75.31|133.9|",
    "---------------------------------------------------------------",
    "    Введите через пробелы коэффициенты ng,nc,",
    "   интерполируя данные табл.7 СНиП 2-02-01-83",
    "          Полученное предельное зн-е силы :",
    "               nu=   5.80",
};

// The file is shown with its drive prefix and extension, although only crane1 was typed. The last
// line ends in a blank that belongs to the text and must stay.
const std::vector<std::string> kClosingScreen = {
    "       Работа программы CRAWLGND закончилась успешно !",
    "     Результаты работы программы смотри в файле:e:\\crane1.dat",
    "               ВИКОР. Кафедра охраны труда. Москва-1992 г.",
    "Нажмите <ENTER> для выхода в NORTON. ",
};

// One answer to a line: surname, given name, country, day with month, group and file name. The
// group is typed as 12 and listed as V-12, as the listing text supplies the V- itself.
const std::string kIdentification = "Иванов\nИван\nРоссия\n15 мая\n12\ncrane1\n";

// Only qk varies, which is enough to turn the verdict: the other weights add 1.5 and nu stays 5.8,
// so 4 gives 5.5 and holds, while 5 gives 6.5 and fails. After the weights come el and eb, lg and
// bg, then g1, c1 and f1, then ng and nc. The empty line at the end is the final Enter, and some
// tests below cut it off to leave the program waiting there.
std::string answers(const std::string& qk) {
  return kIdentification + "РДК-25\n" + qk + " 1 0.5\n0.5 0.25\n3 1.5\n2 1 20\n1 1\n\n";
}

// Compares the screen and the listing whole, so a changed blank or a lost line anywhere in the run
// shows up here. The other tests can then look only at the lines they are about.
TEST(Crane, WorkedExampleHolds) {
  TempDir dir;
  const auto result = run_program(kProgram, answers("4"), dir);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, joined(kOpeningScreen, "\n") + joined(kDialogueScreen, "\n") +
                            joined(kClosingScreen, "\n"));
  EXPECT_EQ(listing_of(dir), kHoldingListing);
  // CP866 bytes, CR LF after every line, no end-of-file mark.
  const std::string bytes = dir.read("crane1.dat");
  EXPECT_EQ(bytes, textio::utf8_to_cp866(joined(kHoldingListing, "\r\n")));
}

TEST(Crane, WorkedExampleFailsWithTheHeavierCrane) {
  TempDir dir;
  const auto result = run_program(kProgram, answers("5"), dir);
  EXPECT_EQ(result.exit_code, 0);
  // Only the failing verdict is also written to the screen. The second number stands after two
  // blanks, one from the text and one from the 17 wide number form.
  const std::string comparison =
      "Сила давления= 6.5000000000E+00> Силы сопротивления=  5.8000000000E+00\n";
  EXPECT_EQ(result.out, joined(kOpeningScreen, "\n") + joined(kDialogueScreen, "\n") + comparison +
                            joined(kClosingScreen, "\n"));
  // The first 52 lines match the holding listing except for the two that depend on qk: its own
  // line and sigma_g = 5 + 1 + 0.5 = 6.5.
  std::vector<std::string> expected(kHoldingListing.begin(), kHoldingListing.begin() + 52);
  expected[16] = "               Вес крана с противовесом qk= 5.0E+00";
  expected[22] = "                  sigma_g= 6.5E+00";
  expected.insert(expected.end(), kFailingVerdict.begin(), kFailingVerdict.end());
  expected.insert(expected.end(), kHoldingListing.end() - 2, kHoldingListing.end());
  EXPECT_EQ(listing_of(dir), expected);
  // The count is 52 shared lines, 8 of the verdict and 2 closing ones, one fewer than the 63 of a
  // holding listing. Other tests use 62 and 63 to tell which verdict was reached.
  EXPECT_EQ(expected.size(), 62u);
}

TEST(Crane, EqualForcesHold) {
  // l1 = b1 = 1, eta = 1, eg = 0.75: nu = 0.75 * 4 = 3 = sigma_g.
  TempDir dir;
  // Zero eccentricities leave l1 and b1 at the typed 1 and 1, and zeros for c1 and nc remove the
  // cohesion term. All the values on the way are exact in binary, so the two forces are truly
  // equal and the test pins the strict comparison.
  const auto result =
      run_program(kProgram, kIdentification + "K\n1 1 1\n0 0\n1 1\n4 0 0\n1 0\n\n", dir);
  EXPECT_EQ(result.exit_code, 0);
  const auto lines = listing_of(dir);
  ASSERT_EQ(lines.size(), 63u);
  EXPECT_EQ(lines[52], "   Сила дав-я= 3.0000000000E+00< Силы сопрот-я= 3.0000000000E+00");
  // This text is on the screen only when the base fails, so its absence confirms the holding
  // branch from the other side.
  EXPECT_EQ(result.out.find("Сила давления="), std::string::npos);
}

// A number may stand on any later line, as line ends and empty lines between the numbers of one
// prompt are skipped. What follows the last number on its line is dropped: 99 after the weights, 7
// after eb and 8 after bg. Were it kept, it would be taken as the first number of the next prompt
// and shift all the later ones.
TEST(Crane, NumbersOnOneLineOrManyAndExtrasIgnored) {
  TempDir one_line, many_lines;
  run_program(kProgram, kIdentification + "K\n250 50 2.5 99\n0 0\n3 1.5\n2 1 20\n1 1\n\n",
              one_line);
  run_program(kProgram,
              kIdentification + "K\n\n250\n  50\n2.5\n0\n\n0 7\n3 1.5 8\n2\n1\n20\n1\n1\n\n",
              many_lines);
  const auto lines = listing_of(one_line);
  // The weights add up to 302.5, far above nu, so this is the failing listing with 62 lines.
  ASSERT_EQ(lines.size(), 62u);
  EXPECT_EQ(lines[16], "               Вес крана с противовесом qk= 2.5E+02");
  EXPECT_EQ(lines[17], "               Вес полеезного груза gm=50.00");
  EXPECT_EQ(lines[18], "               Вес грузовахвате gu= 2.50");
  EXPECT_EQ(listing_of(many_lines), lines);
}

// A field width is a minimum. In width 5, 250.00 takes six characters and pushes the line out,
// -0.50 fills the field exactly and loses the leading blank, and in width 7 -2.00 still has two
// blanks before it.
TEST(Crane, WideValuesGrowTheirFields) {
  TempDir dir;
  run_program(kProgram, kIdentification + "K\n4 250 -0.5\n-0.5 0.25\n3 1.5\n-2 1 20\n1 1\n\n", dir);
  const auto lines = listing_of(dir);
  // Guards the indexes below, the highest of which is 38, so a short listing fails the test
  // instead of being read past its end.
  ASSERT_GT(lines.size(), 40u);
  EXPECT_EQ(lines[17], "               Вес полеезного груза gm=250.00");
  EXPECT_EQ(lines[18], "               Вес грузовахвате gu=-0.50");
  EXPECT_EQ(lines[24], "          Вдоль гусеницы: el=-0.50");
  EXPECT_EQ(lines[38], "        Удельный вес грунта g1=  -2.00");
}

// The heading prints three blanks, the month as typed and three more blanks. The month keeps the
// blanks around it, so one blank after 15 gives four in the listing, and no month at all gives
// six. The cases also cover a day that comes after empty lines, a group with a leading blank, an
// empty group, and days beyond 16 bits: 70000 wraps to 4464 and $FFFF to -1.
TEST(Crane, IdentificationBlockCases) {
  struct Case {
    std::string date_and_group;
    std::string date_line;
    std::string student_line;
  };
  const Case cases[] = {
      {"15 мая\n12\n", "                    Дата 15    мая   1992 г.",
       "       ФИО  Иванов  Иван  (Россия)    Группа V-12"},
      {"15\n12\n", "                    Дата 15      1992 г.",
       "       ФИО  Иванов  Иван  (Россия)    Группа V-12"},
      {"\n\n  15  мая \n гр 3\n", "                    Дата 15     мая    1992 г.",
       "       ФИО  Иванов  Иван  (Россия)    Группа V- гр 3"},
      {"70000\n\n", "                    Дата 4464      1992 г.",
       "       ФИО  Иванов  Иван  (Россия)    Группа V-"},
      {"$FFFF\n12\n", "                    Дата -1      1992 г.",
       "       ФИО  Иванов  Иван  (Россия)    Группа V-12"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    // The input ends after the file name, so every number reads as 0 and the run stops later on
    // the zero b1. The heading is on disk by then, which is all this test needs, so the exit code
    // is not looked at.
    run_program(kProgram, "Иванов\nИван\nРоссия\n" + c.date_and_group + "crane1\n", dir);
    const auto lines = listing_of(dir);
    ASSERT_GE(lines.size(), 13u) << c.date_and_group;
    EXPECT_EQ(lines[11], c.date_line) << c.date_and_group;
    EXPECT_EQ(lines[7], c.student_line) << c.date_and_group;
  }
}

// Names are taken as whole lines and are not trimmed. In the greeting the empty given name leaves
// its separators standing: three blanks, then two, then the two typed before the surname make
// seven. In the listing the empty country leaves a bare pair of brackets.
TEST(Crane, TextsKeepTheirBlanksAndEmptyTextsStayEmpty) {
  TempDir dir;
  const auto result = run_program(kProgram, "  Петров \n\n\n1\n\ncrane1\n", dir);
  EXPECT_NE(result.out.find("          Здравствуйте       Петров   !!!\n"), std::string::npos);
  EXPECT_EQ(listing_of(dir)[7], "       ФИО    Петров     ()    Группа V-");
}

// One input that ends in a run-time error. The exit code is also the number expected in the error
// line, and the text in what only names the case in a failure message.
struct StopCase {
  const char* what;
  std::string input;
  int exit_code;
  std::size_t listing_lines;  // 0: no listing at all
};

// The line counts show which step was reached. A bad number leaves out its whole group, so an
// error in qk leaves the 14 lines up to the crane type, while an overflow in the sum of the
// weights comes after they are listed and leaves 20. With bg = 1.5 and eb = 0.75, b1 is 0 and the
// division for eta stops after 33 lines. With lg = 3 and el = 1.5, l1 is 0, eta = 0 is still
// listed, and the next division stops after 35.
TEST(Crane, RunTimeErrorsStopWithTheLinesBefore) {
  const std::string id = kIdentification;
  const StopCase cases[] = {
      {"month against the day", "Иванов\nИван\nРоссия\n15мая\n12\ncrane1\n", 106, 0},
      {"a letter for the day", "Иванов\nИван\nРоссия\nx\n", 106, 0},
      {"decimal comma in qk", id + "K\n12,5 1 1\n", 106, 14},
      {"letters for el", id + "K\n4 1 0.5\nabc 0\n", 106, 24},
      {"two points in lg", id + "K\n4 1 0.5\n0.5 0.25\n1..2 3\n", 106, 27},
      {"letters for f1", id + "K\n4 1 0.5\n0.5 0.25\n3 1.5\n2 1 x\n", 106, 38},
      {"letters for nc", id + "K\n4 1 0.5\n0.5 0.25\n3 1.5\n2 1 20\n1 1e\n", 106, 42},
      {"bg = 2 eb", id + "K\n4 1 0.5\n0.5 0.75\n3 1.5\n", 200, 33},
      {"l1 = 0", id + "K\n4 1 0.5\n1.5 0.25\n3 1.5\n", 200, 35},
      {"a typed real beyond the range", id + "K\n1.8e38 1 1\n", 205, 14},
      {"a sum beyond the range", id + "K\n1e38 1e38 0\n", 205, 20},
      {"a product beyond the range", id + "K\n4 1 0.5\n0.5 0.25\n3 1.5\n2 1 20\n1e38 1\n", 205, 45},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const auto result = run_program(kProgram, c.input, dir);
    EXPECT_EQ(result.exit_code, c.exit_code) << c.what;
    EXPECT_TRUE(is_error_line(result.err, c.exit_code)) << c.what << ": " << result.err;
    if (c.listing_lines == 0) {
      // The errors in the day come before the file name is asked for, so no file may have been
      // created.
      EXPECT_FALSE(dir.exists("crane1.dat")) << c.what;
    } else {
      const auto lines = listing_of(dir);
      EXPECT_EQ(lines.size(), c.listing_lines) << c.what;
      // Every line written before the stop is whole on disk.
      EXPECT_EQ(dir.read("crane1.dat").substr(dir.read("crane1.dat").size() - 2), "\r\n") << c.what;
    }
    // This is the start of the closing screen, so it must be absent after every error.
    EXPECT_EQ(result.out.find("Работа программы"), std::string::npos) << c.what;
  }
}

// The error line carries the place of the stop besides its number. Two runs on one input must give
// identical lines, so the place may not depend on anything that changes from run to run. The third
// run also ends with error 200, but in the step after, as l1 is 0 there instead of b1, so only the
// place can make its line differ.
TEST(Crane, TheSameErrorAlwaysNamesTheSamePlace) {
  TempDir a, b;
  const std::string input = kIdentification + "K\n4 1 0.5\n0.5 0.75\n3 1.5\n";
  EXPECT_EQ(run_program(kProgram, input, a).err, run_program(kProgram, input, b).err);
  TempDir c;
  EXPECT_NE(run_program(kProgram, kIdentification + "K\n4 1 0.5\n1.5 0.25\n3 1.5\n", c).err,
            run_program(kProgram, input, a).err);
}

// The end of the input is no error in itself: a number reads as 0 and a text as empty. What
// follows then depends on the formulas, and the run must come to an end rather than wait for more.
TEST(Crane, EndOfInputReadsAsZerosAndEmptyTexts) {
  struct Case {
    const char* what;
    std::string input;
    int exit_code;
    std::size_t lines;
  };
  const Case cases[] = {
      // Every later number is 0, so b1 = 0 stops the run at the ratio.
      {"after the names", "Иванов\nИван", 200, 33},
      {"inside the weights", kIdentification + "K\n4 1", 200, 33},
      // With the track known, nu = 0 and the base fails; the final wait ends at once.
      {"after the track", kIdentification + "K\n4 1 0.5\n0.5 0.25\n3 1.5\n", 0, 62},
      {"at the final wait", answers("4").substr(0, answers("4").size() - 1), 0, 63},
      {"Ctrl-Z at the final wait", answers("4").substr(0, answers("4").size() - 1) + "\x1A", 0, 63},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const auto result = run_program(kProgram, c.input, dir, {}, 10);
    EXPECT_EQ(result.exit_code, c.exit_code) << c.what;
    // When the input ends after the names, the file name is empty too, and the listing gets the
    // extension alone as its name.
    const std::string name = dir.exists("crane1.dat") ? "crane1.dat" : ".dat";
    EXPECT_EQ(listing_of(dir, name).size(), c.lines) << c.what;
  }
}

// A failure to create the file and a failure to write to it both stop the run at the file name
// step, each with its own number. The missing folder gives 3, a file or folder that cannot be
// opened for writing gives 5, and the full disk gives 101.
TEST(Crane, ListingThatCannotBeCreated) {
  struct Case {
    const char* what;
    std::string name;
    int exit_code;
  };
  const Case cases[] = {
      {"missing folder", "nodir\\crane1", 3},
      {"read-only file", "readonly", 5},
      {"a folder of that name", "folder", 5},
      {"a full disk", "full", 101},
  };
  for (const auto& c : cases) {
    TempDir dir;
    dir.write("readonly.dat", "old");
    fs::permissions(dir.file("readonly.dat"), kReadOnly);
    fs::create_directory(dir.file("folder.dat"));
    // The device /dev/full opens normally and refuses every write for lack of space. So this case
    // passes the creation of the listing and stops at its first write.
    fs::create_symlink("/dev/full", dir.file("full.dat"));
    const auto result = run_program(kProgram, "S\nG\nC\n1\n2\n" + c.name + "\nK\n", dir);
    EXPECT_EQ(result.exit_code, c.exit_code) << c.what;
    char expected[40];
    // The number has at least three digits, as in 003. The line goes on with the place, so only
    // its beginning is compared, which is what rfind from position 0 does.
    std::snprintf(expected, sizeof expected, "Runtime error %03d at ", c.exit_code);
    EXPECT_EQ(result.err.rfind(expected, 0), 0u) << c.what << ": " << result.err;
    // Nothing more reaches the screen after the file name prompt.
    const std::string prompt = "     Введите латинское имя файла с результ-ми (8 симв.)\n";
    EXPECT_EQ(result.out.substr(result.out.size() - prompt.size()), prompt) << c.what;
  }
  // A listing that could not be created must leave the old file as it was, so its contents are
  // checked as well as the exit code.
  TempDir dir;
  dir.write("readonly.dat", "old");
  fs::permissions(dir.file("readonly.dat"), kReadOnly);
  run_program(kProgram, "S\nG\nC\n1\n2\nreadonly\n", dir);
  EXPECT_EQ(dir.read("readonly.dat"), "old");
}

TEST(Crane, FileNamesPassUnchanged) {
  TempDir dir;
  // The old file is longer than the new listing, so anything left of it would show behind the last
  // line.
  const std::string old_listing(5000, 'x');
  dir.write("crane1.dat", old_listing);
  auto result = run_program(kProgram, answers("4"), dir);
  EXPECT_EQ(listing_of(dir).size(), 63u);  // the older, longer file is replaced

  TempDir cyrillic;
  // The listing is created as soon as its name is known. The input can therefore end here, and
  // only the existence of the file is checked. The name holds Cyrillic letters and a blank, and
  // both must reach the host as typed.
  result = run_program(kProgram, "S\nG\nC\n1\n2\nкран 2\n", cyrillic, {}, 10);
  EXPECT_TRUE(cyrillic.exists("кран 2.dat"));

  TempDir empty;
  result = run_program(kProgram, "S\nG\nC\n1\n2\n\n", empty, {}, 10);
  EXPECT_TRUE(empty.exists(".dat"));
}

// Two cuts apply one after the other. The screen shows the path after the cut to 255 characters,
// and the host gets only the first 79 of it. The three characters of the drive prefix count in
// both, which leaves 252 and 76 letters. The first path has 3 + 100 + 4 = 107 characters, so it is
// shown whole but still cut for the host.
TEST(Crane, LongFileNamesAreCutForTheScreenAndForTheHost) {
  struct Case {
    std::string typed;
    std::string shown;      // the full path on the closing screen
    std::string host_name;  // the file the host creates
  };
  const Case cases[] = {
      // The host gets the first 79 characters of the path, so ".dat" is lost.
      {std::string(100, 'a'), "e:\\" + std::string(100, 'a') + ".dat", std::string(76, 'a')},
      // The entry keeps 255 characters, and the path is cut to 255 as well.
      {std::string(300, 'b'), "e:\\" + std::string(252, 'b'), std::string(76, 'b')},
  };
  for (const auto& c : cases) {
    TempDir dir;
    std::string input = answers("4");
    input.replace(input.find("crane1"), 6, c.typed);
    const auto result = run_program(kProgram, input, dir);
    EXPECT_EQ(result.exit_code, 0);
    // The line end is part of the searched text, so a path shown longer than expected fails too.
    EXPECT_NE(result.out.find("     Результаты работы программы смотри в файле:" + c.shown + "\n"),
              std::string::npos)
        << c.typed.size();
    EXPECT_EQ(listing_of(dir, c.host_name), kHoldingListing) << c.typed.size();
  }
}

// The current folder is the root of drive E:, and a typed name stays on the
// drive: a path that is rooted or climbs above the folder is not found, as at
// a drive's root. The run works two folders down in a tree that holds files
// those paths would name; none of them is touched, and nothing appears
// anywhere in the tree.
TEST(Crane, TypedNamesStayInTheCurrentFolder) {
  // The helper gets two functions: one puts a typed name into the worked example, the other tells
  // whether the bytes of a file are the complete listing of that example.
  testing_support::expect_typed_names_stay_in_folder(
      kProgram,
      [](const std::string& name) {
        std::string input = answers("4");
        return input.replace(input.find("crane1"), 6, name);
      },
      [](const std::string& bytes) {
        std::vector<std::string> lines;
        for (const auto& line : testing_support::listing_lines(bytes)) {
          lines.push_back(textio::cp866_to_utf8(line));
        }
        return lines == kHoldingListing;
      });
}

TEST(Crane, NamesEndingInBlanksOrPointsOnWindows) {
  // Only the function that builds the input is passed here, as there is no listing to compare.
  testing_support::expect_names_ending_in_blanks_or_points_refused_on_windows(
      kProgram, [](const std::string& name) {
        std::string input = answers("4");
        return input.replace(input.find("crane1"), 6, name);
      });
}

// The program takes the encoding of its screen and keyboard from the locale. Under a CP866 locale
// the same answers, typed in CP866, must give the same screen in CP866, while the listing stays as
// it is under UTF-8.
TEST(Crane, ACp866TerminalGetsRawBytesBothWays) {
  TempDir locales;
  const std::string build =
      "localedef -c -i POSIX -f IBM866 " + locales.file("test.IBM866") + " >/dev/null 2>&1";
  // A result of -1 means that no shell could be started. A localedef that is missing or fails
  // shows in the absent locale instead, so both are checked before the test is skipped.
  if (std::system(build.c_str()) == -1 || !locales.exists("test.IBM866")) {
    GTEST_SKIP() << "no IBM866 character map to build a CP866 locale from";
  }
  TempDir dir;
  const std::string cp866_input = textio::utf8_to_cp866(answers("4"));
  // LOCPATH makes the C library look for locales in the temporary folder, so nothing has to be
  // installed on the system.
  const auto result = run_program(kProgram, cp866_input, dir,
                                  {{"LOCPATH", locales.path()}, {"LC_ALL", "test.IBM866"}});
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.out,
            textio::utf8_to_cp866(joined(kOpeningScreen, "\n") + joined(kDialogueScreen, "\n") +
                                  joined(kClosingScreen, "\n")));
  EXPECT_EQ(listing_of(dir), kHoldingListing);
}

// A file-size limit below the listing's size fails a write as a full disk
// does: run-time error 101, not the end of the process by the signal, and the
// listing holds what the system took of it.
TEST(Crane, FileSizeLimitIsTheDiskFullStop) {
  // The limit falls inside the line that names the crane. The lines before it must be whole, and
  // this one is cut where the limit is reached.
  const long long kLimit = 320;
  TempDir dir;
  testing_support::RunOptions options;
  options.limits.file_size = kLimit;
  const auto result = run_program(kProgram, answers("4"), dir, options);
  // By default the system ends a process with a signal when it writes past its file-size limit. A
  // zero here shows that the program got the failed write back instead and could report it.
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.exit_code, 101);
  EXPECT_TRUE(is_error_line(result.err, 101)) << result.err;
  EXPECT_EQ(dir.read("crane1.dat"),
            textio::utf8_to_cp866(joined(kHoldingListing, "\r\n")).substr(0, kLimit));
}

// Ctrl-C that comes together with the end of the input, wherever the program
// waits: the break wins every time. The program ends silently with 255 right
// after the prompt, and the folder keeps exactly the files it had while the
// program waited (at the file name prompt: none).
TEST(Crane, CtrlBreakWinsOverTheEndOfInputThatCameWithIt) {
  struct Point {
    const char* name;
    std::string typed;
    const char* prompt;  // the last screen line before the wait
  };
  // The four points cover a text entry before the listing exists, a text entry after it, a number
  // entry and the final wait. The last one drops the final line end from the answers, so the
  // program is still waiting for Enter.
  const Point kPoints[] = {
      {"the file name", "Иванов\nИван\nРоссия\n15 мая\n12\n",
       "     Введите латинское имя файла с результ-ми (8 симв.)\n"},
      {"a text entry", kIdentification, "     Введите s4 - тип строительного крана:\n"},
      {"a number entry", kIdentification + "РДК-25\n",
       "     веса крана с противовесом, груза и грузозахвата:\n"},
      {"the final wait", answers("4").substr(0, answers("4").size() - 1),
       "Нажмите <ENTER> для выхода в NORTON. \n"},
  };
  const std::string worked_screen =
      joined(kOpeningScreen, "\n") + joined(kDialogueScreen, "\n") + joined(kClosingScreen, "\n");
  for (const Point& point : kPoints) {
    SCOPED_TRACE(point.name);
    const std::size_t prompt_at = worked_screen.find(point.prompt);
    ASSERT_NE(prompt_at, std::string::npos);
    // All the points use the answers of the worked example, so the screen up to any prompt is a
    // beginning of the same text. Comparing with it whole also shows that nothing was written
    // after the break.
    const std::string shown = worked_screen.substr(0, prompt_at + std::strlen(point.prompt));
    // The order in which the break and the end of the input are noticed depends on timing, so one
    // good run proves little and each point is tried ten times.
    for (int attempt = 0; attempt < 10; ++attempt) {
      TempDir dir;
      testing_support::FedSession session(kProgram, dir);
      session.send(point.typed);
      ASSERT_TRUE(session.wait_for(point.prompt)) << session.out();
      // The folder is recorded while the program waits and compared after its end. So the break
      // may neither remove nor change the part of the listing already written, nor add a file.
      const auto files = dir.contents();
      session.interrupt_and_end_input();
      const auto result = session.wait_exit();
      EXPECT_EQ(result.exit_code, 255);
      EXPECT_EQ(result.out, shown);
      EXPECT_EQ(result.err, "");
      EXPECT_EQ(dir.contents(), files);
      if (HasFailure()) return;  // one failing run tells enough
    }
  }
}


// Out of memory at any point is a clean stop: the out-of-memory line and its
// exit code, never an abort.
TEST(Crane, OutOfMemoryIsACleanStop) {
  if (!testing_support::memory_caps_apply()) GTEST_SKIP() << "caps on memory do not apply here";
  // Runs the worked example under a range of memory caps and sorts the ends into out-of-memory
  // stops, normal ends and faults.
  const testing_support::MemoryScan scan =
      testing_support::scan_memory_caps(kProgram, answers("4"), "CRAWLGND: out of memory");
  // Comparing with an empty list, rather than testing for emptiness, prints the faults when there
  // are any.
  EXPECT_EQ(scan.faults, std::vector<std::string>{});
  // Both counts must be above zero, as a scan whose caps were all too generous or all too tight
  // would find no faults without having tested the change from one to the other.
  EXPECT_GT(scan.out_of_memory_stops, 0);
  EXPECT_GT(scan.normal_ends, 0);
}
}  // namespace
