// g++ 12 finds "may be used uninitialized" inside std::regex's own code when
// the sanitizers are on; the finding is the library's, not this test's.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include "drawing_sole1.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "cp866.h"
#include "listing_reader.h"
#include "test_files.h"

#ifndef _WIN32
#include "redirected_run.h"
#include "temp_dir.h"
#endif

namespace site_report {
namespace {

using textio::cp;

using test_files::example;

// The report with line `line` (from 1) replaced by `text` (UTF-8).
std::string changed(const std::string& report, std::size_t line, const std::string& text) {
  const std::vector<std::string> lines = listing_lines(report);
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i)
    out += (i + 1 == line ? cp(text) : lines[i]) + "\r\n";
  return out;
}

// One drawn sheet and what a test looks at.
struct Sheet {
  Listing listing;
  std::vector<PlacedLabel> labels;
  std::vector<std::string> faults;
  std::string svg;

  const Sole1Report& report() const { return std::get<Sole1Report>(listing.values); }
  bool has_label(const std::string& text) const {
    for (const PlacedLabel& l : labels) {
      if (l.text == text) return true;
    }
    return false;
  }
};

// The sheet of a report, with the task beside it when `task` is not empty.
Sheet draw(const std::string& report, const std::string& task) {
  Sheet s;
  s.listing = read_listing(report);
  auto& r = std::get<Sole1Report>(s.listing.values);
  if (!task.empty()) read_sole1_task(r, task);
  Drawing d(Page::a4_landscape());
  draw_sole1_sheet(d, s.listing, r);
  s.labels = d.labels();
  s.faults = d.layout_faults();
  s.svg = d.finish();
  // The document the program writes is the same sheet.
  EXPECT_EQ(draw_sole1(s.listing, r), s.svg);
  return s;
}

// The texts a number on the sheet may have: the report's and the task's
// numbers as they print, the layers' numbers, the limits' factors of R and
// the scales.
std::set<std::string> allowed_numbers(const Sole1Report& r) {
  std::set<std::string> texts;
  for (const Number* n :
       {&r.GC1,   &r.GC2,   &r.GC,    &r.D1,    &r.D2,    &r.D,     &r.G1,   &r.G2, &r.VV, &r.C,
        &r.R0,    &r.N,     &r.QX,    &r.MX,    &r.QY,    &r.MY,    &r.B,    &r.L,  &r.R,  &r.PSR,
        &r.PMAXX, &r.PMAXY, &r.PMINX, &r.PMINY, &r.PMAXC, &r.PMINC, &r.SIGZ, &r.RZ}) {
    texts.insert(n->text);
    texts.insert("-" + n->text);
  }
  if (r.task) {
    for (const Number* n : {&r.task->ZG, &r.task->ZF, &r.task->ZB, &r.task->HS, &r.task->HCF}) {
      texts.insert(n->text);
    }
    for (const Sole1Layer& l : r.task->layers) {
      for (const Number* n : {&l.H, &l.GAM, &l.VV, &l.C, &l.R0}) texts.insert(n->text);
    }
  }
  for (int i = 1; i <= 10; ++i) texts.insert(std::to_string(i));
  for (const int s : kStandardScales) texts.insert(std::to_string(s));
  for (const char* t : {"1.2", "1.5", "0.00"}) texts.insert(t);
  return texts;
}

// The numbers of a label: runs of digits, points and asterisks that stand
// alone (not the digits of a name such as R0, G1 or D2), a minus before one
// when it follows no digit.
std::vector<std::string> numbers_in(const std::string& text) {
  static const std::regex number(R"((^|[^A-Za-z0-9.*-])(-?[0-9.*]*[0-9*][0-9.*]*))");
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), number);
       it != std::sregex_iterator(); ++it) {
    found.push_back((*it)[2]);
  }
  return found;
}

struct PathPoints {
  std::vector<Point> points;
  bool closed = false;
  double stroke = 0;
};

// The paths of straight segments in the document ("M x yL x y...Z").
std::vector<PathPoints> paths(const std::string& svg) {
  std::vector<PathPoints> out;
  static const std::regex path(R"re(<path d="([-0-9. MLZ]+)"([^>]*)>)re");
  static const std::regex stroke(R"re(stroke-width="([0-9.]+)")re");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), path); it != std::sregex_iterator();
       ++it) {
    std::string d = (*it)[1];
    PathPoints p;
    p.closed = d.find('Z') != std::string::npos;
    const std::string rest = (*it)[2];
    std::smatch width;
    p.stroke = std::regex_search(rest, width, stroke) ? std::stod(width[1]) : 0;
    for (char& c : d) {
      if (c == 'M' || c == 'L' || c == 'Z') c = ' ';
    }
    std::istringstream in(d);
    Point q;
    while (in >> q.x >> q.y) p.points.push_back(q);
    out.push_back(p);
  }
  return out;
}

