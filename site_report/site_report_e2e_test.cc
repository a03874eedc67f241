// site-report run as built, and on listings that the four built programs
// write from varied answers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "cp866.h"
#include "listing_reader.h"
#include "rtf_writer.h"
#include "redirected_run.h"
#include "temp_dir.h"

namespace site_report {
namespace {

using testing_support::read_whole;
using testing_support::run_program;
using testing_support::TempDir;
using textio::cp;

const std::string kSiteReport = PROGRAM_PATH;
const std::string kExamples = EXAMPLES_DIR;

// site-report run in `dir` with `arguments` (as a shell line gives them).
// The shell is the system's own: only the program it starts runs as the
// tests' programs do (through an emulator, from another build).
testing_support::RunResult run_site_report(const std::string& arguments, const TempDir& dir) {
  testing_support::RunOptions options;
  options.env = {{"CALC_PROGRAM_EMULATOR", ""}, {"CALC_PROGRAM_DIR", ""}};
  // `exec` puts the program in the shell's place, so the exit code is its own, and the empty
  // standard input gives it no answers to read. The arguments are joined in unquoted, so the shell
  // splits them; a name with blanks would need its own quotes.
  return run_program(
      "/bin/sh",
      "exec " + testing_support::shell_words(kSiteReport) + " " + arguments + " </dev/null\n", dir,
      options);
}

// A small generator of the same numbers on every system.
class Numbers {
 public:
  explicit Numbers(unsigned seed) : state_(seed) {}
  // A value from `low` to `high` in steps of `step`.
  double next(double low, double high, double step) {
    // Unsigned arithmetic wraps by definition, so the sequence is set by the seed alone. Adding or
    // reordering draws changes the values that come after them.
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    // Rounded, not truncated: a quotient such as 0.6 / 0.01 may fall just below the whole number
    // and would lose the top value. Both ends can be drawn: 1 to 12 by 0.5 is 22 steps, so 23
    // values.
    const long steps = std::lround((high - low) / step);
    // The shift keeps the upper bits, since the low bits of such a generator repeat after short
    // periods. `high` must not be below `low`, nor `step` be zero. The result may differ from the
    // decimal value in its last binary digits.
    return low + static_cast<double>((state_ >> 33) % static_cast<unsigned long>(steps + 1)) * step;
  }

