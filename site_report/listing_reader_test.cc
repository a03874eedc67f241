/*
 * Checks read_listing against one example listing from each of the four programs (two for SOLE1),
 * then against altered copies of them, and checks the RTF page and text made for a listing. The
 * example tests fix the text, value and line of many of a listing's numbers. The other reader
 * tests build their input from the same examples, mostly through changed(), which swaps one line
 * or cuts the listing there, and expect either the same reading or a ReadError. read_sole1_task
 * runs only after read_listing, because it fills in the report that read_listing returned. The
 * tests share no state.
 */
#include "listing_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "cp866.h"
#include "rtf_writer.h"
#include "test_files.h"

namespace site_report {
namespace {

using textio::cp;

using test_files::example;

// A number as the listing prints it: its text, value and line.
struct Printed {
  // Serves only to name the failing row in the test output; the reader does not see it.
  const char* name;
  // Points into the Listing under test, so that Listing must outlive the table. The tests keep it
  // in a named local for this reason.
  const Number* number;
  // Compared character for character, so "1.00" and "1" are different results even though their
  // values are equal.
  const char* text;
  double value;
  int line;
};

// Checks text and value apart, since either can be wrong alone: ".00" must keep its missing
// leading zero and still give 0.
void expect_printed(const std::vector<Printed>& cases) {
  for (const Printed& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.number->text, c.text);
    // An asterisk field has value 0 and known false, so a check of the value alone would accept it
    // wherever 0 is expected, as for D in the column report.
    EXPECT_TRUE(c.number->known);
    // EXPECT_DOUBLE_EQ allows a few units in the last place, so decimal texts need not convert to
    // the very same bits as the literals here.
    EXPECT_DOUBLE_EQ(c.number->value, c.value);
    EXPECT_EQ(c.number->line, c.line);
  }
}

TEST(ListingReader, CraneExample) {
  const Listing l = read_listing(example("expected/crane1.dat"));
  // Stops the test at a wrong program; std::get below would otherwise throw
  // std::bad_variant_access, which says less about the cause.
  ASSERT_EQ(l.program, Program::kCrawlgnd);
  const auto& v = std::get<CrawlgndListing>(l.values);
  expect_printed({{"qk", &v.qk, "4.0E+00", 4, 17},
                  {"gm", &v.gm, "1.00", 1, 18},
                  {"gu", &v.gu, "0.50", 0.5, 19},
                  {"sigma_g", &v.sigma_g, "5.5E+00", 5.5, 23},
                  {"el", &v.el, "0.50", 0.5, 25},
                  {"eb", &v.eb, "0.25", 0.25, 26},
                  {"lg", &v.lg, "3.00", 3, 28},
                  {"bg", &v.bg, "1.50", 1.5, 29},
                  {"l1", &v.l1, "2.00", 2, 31},
                  {"b1", &v.b1, "1.00", 1, 32},
                  {"eta", &v.eta, "2.00", 2, 34},
                  {"eg", &v.eg, "0.88", 0.88, 37},
                  {"ec", &v.ec, "1.15", 1.15, 37},
                  {"g1", &v.g1, "2.00", 2, 39},
                  {"c1", &v.c1, "1.00", 1, 40},
                  {"f1", &v.f1, "2.0E+01", 20, 41},
                  {"ng", &v.ng, "1.00", 1, 43},
                  {"nc", &v.nc, "1.00", 1, 44},
                  {"nu", &v.nu, "5.80", 5.8, 48},
                  {"verdict sigma_g", &v.verdict_sigma_g, "5.5000000000E+00", 5.5, 53},
                  {"verdict nu", &v.verdict_nu, "5.8000000000E+00", 5.8, 53}});
  EXPECT_TRUE(v.holds);
  EXPECT_EQ(v.s4, "ДЭК-251");
  // The two blanks between surname and given name are kept as printed; collapsing them would break
  // this check and the one on the date.
  EXPECT_EQ(l.heading.student, "Петров  Сергей");
  EXPECT_EQ(l.heading.country, "Россия");
  EXPECT_EQ(l.heading.group, "V-12");
  EXPECT_EQ(l.heading.date, "15    мая   1992 г.");
  EXPECT_EQ(l.lines.size(), 63u);
}

TEST(ListingReader, SlabExample) {
  const Listing l = read_listing(example("expected/slab1.dat"));
  ASSERT_EQ(l.program, Program::kSlabfire);
  const auto& v = std::get<SlabfireListing>(l.values);
  expect_printed({{"NormFire", &v.NormFire, "2", 2, 23},
                  {"NormLimit", &v.NormLimit, "0.7500", 0.75, 26},
                  {"w", &v.w, "3.0E+0000", 3, 30},
                  {"ro_w", &v.ro_w, "2400.00", 2400, 32},
                  {"k_bet", &v.k_bet, "0.62", 0.62, 35},
                  {"k1_bet", &v.k1_bet, "0.50", 0.5, 35},
                  {"R_st", &v.R_st, "390.00", 390, 39},
                  {"E_st", &v.E_st, "2.10", 2.1, 41},
                  {"T_cr", &v.T_cr, "500.00", 500, 43},
                  {"h", &v.h, "0.200", 0.2, 47},
                  {"lambda_m", &v.lambda_m, "1.0425", 1.0425, 52},
                  {"term_c", &v.term_c, "1.0880", 1.088, 54},
                  {"a_red", &v.a_red, "0.00062", 0.00062, 57},
                  {"TauLimit", &v.TauLimit, "1.7044", 1.7044, 61},
                  {"TauLimit_sect", &v.TauLimit_sect, "1.7044", 1.7044, 64},
                  {"DeltaFire", &v.DeltaFire, "0.9544", 0.9544, 65}});
  EXPECT_TRUE(v.met);
  EXPECT_EQ(l.heading.student, "Петров  Сергей");
  EXPECT_EQ(l.heading.country, "Россия");
  EXPECT_EQ(l.heading.group, "V-12");
  EXPECT_EQ(l.heading.date, "15  мая 1993 г.");
}

TEST(ListingReader, MastlExample) {
  const Listing l = read_listing(example("expected/MASTL2.DOC"));
  ASSERT_EQ(l.program, Program::kMastl);
  const auto& v = std::get<MastlListing>(l.values);
  expect_printed({{"EN", &v.EN, "2", 2, 7},
                  {"A", &v.A, "100", 100, 8},
                  {"B", &v.B, "200", 200, 8},
                  {"DRW(1)", &v.DRW[0], "1000", 1000, 9},
                  {"DRW(5)", &v.DRW[4], "125", 125, 13},
                  {"DRL(1)", &v.DRL[0], "50000", 50000, 14},
                  {"DRL(5)", &v.DRL[4], "5400", 5400, 18},
                  {"H", &v.H, "20", 20, 19},
                  {"R", &v.R, "25", 25, 20},
                  {"TR", &v.TR, "24", 24, 21},
                  {"R1", &v.R1, "103", 103, 23},
                  {"R2", &v.R2, "127", 127, 23},
                  {"R3", &v.R3, "129", 129, 23},
                  {"R4", &v.R4, "125", 125, 23},
                  {"CS1", &v.CS1, "47.89127349853516", 47.89127349853516, 26},
                  {"CS2", &v.CS2, "56.14497375488281", 56.14497375488281, 26},
                  {"CS3", &v.CS3, "37.16276550292969", 37.16276550292969, 27},
                  {"CS4", &v.CS4, "44.57349014282227", 44.57349014282227, 27},
                  {"ERA", &v.ERA, "60.8851203918457", 60.8851203918457, 30},
                  {"ERB", &v.ERB, "58.71103668212891", 58.71103668212891, 30},
                  {"URA", &v.URA, "19", 19, 33},
                  {"URB", &v.URB, "19", 19, 33},
                  {"lamp DRW", &v.lamp_DRW, "700", 700, 34},
                  {"lamp DRL", &v.lamp_DRL, "38000", 38000, 35},
                  {"N1", &v.N1, "8", 8, 37},
                  {"N2", &v.N2, "5", 5, 37},
                  {"NS", &v.NS, "18", 18, 38},
                  {"WE", &v.WE, ".6299999952316284", 0.6299999952316284, 39}});
  // The heading's blanks are not filled in.
  EXPECT_EQ(l.heading.student, "");
  EXPECT_EQ(l.heading.group, "");
  EXPECT_EQ(l.heading.date, "");
}

// The two reports cover both shapes of SOLE1.REZ: the column report has the weak-layer block, the
// strip report ends without it.
TEST(ListingReader, FootingExamples) {
  {
    const Listing l = read_listing(example("expected/column/SOLE1.REZ"));
    ASSERT_EQ(l.program, Program::kSole1);
    const auto& v = std::get<Sole1Report>(l.values);
    expect_printed({{"GC1", &v.GC1, "1.20", 1.2, 6},
                    {"GC2", &v.GC2, "1.00", 1, 6},
                    {"GC", &v.GC, "1.10", 1.1, 6},
                    {"D1", &v.D1, "1.80", 1.8, 6},
                    {"D2", &v.D2, "1.80", 1.8, 6},
                    {"D", &v.D, ".00", 0, 6},
                    {"G1", &v.G1, "19.000", 19, 6},
                    {"G2", &v.G2, "18.167", 18.167, 6},
                    {"VV", &v.VV, "26.00", 26, 6},
                    {"C", &v.C, "8.00", 8, 6},
                    {"R0", &v.R0, "280.00", 280, 6},
                    {"N", &v.N, "1100.00", 1100, 13},
                    {"QX", &v.QX, "12.00", 12, 13},
                    {"MX", &v.MX, "80.00", 80, 13},
                    {"QY", &v.QY, "4.00", 4, 13},
                    {"MY", &v.MY, "15.00", 15, 13},
                    {"B", &v.B, "2.20", 2.2, 16},
                    {"L", &v.L, "2.60", 2.6, 16},
                    {"R", &v.R, "253.87", 253.87, 17},
                    {"PSR", &v.PSR, "228.308", 228.308, 20},
                    {"PMAXX", &v.PMAXX, "260.583", 260.583, 20},
                    {"PMAXY", &v.PMAXY, "235.460", 235.46, 20},
                    {"PMINX", &v.PMINX, "196.032", 196.032, 20},
                    {"PMINY", &v.PMINY, "221.156", 221.156, 20},
                    {"PMAXC", &v.PMAXC, "267.735", 267.735, 20},
                    {"PMINC", &v.PMINC, "188.880", 188.88, 20},
                    {"SIGZ", &v.SIGZ, "169.680500", 169.6805, 21},
                    {"RZ", &v.RZ, "257.382500", 257.3825, 22}});
    EXPECT_TRUE(v.weak_layer_checked);
    // read_listing gets only the report's bytes, so the task state keeps its default until
    // read_sole1_task is called.
    EXPECT_EQ(v.task_state, Sole1TaskState::kAbsent);
    EXPECT_EQ(l.heading.student, "");
  }
  {
    const Listing l = read_listing(example("expected/strip/SOLE1.REZ"));
    const auto& v = std::get<Sole1Report>(l.values);
    expect_printed({{"D1", &v.D1, ".62", 0.62, 6},
                    {"D", &v.D, "1.60", 1.6, 6},
                    {"QY", &v.QY, ".00", 0, 13},
                    {"B", &v.B, "1.60", 1.6, 16},
                    {"L", &v.L, "1.00", 1, 16},
                    {"PMINC", &v.PMINC, "100.058", 100.058, 20}});
    // Without the block there are no lines for SIGZ and RZ, so this flag must be tested before
    // either is used.
    EXPECT_FALSE(v.weak_layer_checked);
  }
}

// SOLE1.DAN held against its report: the example's own task agrees, a task
// changed since (another design load, another bearing layer) differs, and one
// SOLE1 cannot read is unreadable.
TEST(ListingReader, FootingTask) {
  struct Case {
    const char* name;
    std::string report;
    std::string task;
    Sole1TaskState state;
  };
  // This is the program's input, while the paths under "expected/" hold the reports it printed.
  const std::string column_task = example("column/SOLE1.DAN");
  std::string other_load = column_task;
  // The replacement has the length of the text it replaces, so nothing after it shifts. If the
  // example no longer held "1100.0", find would return npos and replace would throw
  // std::out_of_range, so the case cannot quietly test an unchanged task.
  other_load.replace(other_load.find("1100.0"), 6, "1000.0");
  std::string other_row = column_task;
  // The row counts three layers and two load rows, then gives the design load row. Changing the
  // last number from 1 to 2 picks the other load row, while the report still prints the first.
  other_row.replace(other_row.find("3  2  1"), 7, "3  2  2");
  std::string deeper_base = column_task;
  // Lowers the base level from 118.20 to 116.20, so its depth below the ground at 120 grows from
  // 1.8 to 3.8 m. That also takes it out of the second layer, which ends 1.6 m below the old base,
  // at 3.4 m.
  deeper_base.replace(deeper_base.find("118.20"), 6, "116.20");
  const Case cases[] = {
      {"column", example("expected/column/SOLE1.REZ"), column_task, Sole1TaskState::kAgrees},
      {"strip", example("expected/strip/SOLE1.REZ"), example("strip/SOLE1.DAN"),
       Sole1TaskState::kAgrees},
      {"strip report, column task", example("expected/strip/SOLE1.REZ"), column_task,
       Sole1TaskState::kDiffers},
      {"other load", example("expected/column/SOLE1.REZ"), other_load, Sole1TaskState::kDiffers},
      {"other row", example("expected/column/SOLE1.REZ"), other_row, Sole1TaskState::kDiffers},
      {"deeper base", example("expected/column/SOLE1.REZ"), deeper_base, Sole1TaskState::kDiffers},
      {"empty", example("expected/column/SOLE1.REZ"), "", Sole1TaskState::kUnreadable},
      {"words", example("expected/column/SOLE1.REZ"), "столбчатый фундамент\n",
       Sole1TaskState::kUnreadable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Read afresh for each case, since read_sole1_task writes into the report and a task left by
    // an earlier case would spoil the next check.
    Listing l = read_listing(c.report);
    auto& report = std::get<Sole1Report>(l.values);
    read_sole1_task(report, c.task);
    EXPECT_EQ(report.task_state, c.state);
    // The task is kept in the agreeing case alone; a differing one must not leave its layers and
    // loads behind for a caller to use.
    EXPECT_EQ(report.task.has_value(), c.state == Sole1TaskState::kAgrees);
  }
  // The column task as SOLE1.DAN writes it: three layers, the base in the second.
  Listing l = read_listing(example("expected/column/SOLE1.REZ"));
  auto& report = std::get<Sole1Report>(l.values);
  read_sole1_task(report, column_task);
  // Dereferencing needs a task to be there. The same report and task are the "column" case above,
  // which expects kAgrees.
  const Sole1Task& t = *report.task;
  EXPECT_EQ(t.KF, 2);
  EXPECT_EQ(t.ZG.text, "120");
  // The file writes 118.20, but a task number's text is the shortest decimal that reads back as
  // the same value, so the last zero goes. Report numbers, by contrast, keep their printed zeros.
  EXPECT_EQ(t.ZF.text, "118.2");
  ASSERT_EQ(t.layers.size(), 3u);
  EXPECT_EQ(t.layers[0].H.text, "0.6");
  EXPECT_EQ(t.layers[1].GAM.text, "19");
  EXPECT_EQ(t.layers[2].R0.text, "200");
  // The first layer ends at 0.6 m and the base lies at 1.8 m, so the second layer bears it. K
  // counts from 1: that layer is layers[1].
  EXPECT_EQ(t.K, 2);
  EXPECT_EQ(t.JR, 1);
  ASSERT_EQ(t.loads.size(), 2u);
  EXPECT_EQ(t.loads[0].N.text, "1100");
  // Compared with a tolerance because 120 - 118.2 is computed in binary, where 118.2 has no exact
  // form, and so need not give exactly 1.8.
  EXPECT_NEAR(t.D2, 1.8, 1e-5);
  EXPECT_NEAR(t.Z, 1.6, 1e-5);
}

// A listing as the programs of long ago left it: LF line ends or a Ctrl-Z at
// its end, trailing blanks gone, read as the listing itself.
TEST(ListingReader, OldListingsReadAlike) {
  for (const char* name : {"expected/crane1.dat", "expected/slab1.dat", "expected/MASTL2.DOC",
                           "expected/column/SOLE1.REZ"}) {
    SCOPED_TRACE(name);
    const std::string bytes = example(name);
    std::string unix_ends;
    std::string stripped;
    for (const std::string& line : listing_lines(bytes)) {
      unix_ends += line + "\n";
      // A line of blanks alone gives npos and must become empty, not be dropped, or later lines
      // would change their numbers. Otherwise end is the index of the last character kept, so the
      // length is end + 1: for "ab  " it is 1 + 1 = 2.
      const std::size_t end = line.find_last_not_of(' ');
      stripped += line.substr(0, end == std::string::npos ? 0 : end + 1) + "\r\n";
    }
    const Listing original = read_listing(bytes);
    // The Ctrl-Z comes after the listing's own bytes, so counting it as text would add a line or
    // lengthen the last one; the line count below guards against the former.
    for (const std::string& variant : {unix_ends, bytes + "\x1a", stripped}) {
      const Listing l = read_listing(variant);
      EXPECT_EQ(l.program, original.program);
      EXPECT_EQ(l.heading.student, original.heading.student);
      EXPECT_EQ(l.lines.size(), original.lines.size());
    }
  }
}

// A line of a listing replaced: `line` (from 1) becomes `text` (UTF-8), or
// the listing ends before it when `text` is null.
std::string changed(const std::string& listing, std::size_t line, const char* text) {
  std::vector<std::string> lines = listing_lines(listing);
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i + 1 == line) {
      if (text == nullptr) break;
      // The conversion to CP866 makes each Cyrillic letter one byte, as in a real listing. With
      // UTF-8's two bytes the fields to the right would move out of their columns.
      out += cp(text) + "\r\n";
    } else {
      out += lines[i] + "\r\n";
    }
  }
  return out;
}