// The section's scale from the title block's "М 1:N" after its caption; 0
// for a scheme.
int stated_scale(const Sheet& s) {
  for (std::size_t i = 0; i + 1 < s.labels.size(); ++i) {
    const std::string& value = s.labels[i + 1].text;
    if (s.labels[i].text == "Масштаб" && value.starts_with("М 1:")) {
      return std::stoi(value.substr(std::string("М 1:").size()));
    }
  }
  return 0;
}

constexpr double kRounding = 0.011;  // coordinates are written to 0.01 mm

// What every sheet holds: labels apart and on the sheet, each number one the
// listing prints, the values the drawing must show, the base L wide to the
// stated scale and the pressure ordinates in the ratio of Pmin x to Pmax x.
void expect_sound(const Sheet& s, bool to_scale) {
  const Sole1Report& r = s.report();
  for (const std::string& f : s.faults) ADD_FAILURE() << f;
  const std::set<std::string> allowed = allowed_numbers(r);
  for (const PlacedLabel& l : s.labels) {
    for (const std::string& n : numbers_in(l.text)) {
      EXPECT_TRUE(allowed.count(n)) << "\"" << n << "\" in label \"" << l.text << "\"";
    }
  }
  for (const std::string& text :
       {r.L.text, r.B.text, r.D2.text, r.PMINX.text, r.PMAXX.text, "R = " + r.R.text}) {
    EXPECT_TRUE(s.has_label(text)) << text;
  }
  if (r.task) {
    for (const Sole1Layer& l : r.task->layers) {
      for (const Number* n : {&l.H, &l.GAM, &l.VV, &l.C, &l.R0}) {
        EXPECT_TRUE(s.has_label(n->text)) << n->text;
      }
    }
  } else {
    for (const Number* n : {&r.G1, &r.VV, &r.C, &r.R0})
      EXPECT_TRUE(s.has_label(n->text)) << n->text;
  }
  if (r.weak_layer_checked) {
    bool weak = false;
    for (const PlacedLabel& l : s.labels) {
      weak |= l.text.find(r.SIGZ.text) != std::string::npos &&
              l.text.find(r.RZ.text) != std::string::npos;
    }
    EXPECT_TRUE(weak) << "SIGZ against RZ";
  }

  const int denominator = stated_scale(s);
  EXPECT_EQ(denominator != 0, to_scale);
  const std::vector<PathPoints> all = paths(s.svg);
  // The base: a thick closed rectangle L wide to the scale. The diagram: a
  // closed outline on a base as wide, its two ordinates standing on its ends.
  bool base = false, diagram = false;
  const double width = denominator ? r.L.value * 1000 / denominator : 0;
  for (const PathPoints& p : all) {
    if (!p.closed || p.points.size() != 4) continue;
    double left = p.points[0].x, right = left;
    bool upright = true;
    for (std::size_t i = 0; i < 4; ++i) {
      const Point u = p.points[i], v = p.points[(i + 1) % 4];
      upright &= std::abs(u.x - v.x) < 1e-6 || std::abs(u.y - v.y) < 1e-6;
      left = std::min(left, u.x);
      right = std::max(right, u.x);
    }
    if (denominator && upright && p.stroke >= kThickLine &&
        std::abs(right - left - width) < kRounding) {
      base = true;
    }
    const Point a = p.points[0], ta = p.points[1], tb = p.points[2], b = p.points[3];
    const bool upright_ends = std::abs(ta.x - a.x) < 1e-6 && std::abs(tb.x - b.x) < 1e-6;
    if (!upright_ends || std::abs(a.y - b.y) > 1e-6) continue;
    if (r.PMINX.known && r.PMAXX.known && r.PMAXX.value > 0 && tb.y - b.y > 1) {
      const double ratio = (ta.y - a.y) / (tb.y - b.y);
      const double tolerance = 2 * kRounding / (tb.y - b.y) * std::max(1.0, std::abs(ratio));
      if (std::abs(ratio - r.PMINX.value / r.PMAXX.value) <= tolerance &&
          (!denominator || std::abs(std::abs(b.x - a.x) - width) < kRounding)) {
        diagram = true;
      }
    }
  }
  if (to_scale) {
    EXPECT_TRUE(base) << "no base " << width << " mm wide at 1:" << denominator;
  }
  if (r.PMINX.known && r.PMAXX.known && r.PMAXX.value > 0) {
    EXPECT_TRUE(diagram) << "no diagram in the ratio " << r.PMINX.text << " : " << r.PMAXX.text;
  }
}