 private:
  unsigned long long state_;
};

// `places` must be enough for the step the value was drawn with: 0.05 needs two. With fewer, the
// program would be given another number than the test compares with.
std::string decimals(double x, int places) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", places, x);
  return text;
}

// The value of a number's text is the value it prints, and the listing's
// line holds the text.
void expect_in_listing(const Listing& l, const Number& n, const char* name) {
  SCOPED_TRACE(name);
  // Lines count from 1, and these two checks guard the index below. A failed ASSERT leaves this
  // helper only; the calling test goes on.
  ASSERT_GE(n.line, 1);
  ASSERT_LE(static_cast<std::size_t>(n.line), l.lines.size());
  EXPECT_NE(l.lines[static_cast<std::size_t>(n.line - 1)].find(n.text), std::string::npos);
  EXPECT_DOUBLE_EQ(n.value, std::strtod(n.text.c_str(), nullptr));
}

TEST(SiteReportListings, CraneRuns) {
  Numbers numbers(16);
  for (int run = 0; run < 12; ++run) {
    // The declarators are evaluated in the order written, so the same draw goes to the same
    // variable with any compiler.
    const double qk = numbers.next(1, 12, 0.5), gm = numbers.next(0, 3, 0.25),
                 gu = numbers.next(0, 1, 0.05), el = numbers.next(0, 0.6, 0.01),
                 eb = numbers.next(0, 0.3, 0.01), lg = numbers.next(2.5, 5, 0.05),
                 bg = numbers.next(0.8, 1.6, 0.05), g1 = numbers.next(1.5, 2.2, 0.01),
                 c1 = numbers.next(0, 5, 0.25), f1 = numbers.next(5, 40, 1),
                 ng = numbers.next(0.5, 9, 0.01), nc = numbers.next(5, 40, 0.01);
    SCOPED_TRACE(run);
    TempDir dir;
    // The order of the answers has to follow the program's questions. For run 3 the date is "4
    // мая", the group 13 and the crane КС-3, which the checks below expect back as V-13 and КС-3.
    const std::string answers =
        "Иванов\nИван\nРоссия\n" + std::to_string(run + 1) + " мая\n1" + std::to_string(run) +
        "\ncrane\nКС-" + std::to_string(run) + "\n" + decimals(qk, 2) + " " + decimals(gm, 2) +
        " " + decimals(gu, 2) + "\n" + decimals(el, 2) + " " + decimals(eb, 2) + "\n" +
        decimals(lg, 2) + " " + decimals(bg, 2) + "\n" + decimals(g1, 2) + " " + decimals(c1, 2) +
        " " + decimals(f1, 0) + "\n" + decimals(ng, 2) + " " + decimals(nc, 2) + "\n\n";
    run_program(CRAWLGND_PATH, answers, dir);
    const Listing l = read_listing(dir.read("crane.dat"));
    // A listing of another kind makes std::get throw, which fails the test. `v` refers into `l`,
    // so `l` has to outlive it.
    const auto& v = std::get<CrawlgndListing>(l.values);
    struct Typed {
      const char* name;
      const Number& number;
      double typed;
    };
    for (const Typed& t : {Typed{"gm", v.gm, gm}, Typed{"gu", v.gu, gu}, Typed{"el", v.el, el},
                           Typed{"eb", v.eb, eb}, Typed{"lg", v.lg, lg}, Typed{"bg", v.bg, bg},
                           Typed{"g1", v.g1, g1}, Typed{"c1", v.c1, c1}, Typed{"ng", v.ng, ng},
                           Typed{"nc", v.nc, nc}, Typed{"f1", v.f1, f1}}) {
      expect_in_listing(l, t.number, t.name);
      // The tolerance covers the binary error of low + k * step; the listing's value comes from
      // decimal text.
      EXPECT_NEAR(t.number.value, t.typed, 1e-9) << t.name;
    }
    // 0.0051 admits a value rounded to two decimals, off by at most 0.005, plus a little for
    // binary error. With lg = 3.00 and el = 0.12 the expected value is 2.76.
    EXPECT_NEAR(v.l1.value, lg - 2 * el, 0.0051);
    EXPECT_NEAR(v.b1.value, bg - 2 * eb, 0.0051);
    EXPECT_NEAR(v.verdict_sigma_g.value, qk + gm + gu, 1e-9);
    // The verdict is checked against the two numbers printed with it, and equality counts as
    // holding.
    EXPECT_EQ(v.holds, v.verdict_sigma_g.value <= v.verdict_nu.value);
    EXPECT_EQ(v.s4, "КС-" + std::to_string(run));
    EXPECT_EQ(l.heading.student, "Иванов  Иван");
    EXPECT_EQ(l.heading.group, "V-1" + std::to_string(run));
  }
}

TEST(SiteReportListings, FloodlightRuns) {
  Numbers numbers(17);
  for (int run = 0; run < 12; ++run) {
    // With whole bounds and a step of 1 the drawn value is exactly whole, so the casts here drop
    // nothing.
    const int EN = static_cast<int>(numbers.next(1, 10, 1));
    const int A = static_cast<int>(numbers.next(40, 300, 10));
    const int B = static_cast<int>(numbers.next(100, 400, 10));
    const int H = static_cast<int>(numbers.next(15, 40, 1));
    SCOPED_TRACE(run);
    TempDir dir;
    run_program(MASTL_PATH,
                std::to_string(EN) + "\n" + std::to_string(A) + " " + std::to_string(B) + "\n" +
                    std::to_string(H) + "\n",
                dir);
    const std::string bytes = dir.read("MASTL2.DOC");
    // Counted from the raw bytes before parsing, because a listing cut short makes read_listing
    // throw.
    const std::size_t lines = listing_lines(bytes).size();
    if (lines < 41) {
      // A run stopped on its error: the listing is cut short there.
      try {
        read_listing(bytes);
        ADD_FAILURE() << "a listing of " << lines << " lines read";
      } catch (const ReadError& e) {
        EXPECT_EQ(e.line(), static_cast<int>(lines) + 1);
        EXPECT_TRUE(e.listing_ended());
      }
      continue;
    }
    const Listing l = read_listing(bytes);
    const auto& v = std::get<MastlListing>(l.values);
    EXPECT_EQ(v.EN.value, EN);
    EXPECT_EQ(v.A.value, A);
    EXPECT_EQ(v.B.value, B);
    EXPECT_EQ(v.H.value, H);
    for (const Number* n : {&v.R, &v.TR, &v.R1, &v.R4, &v.CS1, &v.CS4, &v.ERA, &v.URA, &v.URB,
                            &v.N1, &v.N2, &v.NS, &v.WE}) {
      expect_in_listing(l, *n, "MASTL number");
    }
    EXPECT_EQ(v.NS.value, v.N1.value + 2 * v.N2.value);
  }
}

TEST(SiteReportListings, SlabRuns) {
  const std::string example = read_whole(kExamples + "/slabfire.answers");
  Numbers numbers(18);
  for (int run = 0; run < 10; ++run) {
    const double norm = numbers.next(0.25, 2.5, 0.05), t_cr = numbers.next(400, 650, 10),
                 h = numbers.next(0.1, 0.3, 0.01);
    SCOPED_TRACE(run);
    // The example's answers with the required limit, the critical
    // temperature and the thickness changed.
    std::string answers = example;
    // Matches a whole line by the line breaks around it, so "0.2" is not found inside "0.25". The
    // first match is replaced, and the file's first line cannot match, having no break before it.
    const auto change = [&answers](const std::string& line, const std::string& by) {
      const std::size_t at = answers.find("\n" + line + "\n");
      ASSERT_NE(at, std::string::npos) << line;
      answers = answers.substr(0, at + 1) + by + answers.substr(at + 1 + line.size());
    };
    // The replacements cannot disturb each other: a limit with two decimals is neither "500" nor
    // "0.2", and a temperature from 400 to 650 is not "0.2".
    change("0.75", decimals(norm, 2));
    change("500", decimals(t_cr, 0));
    change("0.2", decimals(h, 2));
    TempDir dir;
    run_program(SLABFIRE_PATH, answers, dir);
    const Listing l = read_listing(dir.read("slab1.dat"));
    const auto& v = std::get<SlabfireListing>(l.values);
    // Comparing text also fixes the number of decimals: a limit of 0.25 must appear as 0.2500, a
    // temperature of 500 as 500.00 and a thickness of 0.2 as 0.200.
    EXPECT_EQ(v.NormLimit.text, decimals(norm, 4));
    EXPECT_EQ(v.T_cr.text, decimals(t_cr, 2));
    EXPECT_EQ(v.h.text, decimals(h, 3));
    // The sign is taken from the text, so a printed "-0.00" counts as not met, which a comparison
    // of the value with zero would miss.
    EXPECT_EQ(v.met, v.DeltaFire.text[0] != '-');
    EXPECT_EQ(l.lines.size(), v.met ? 70u : 75u);
    for (const Number* n : {&v.TauLimit, &v.TauLimit_sect, &v.DeltaFire, &v.a_red}) {
      expect_in_listing(l, *n, "SLABFIRE number");
    }
  }
}

TEST(SiteReportListings, FootingRuns) {
  const std::string task = read_whole(kExamples + "/column/SOLE1.DAN");
  for (const char* base : {"2.4 2.8", "2.6 3.0", "3.0 3.0", "3.2 3.8"}) {
    for (const char* weak : {"0", "1"}) {
      SCOPED_TRACE(std::string(base) + " weak " + weak);
      TempDir dir;
      dir.write("SOLE1.DAN", task);
      run_program(SOLE1_PATH, std::string(base) + "\n" + weak + "\n", dir);
      if (!dir.exists("SOLE1.REZ")) continue;  // the base did not pass
      Listing l = read_listing(dir.read("SOLE1.REZ"));
      auto& v = std::get<Sole1Report>(l.values);
      // Works by position, so both sizes in `base` must be three characters long: "2.4 2.8"
      // becomes "2.40 2.80".
      EXPECT_EQ(v.B.text + " " + v.L.text,
                std::string(base).substr(0, 3) + "0 " + std::string(base).substr(4) + "0");
      EXPECT_EQ(v.weak_layer_checked, std::string(weak) == "1");
      EXPECT_EQ(v.N.text, "1100.00");
      EXPECT_LE(v.PMINC.value, v.PSR.value);
      EXPECT_LE(v.PSR.value, v.PMAXC.value);
      // Needs the report already parsed, since it sets `task_state` in it; this is why `l` is not
      // const. The task is the same text the program was given.
      read_sole1_task(v, task);
      EXPECT_EQ(v.task_state, Sole1TaskState::kAgrees);
    }
  }
}

// The outputs a run leaves in a folder, the listings aside.
std::vector<std::string> outputs(const TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : dir.contents()) {
    if (name.ends_with(".rtf") || name.ends_with(".svg")) names.push_back(name);
  }
  return names;
}