TEST(ListingReader, BadListings) {
  const std::string crane = example("expected/crane1.dat");
  const std::string slab = example("expected/slab1.dat");
  const std::string mastl = example("expected/MASTL2.DOC");
  const std::string column = example("expected/column/SOLE1.REZ");
  struct Case {
    const char* name;
    std::string bytes;
    // Compared whole, so a case fixes the line, the expected wording and whether the listing ended
    // early. A change of wording in the reader has to be repeated here.
    const char* message;  // UTF-8
  };
  // Most cases spoil one property of a field and leave the rest intact. For lg, five characters
  // wide with two decimals, "3.000" has the right width but one decimal too many, while "  3.00"
  // has the right decimals but is six wide.
  const Case cases[] = {
      {"empty", "",
       "строка 1: ожидалось начало листинга SOLE1, MASTL, SLABFIRE или CRAWLGND, а листинг "
       "кончился"},
      {"foreign", "Hello\r\n",
       "строка 1: ожидалось начало листинга SOLE1, MASTL, SLABFIRE или CRAWLGND"},
      {"the answers, not a listing", example("crawlgnd.answers"),
       "строка 1: ожидалось начало листинга SOLE1, MASTL, SLABFIRE или CRAWLGND"},
      {"crane cut after its heading", changed(crane, 14, nullptr),
       "строка 14: ожидалось \"Принимаем гусеничный кран <тип крана>\", а листинг кончился"},
      {"crane cut before its tail", changed(crane, 62, nullptr),
       "строка 62: ожидалось \"ВИКОР.\", а листинг кончился"},
      {"crane with a decimal comma", changed(crane, 25, "          Вдоль гусеницы: el= 0,50"),
       "строка 25: ожидалось число el с 2 знаками после точки, выровненное вправо в поле из 5 "
       "знаков"},
      {"crane with three decimals",
       changed(crane, 28, "     Длина опорной части гусеницы:lg=3.000"),
       "строка 28: ожидалось число lg с 2 знаками после точки, выровненное вправо в поле из 5 "
       "знаков"},
      {"crane with a shifted number",
       changed(crane, 28, "     Длина опорной части гусеницы:lg=  3.00"),
       "строка 28: ожидалось число lg с 2 знаками после точки, выровненное вправо в поле из 5 "
       "знаков"},
      {"crane with a changed label", changed(crane, 29, "     Ширина гусеницы:bg= 1.50"),
       "строка 29: ожидалось \"Ширина опорной части гусеницы:bg=<bg>\""},
      {"crane with a wrong exponent",
       changed(crane, 41, "        Угол внутреннего трения f1= 2.0E+1"),
       "строка 41: ожидалось число f1 вида 0.0E+00, выровненное вправо в поле из 3 знаков"},
      {"crane without its date", changed(crane, 12, "                    Дата"),
       "строка 12: ожидалось \"Дата <число>   <месяц>   1992 г.\""},
      {"crane with lines after its end", crane + "P.S.\r\n", "строка 64: ожидалось конец листинга"},
      {"slab with letters", changed(slab, 47, "            h=0.2O0"),
       "строка 47: ожидалось число h с 3 знаками после точки, выровненное вправо в поле из 5 "
       "знаков"},
      {"slab with an unknown verdict", changed(slab, 63, "            ж.б. плит перекрытия"),
       "строка 63: ожидалось \"ж.б. плит перекрытия не выполняются !\""},
      {"slab with a group in letters",
       changed(slab, 14, "   Дипломник:  Петров  Сергей  (Россия)  Гр.V-12а"),
       "строка 14: ожидалось \"Дипломник:  <фамилия>  <имя>  (<страна>)  Гр.V-<группа>\""},
      {"mastl cut after line 23", changed(mastl, 24, nullptr),
       "строка 24: ожидалось \"Частные углы веера прожекторов источника S1(CS1,CS2)\", а листинг "
       "кончился"},
      {"mastl off its print zone", changed(mastl, 37, "N1= 8        N2=N3= 5 "),
       "строка 37: ожидалось \"N1=<N1> N2=N3=<N2>\""},
      {"mastl without the number's blank", changed(mastl, 19, "Высота подвески H=20 "),
       "строка 19: ожидалось число H с пробелом или минусом перед цифрами и пробелом после них"},
      {"report with a number out of its column",
       changed(column, 16, "                       B = 2.2 м;  L = 2.60м"),
       "строка 16: ожидалось число B с 2 знаками после точки в поле из 4 знаков"},
      {"report cut in its weak-layer block", changed(column, 22, nullptr),
       "строка 22: ожидалось \"Расчетное сопротивление слабого слоя<RZ>\", а листинг кончился"},
      {"report with a garbled free form",
       changed(column, 21, "  Полные напряжения на кровлю слабого слоя     169.6805"),
       "строка 21: ожидалось число SIGZ вида 0.000000 или 0.000000E+00 в поле из 15 знаков"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      read_listing(c.bytes);
      // Reached only when nothing was thrown; without it a bad listing that reads cleanly would
      // pass.
      ADD_FAILURE() << "read without an error";
    } catch (const ReadError& e) {
      // The message is CP866 and the literals in this source are UTF-8, so it is converted before
      // the comparison.
      EXPECT_EQ(textio::cp866_to_utf8(e.message()), c.message);
    }
  }
}