TEST(DrawingSole1, Examples) {
  struct Case {
    const char* name;
    std::string report, task;
    Sole1TaskState state;
  };
  const std::string column = example("expected/column/SOLE1.REZ");
  const std::string strip = example("expected/strip/SOLE1.REZ");
  std::string other_load = example("column/SOLE1.DAN");
  other_load.replace(other_load.find("1100.0"), 6, "1000.0");
  const Case kCases[] = {
      {"column", column, example("column/SOLE1.DAN"), Sole1TaskState::kAgrees},
      {"strip", strip, example("strip/SOLE1.DAN"), Sole1TaskState::kAgrees},
      {"column alone", column, "", Sole1TaskState::kAbsent},
      {"strip alone", strip, "", Sole1TaskState::kAbsent},
      {"column, task changed", column, other_load, Sole1TaskState::kDiffers},
      {"strip, task unreadable", strip, "2 x", Sole1TaskState::kUnreadable},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const Sheet s = draw(c.report, c.task);
    ASSERT_EQ(s.report().task_state, c.state);
    expect_sound(s, true);
    const char* note = c.state == Sole1TaskState::kAbsent ? "файла нет"
                       : c.state == Sole1TaskState::kDiffers ? "задание изменено после расчета"
                       : c.state == Sole1TaskState::kUnreadable ? "файл не читается"
                                                                : nullptr;
    EXPECT_EQ(s.has_label("Слои грунта по SOLE1.DAN не показаны:"), note != nullptr);
    if (note) {
      EXPECT_TRUE(s.has_label(note)) << note;
    }
  }
}

// The column example to its scale: 1:40 holds the base, 2.60 m, in 65 mm and
// the depth shown; the ground, base and floor levels of the task.
TEST(DrawingSole1, ColumnExampleShowsItsTask) {
  const Sheet s = draw(example("expected/column/SOLE1.REZ"), example("column/SOLE1.DAN"));
  EXPECT_EQ(stated_scale(s), 40);
  for (const char* text : {"120", "118.2", "Кровля слабого слоя", "Слой 2 (несущий)",
                           "Слой 3 (слабый)", "N = 1100.00 кН", "1.2·R"}) {
    EXPECT_TRUE(s.has_label(text)) << text;
  }
  // No basement: no floor mark and no "Подвал".
  EXPECT_FALSE(s.has_label("Подвал"));
  const Sheet strip = draw(example("expected/strip/SOLE1.REZ"), example("strip/SOLE1.DAN"));
  for (const char* text : {"150", "147.8", "148.4", "Подвал", "1.60", "0.15", "0.45"}) {
    EXPECT_TRUE(strip.has_label(text)) << text;
  }
}