TEST(SiteReportRun, ExamplesBesideTheirListings) {
  TempDir dir;
  for (const char* name : {"crane1.dat", "slab1.dat", "MASTL2.DOC"}) {
    dir.write(name, read_whole(kExamples + "/expected/" + name));
  }
  // The same bytes as crane1.dat under another name, beside an older old.rtf: equal documents at
  // the end show that the older one was replaced.
  dir.write("old.dat", read_whole(kExamples + "/expected/crane1.dat"));
  dir.write("old.rtf", "an earlier document");
  const auto result = run_site_report("crane1.dat slab1.dat MASTL2.DOC old.dat", dir);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out,
            "crane1.dat: записаны crane1.rtf и crane1.svg\n"
            "slab1.dat: записаны slab1.rtf и slab1.svg\n"
            "MASTL2.DOC: записаны MASTL2.rtf и MASTL2.svg\n"
            "old.dat: записаны old.rtf и old.svg\n");
  EXPECT_EQ(outputs(dir),
            (std::vector<std::string>{"MASTL2.rtf", "MASTL2.svg", "crane1.rtf", "crane1.svg",
                                      "old.rtf", "old.svg", "slab1.rtf", "slab1.svg"}));
  EXPECT_EQ(dir.read("old.rtf"), dir.read("crane1.rtf"));
  EXPECT_TRUE(dir.read("crane1.rtf").starts_with("{\\rtf1"));
}