// A value too wide for SOLE1's fixed form prints as asterisks: the report is
// complete, and the value unknown.
// SLABFIRE writes a fixed field of a magnitude from 10^36 on in its exponent
// form of 18 digits: such a listing reads like any other.
TEST(ListingReader, SlabFixedFieldsOfHugeMagnitudes) {
  const std::string slab = example("expected/slab1.dat");
  // The two rows differ in the place after "=": a blank for a positive number, a minus for a
  // negative one. The blank is not part of the expected text, the minus is.
  for (const auto& [line, text] : {
           std::pair<std::string, std::string>{"                  ro_w= 4.99999999999862379E+0036",
                                               "4.99999999999862379E+0036"},
           {"                  ro_w=-4.99999999999862379E+0036", "-4.99999999999862379E+0036"},
       }) {
    SCOPED_TRACE(line);
    const Listing l = read_listing(changed(slab, 32, line.c_str()));
    const auto& v = std::get<SlabfireListing>(l.values);
    EXPECT_EQ(v.ro_w.text, text);
    EXPECT_DOUBLE_EQ(v.ro_w.value, std::stod(text));
  }
}

// A value of SLABFIRE's extended range beyond a double's (an infinity, or
// below the smallest subnormal) cannot be drawn: the listing is refused at
// that field. A subnormal double still reads.
TEST(ListingReader, SlabValuesBeyondTheRangeOfADouble) {
  const std::string slab = example("expected/slab1.dat");
  for (const char* line : {"                  ro_w= 4.99999999999862379E+4000",
                           "                  ro_w=-4.99999999999862379E+0309",
                           "                  ro_w= 2.00000000000000000E-0324"}) {
    SCOPED_TRACE(line);
    EXPECT_THROW(read_listing(changed(slab, 32, line)), ReadError);
  }
  // 1E-310 is below the smallest normal double, about 2.2E-308, but still has a nonzero subnormal
  // value. A reader that refused every underflow reported by the conversion would fail here.
  const Listing l =
      read_listing(changed(slab, 32, "                  ro_w= 1.00000000000000000E-0310"));
  EXPECT_EQ(std::get<SlabfireListing>(l.values).ro_w.value, 1e-310);
}