// Values at the ends of what the report allows still give a sound sheet:
// bases of 0.2 m and of nearly 10 m, a depth or a pressure printed as
// asterisks (the section a scheme), pressures beyond R, a negative one.
TEST(DrawingSole1, ExtremeReports) {
  const std::string column = example("expected/column/SOLE1.REZ");
  const std::string task = example("column/SOLE1.DAN");
  struct Case {
    const char* name;
    std::size_t line;
    std::string text;
    bool with_task;
    bool to_scale;
    bool holds;
  };
  const Case kCases[] = {
      {"small base", 16, "                       B =  .20м;  L =  .20м", true, true, true},
      {"large base", 16, "                       B = 9.80м;  L = 9.99м", true, true, true},
      {"deep base", 6,
       "1.20   1.00   1.10   9.90   9.90    .00   19.000   18.167   26.00   8.00  280.00", false,
       true, true},
      {"depth as asterisks", 6,
       "1.20   1.00   1.10   ****   ****    .00   19.000   18.167   26.00   8.00  280.00", false,
       false, true},
      {"base as asterisks", 16, "                       B = ****м;  L = ****м", false, false, true},
      {"a basement below the base", 6,
       "1.20   1.00   1.10   1.80   1.80   2.40   19.000   18.167   26.00   8.00  280.00", false,
       true, true},
      {"pressures beyond R", 20,
       "  928.308   1260.583    935.460    896.032    921.156   1267.735    888.880", true, true,
       false},
      {"a negative pressure", 20,
       "  228.308    460.583    235.460    -50.032    221.156    467.735    -88.880", true, true,
       false},
      {"pressure as asterisks", 20,
       "  228.308   ********    235.460    196.032    221.156    267.735    188.880", true, true,
       false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const Sheet s = draw(changed(column, c.line, c.text), c.with_task ? task : "");
    ASSERT_EQ(s.report().task_state == Sole1TaskState::kAgrees, c.with_task);
    expect_sound(s, c.to_scale);
    bool verdict = false;
    for (const PlacedLabel& l : s.labels) {
      verdict |= l.text.starts_with(c.holds ? "Давления под подошвой в пределах"
                                            : "Давления под подошвой выходят");
    }
    EXPECT_TRUE(verdict);
  }
}

#ifndef _WIN32
// Reports SOLE1 writes for other bases, with and without the weak layer's
// check, and for tasks of one layer, of ten and with a deep basement.
TEST(DrawingSole1, ReportsOfVariedRuns) {
  const std::string column = example("column/SOLE1.DAN");
  const std::string strip = example("strip/SOLE1.DAN");
  std::string ten = "2  100.00  98.50  100.00  0.00  0.00  10  1  1\n";
  for (int i = 0; i < 10; ++i)
    ten += "0.40  18.0  " + std::to_string(20 + i) + ".0  5.0  200.0  1.00  1.00  1.10\n";
  ten += "900.0  20.0  0.0  0.0  0.0\n";
  const std::string one =
      "2  10.00  8.00  10.00  0.00  0.00  1  1  1\n"
      "30.00  19.0  30.0  2.0  300.0  1.20  1.00  1.10\n"
      "2500.0  0.0  0.0  0.0  0.0\n";
  struct Case {
    std::string task;
    const char* answers;
  };
  const Case kCases[] = {
      {column, "2.4 2.8\n0\n"}, {column, "3.0 3.0\n1\n"}, {column, "3.2 3.8\n1\n"},
      {strip, "1.8 1.0\n1\n"},  {strip, "2.6 1.0\n0\n"},  {ten, "3.0 3.0\n1\n"},
      {one, "3.6 3.6\n0\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.answers);
    testing_support::TempDir dir;
    dir.write("SOLE1.DAN", c.task);
    testing_support::run_program(SOLE1_PATH, c.answers, dir);
    ASSERT_FALSE(dir.read("SOLE1.REZ").empty());
    const Sheet s = draw(dir.read("SOLE1.REZ"), c.task);
    ASSERT_EQ(s.report().task_state, Sole1TaskState::kAgrees);
    expect_sound(s, true);
  }
}
#endif

// True when every element of the document closes in order, and no text
// holds a bare "<" or "&".
bool well_formed(const std::string& xml) {
  std::vector<std::string> open;
  std::size_t at = 0;
  while (at < xml.size()) {
    if (xml[at] != '<') {
      if (xml[at] == '&') {
        const std::size_t end = xml.find(';', at);
        if (end == std::string::npos || end - at > 6) return false;
      }
      ++at;
      continue;
    }
    const std::size_t end = xml.find('>', at);
    if (end == std::string::npos) return false;
    const std::string tag = xml.substr(at + 1, end - at - 1);
    at = end + 1;
    if (tag.starts_with("?")) continue;
    if (tag.starts_with("/")) {
      if (open.empty() || open.back() != tag.substr(1)) return false;
      open.pop_back();
    } else if (!tag.ends_with("/")) {
      open.push_back(tag.substr(0, tag.find_first_of(" \n")));
    }
  }
  return open.empty();
}

// The document: well-formed XML, and a picture rsvg-convert renders without
// a word on its error stream, not blank.
TEST(DrawingSole1, RendersAsAPicture) {
  const std::string svg =
      draw(example("expected/column/SOLE1.REZ"), example("column/SOLE1.DAN")).svg;
  const std::string dir = testing::TempDir();
  const std::string in = dir + "/drawing_sole1.svg", out = dir + "/drawing_sole1.png",
                    err = dir + "/drawing_sole1.err";
  std::ofstream(in, std::ios::binary) << svg;
  EXPECT_TRUE(well_formed(svg));
  if (std::system("rsvg-convert --version >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "rsvg-convert (Debian package librsvg2-bin) is not installed: "
                    "the drawing's rendering is not checked";
  }
  ASSERT_EQ(std::system(("rsvg-convert '" + in + "' -o '" + out + "' 2>'" + err + "'").c_str()), 0);
  std::ifstream png_in(out, std::ios::binary), err_in(err, std::ios::binary);
  std::ostringstream png, errors;
  png << png_in.rdbuf();
  errors << err_in.rdbuf();
  EXPECT_EQ(errors.str(), "");
  ASSERT_EQ(png.str().substr(0, 8), "\x89PNG\r\n\x1a\n");
  // A blank A4 sheet's PNG is a few kilobytes; lines and text make it larger.
  EXPECT_GT(png.str().size(), 20000u);
}

}  // namespace
}  // namespace site_report