TEST(SiteReportRun, OutputFolder) {
  TempDir dir;
  dir.write("crane1.dat", read_whole(kExamples + "/expected/crane1.dat"));
  std::system(("mkdir " + dir.file("notes")).c_str());
  auto result = run_site_report("-o notes crane1.dat", dir);
  EXPECT_EQ(result.exit_code, 0);
  // With -o nothing may appear beside the listing itself.
  EXPECT_EQ(outputs(dir), std::vector<std::string>{});
  EXPECT_TRUE(dir.exists("notes/crane1.rtf"));
  EXPECT_TRUE(dir.exists("notes/crane1.svg"));
  result = run_site_report("-o nowhere crane1.dat", dir);
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.err, "nowhere: такой папки нет\n");
  // Two listings of one name would make the same files: the later one is
  // refused, and the earlier one's files stay.
  std::system(("mkdir " + dir.file("other")).c_str());
  // A slab listing under the crane's name, so an overwritten document would differ from the one
  // expected below.
  dir.write("other/crane1.dat", read_whole(kExamples + "/expected/slab1.dat"));
  // Emptied first, so the document read below must come from this run and not from the earlier
  // one.
  std::system(("rm -f " + dir.file("notes") + "/*").c_str());
  result = run_site_report("-o notes crane1.dat other/crane1.dat", dir);
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.err,
            "other/crane1.dat: его файлы заменили бы файлы листинга crane1.dat\n");
  EXPECT_EQ(dir.read("notes/crane1.rtf"), listing_rtf(listing_lines(dir.read("crane1.dat"))));
  result = run_site_report("crane1.dat -o", dir);
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.err, "site-report: после -o не указана папка\n");
  // The missing folder name ends the run while the arguments are still being read, so crane1.dat,
  // though named before it, is not processed.
  EXPECT_EQ(outputs(dir), std::vector<std::string>{});
}