TEST(ListingReader, AsterisksAreAnUnknownValue) {
  const std::string column = example("expected/column/SOLE1.REZ");
  // Seven asterisks fill the width of "1100.00", so the other four numbers stay in their columns.
  const Listing l = read_listing(
      changed(column, 13, "   *******         12.00          80.00           4.00          15.00"));
  const auto& v = std::get<Sole1Report>(l.values);
  EXPECT_FALSE(v.N.known);
  EXPECT_EQ(v.N.text, "*******");
  // One overflowing field does not make its neighbours on the line unknown.
  EXPECT_TRUE(v.QX.known);
}

// The page: 12 pt where a listing's lines allow it, smaller for wider lines,
// so the widest line fits between the margins; lying when the standing page
// would need less than 7 pt.
TEST(RtfWriter, PageFitsTheWidestLine) {
  struct Case {
    std::size_t columns;
    bool landscape;
  };
  // 110 and 120 columns lie on either side of the turn to landscape. At 7 pt, 110 columns take
  // about 9240 twips and still fit the standing page; 120 would take about 10080. 0 stands for a
  // listing with no text, and 300 shows that a lying page may go on shrinking its font.
  for (const Case c : {Case{0, false}, Case{57, false}, Case{80, false}, Case{110, false},
                       Case{120, true}, Case{300, true}}) {
    SCOPED_TRACE(c.columns);
    const RtfPage page = rtf_page(c.columns);
    EXPECT_EQ(page.landscape, c.landscape);
    EXPECT_LE(page.font_half_points, 24);
    // Page measures are in twips, twentieths of a point. A half-point is 10 twips, hence the
    // factor 10 in the line width below.
    const double text_width = page.paper_width - page.margin_left - page.margin_right;
    // Courier New's characters are 1229/2048 of the size wide.
    const double line_width =
        static_cast<double>(c.columns) * page.font_half_points * 10 * 1229.0 / 2048.0;
    // For 80 columns at 19 half-points: 80 * 190 * 1229 / 2048 is about 9121 twips, which must not
    // exceed the text width.
    EXPECT_LE(line_width, text_width);
    // At 24 half-points the upper limit sets the size, not the width, so there may be room to
    // spare. Below it, the next half-point up must overrun the text width or come within 2 percent
    // of it, which keeps the font from being smaller than needed. For 0 columns this forces 24, as
    // the product would be 0.
    if (page.font_half_points < 24) {
      EXPECT_GT(c.columns * (page.font_half_points + 1) * 10 * 1229.0 / 2048.0, text_width * 0.98);
    }
  }
  EXPECT_EQ(rtf_page(57).font_half_points, 24);
  EXPECT_EQ(rtf_page(80).font_half_points, 19);
}

TEST(RtfWriter, AsciiWithEscapes) {
  const std::string rtf = listing_rtf({cp("  Дата {1}\\"), "", "x"});
  // The cast matters where char is signed: a byte of 0x80 or more would be negative there and pass
  // the comparison.
  for (const char c : rtf) EXPECT_LT(static_cast<unsigned char>(c), 0x80);
  EXPECT_NE(rtf.find("\\fcharset204"), std::string::npos);
  EXPECT_NE(rtf.find("  \\u1044?\\u1072?\\u1090?\\u1072? \\{1\\}\\\\\\par\n\\par\nx\\par"),
            std::string::npos);
}

}  // namespace
}  // namespace site_report