// Each bad file: its one error line, exit status 1, no output for it; a good
// listing beside it is still done.
TEST(SiteReportRun, BadFiles) {
  const std::string crane = read_whole(kExamples + "/expected/crane1.dat");
  struct Case {
    const char* name;
    std::string bytes;  // none written when empty and `make` is null
    const char* message;
  };
  const Case cases[] = {
      {"notes.txt", "Пояснительная записка\n",
       "notes.txt: строка 1: ожидалось начало листинга SOLE1, MASTL, SLABFIRE или CRAWLGND\n"},
      {"cut.dat", crane.substr(0, crane.find(cp("          Вдоль"))),
       "cut.dat: строка 25: ожидалось \"Вдоль гусеницы: el=<el>\", а листинг кончился\n"},
      {"missing.dat", "", "missing.dat: файл не найден\n"},
      {"crane.rtf", crane,
       "crane.rtf: листинг назван как выходной файл (.rtf или .svg); переименуйте его\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.write("crane1.dat", crane);
    if (!c.bytes.empty()) dir.write(c.name, c.bytes);
    // The bad file goes first, so the outputs of crane1.dat show that the run continued after the
    // error.
    const auto result = run_site_report(std::string(c.name) + " crane1.dat", dir);
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.err, c.message);
    std::vector<std::string> written = outputs(dir);
    // crane.rtf is an input, but its ending puts it among the outputs; in the other cases this
    // removes nothing.
    std::erase(written, std::string(c.name));
    EXPECT_EQ(written, (std::vector<std::string>{"crane1.rtf", "crane1.svg"}));
  }
  TempDir dir;
  const auto result = run_site_report("", dir);
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(
      result.err,
      "site-report: не указаны листинги (site-report ФАЙЛ...; справка: site-report --help)\n");
}

// The document read back by LibreOffice is the listing's text, line for line,
// leading blanks included.
TEST(SiteReportRun, DocumentReadsBackAsTheListing) {
  if (std::system("command -v soffice >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "soffice is not installed (Debian libreoffice-writer-nogui): the RTF is "
                    "not read back";
  }
  TempDir dir;
  std::string names;
  for (const char* name : {"crane1.dat", "slab1.dat", "MASTL2.DOC"}) {
    dir.write(name, read_whole(kExamples + "/expected/" + name));
    names += std::string(" ") + name;
  }
  dir.write("SOLE1.REZ", read_whole(kExamples + "/expected/column/SOLE1.REZ"));
  // SOLE1.DAN is not put beside SOLE1.REZ here: the absent task is recorded in the report and is
  // no error, so the exit code stays 0.
  ASSERT_EQ(run_site_report(names + " SOLE1.REZ", dir).exit_code, 0);
  // HOME points to the temporary folder so that LibreOffice keeps its profile there, apart from
  // the user's own.
  const std::string convert = "cd " + dir.path() + " && HOME=" + dir.path() +
                              " soffice --headless --convert-to \"txt:Text (encoded):UTF8\" "
                              "--outdir text *.rtf >/dev/null 2>&1";
  ASSERT_EQ(std::system(convert.c_str()), 0);
  for (const char* name : {"crane1", "slab1", "MASTL2", "SOLE1"}) {
    SCOPED_TRACE(name);
    const std::string listing_name = std::string(name) == "MASTL2"  ? "MASTL2.DOC"
                                     : std::string(name) == "SOLE1" ? "SOLE1.REZ"
                                                                    : std::string(name) + ".dat";
    std::string expected;
    for (const std::string& line : listing_lines(dir.read(listing_name))) {
      expected += textio::cp866_to_utf8(line) + "\n";
    }
    std::string text = dir.read("text/" + std::string(name) + ".txt");
    // The byte order mark and the carriage returns belong to the text export, not to the listing,
    // so they are dropped before comparing.
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    std::string unix_text;
    for (const char c : text) {
      if (c != '\r') unix_text += c;
    }
    EXPECT_EQ(unix_text, expected);
  }
}

}  // namespace
}  // namespace site_report
