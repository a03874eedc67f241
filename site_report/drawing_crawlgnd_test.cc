// The crane drawing on the example listing and on listings that the built
// CRAWLGND writes from varied and extreme answers: its numbers are the
// listing's, its track and reduced area stand at the stated scale where the
// calculation puts them, the two forces share one scale, and the sheet is
// sound (no label over another, nothing off the page, well-formed, renders).
// g++ 12 finds "may be used uninitialized" inside std::regex's own code when
// the sanitizers are on; the finding is the library's, not this test's.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include "drawing_crawlgnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "listing_reader.h"
#include "test_files.h"

#ifndef _WIN32
#include "redirected_run.h"
#include "temp_dir.h"
#endif

namespace site_report {
namespace {

// Coordinates are written to a hundredth of a millimetre.
constexpr double kWritten = 0.011;

using test_files::read_file;

// ---------------------------------------------------------------- the SVG

std::string attribute(const std::string& tag, const std::string& name) {
  const std::string key = " " + name + "=\"";
  const size_t at = tag.find(key);
  if (at == std::string::npos) return "";
  const size_t start = at + key.size();
  return tag.substr(start, tag.find('"', start) - start);
}

double number_attribute(const std::string& tag, const std::string& name) {
  return std::strtod(attribute(tag, name).c_str(), nullptr);
}

// The start tags of every element named `name`.
std::vector<std::string> tags(const std::string& svg, const std::string& name) {
  std::vector<std::string> found;
  for (size_t at = svg.find("<" + name + " "); at != std::string::npos;
       at = svg.find("<" + name + " ", at + 1)) {
    found.push_back(svg.substr(at, svg.find('>', at) - at + 1));
  }
  return found;
}

// An upright rectangle a path draws, its stroke and whether it is dashed.
struct Rectangle {
  Box box;
  double stroke = 0;
  bool dashed = false;
};

// The paths of the form M L L L Z whose corners make an upright rectangle.
std::vector<Rectangle> rectangles(const std::string& svg) {
  std::vector<Rectangle> found;
  const std::regex corners(
      R"(M([-\d.]+) ([-\d.]+)L([-\d.]+) ([-\d.]+)L([-\d.]+) ([-\d.]+)L([-\d.]+) ([-\d.]+)Z)");
  for (const std::string& tag : tags(svg, "path")) {
    std::smatch m;
    const std::string d = attribute(tag, "d");
    if (!std::regex_match(d, m, corners)) continue;
    double v[8];
    for (int i = 0; i < 8; ++i) v[i] = std::stod(m[i + 1].str());
    const bool upright = (v[1] == v[3] && v[2] == v[4] && v[5] == v[7] && v[6] == v[0]) ||
                         (v[0] == v[2] && v[3] == v[5] && v[4] == v[6] && v[7] == v[1]);
    if (!upright) continue;
    found.push_back({{std::min({v[0], v[2], v[4]}), std::min({v[1], v[3], v[5]}),
                      std::max({v[0], v[2], v[4]}), std::max({v[1], v[3], v[5]})},
                     number_attribute(tag, "stroke-width"),
                     !attribute(tag, "stroke-dasharray").empty()});
  }
  return found;
}

// The character data of every text element, entities resolved.
std::vector<std::string> texts(const std::string& svg) {
  std::vector<std::string> found;
  for (size_t at = svg.find("<text "); at != std::string::npos; at = svg.find("<text ", at + 1)) {
    const size_t start = svg.find('>', at) + 1;
    std::string t = svg.substr(start, svg.find("</text>", start) - start);
    for (const auto& [entity, c] : std::map<std::string, std::string>{
             {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}}) {
      for (size_t p = t.find(entity); p != std::string::npos; p = t.find(entity, p + 1)) {
        t.replace(p, entity.size(), c);
      }
    }
    found.push_back(t);
  }
  return found;
}

// Well-formed XML as far as a hand-written document can go wrong: one root,
// every element closed in order, attributes quoted, only the five entities.
bool well_formed(const std::string& xml, std::string& why) {
  std::vector<std::string> open;
  size_t pos = xml.find("?>");
  if (xml.rfind("<?xml ", 0) != 0 || pos == std::string::npos) return why = "no declaration", false;
  int roots = 0;
  for (pos += 2; (pos = xml.find('<', pos)) != std::string::npos;) {
    const size_t end = xml.find('>', pos);
    if (end == std::string::npos) return why = "a tag left open", false;
    const std::string tag = xml.substr(pos + 1, end - pos - 1);
    const std::regex start(R"(([a-z]+)( [A-Za-z:-]+="[^"<]*")*\s*/?)");
    if (tag[0] == '/') {
      if (open.empty() || open.back() != tag.substr(1))
        return why = "</" + tag + "> unmatched", false;
      open.pop_back();
    } else if (std::regex_match(tag, start)) {
      if (open.empty() && ++roots > 1) return why = "two roots", false;
      if (tag.back() != '/') open.push_back(tag.substr(0, tag.find(' ')));
    } else {
      return why = "a malformed tag <" + tag + ">", false;
    }
    pos = end;
  }
  const std::regex stray("&(?!(lt|gt|amp|quot|apos);)");
  if (std::regex_search(xml, stray)) return why = "a stray &", false;
  if (!open.empty()) return why = "<" + open.back() + "> not closed", false;
  return true;
}

// ---------------------------------------------------------------- checks

// The scale the title block states: the denominator of "М 1:N", 0 for a scheme.
int stated_scale(const std::vector<std::string>& labels) {
  for (const std::string& l : labels) {
    if (l.rfind("М 1:", 0) == 0) return std::stoi(l.substr(std::string("М 1:").size()));
  }
  return 0;
}

// The listing's value of each name a label may write as "name = value".
std::map<std::string, const Number*> named_values(const CrawlgndListing& v) {
  return {{"sigma_g", &v.sigma_g}, {"el", &v.el}, {"eb", &v.eb},   {"lg", &v.lg}, {"bg", &v.bg},
          {"l1", &v.l1},           {"b1", &v.b1}, {"eta", &v.eta}, {"eg", &v.eg}, {"ec", &v.ec},
          {"g1", &v.g1},           {"c1", &v.c1}, {"f1", &v.f1},   {"ng", &v.ng}, {"nc", &v.nc}};
}

// Every "name = number" of the labels writes the listing's text of that
// value; gives the names written.
std::set<std::string> check_named_numbers(const std::vector<std::string>& labels,
                                          const CrawlgndListing& v) {
  const auto values = named_values(v);
  const std::regex named(R"(([a-z_0-9]+) = ([^ ;,°]+))");
  std::set<std::string> seen;
  for (const std::string& l : labels) {
    for (auto it = std::sregex_iterator(l.begin(), l.end(), named); it != std::sregex_iterator();
         ++it) {
      const std::string name = (*it)[1], text = (*it)[2];
      const auto value = values.find(name);
      if (value == values.end()) {
        ADD_FAILURE() << "\"" << l << "\" names no value of the listing";
        continue;
      }
      EXPECT_EQ(text, value->second->text) << l;
      seen.insert(name);
    }
  }
  return seen;
}

struct Sheet {
  std::string svg;
  std::vector<std::string> labels;
  std::vector<std::string> faults;
};

Sheet sheet_of(const Listing& listing) {
  const auto& v = std::get<CrawlgndListing>(listing.values);
  Drawing d = crawlgnd_sheet(listing, v);
  Sheet s;
  for (const PlacedLabel& l : d.labels()) s.labels.push_back(l.text);
  s.faults = d.layout_faults();
  s.svg = d.finish();
  EXPECT_EQ(s.svg, draw_crawlgnd(listing, v));
  return s;
}

// What holds for every listing: the sheet is sound, its labels are the
// labels of the document, and every number is the listing's.
void check_sound(const Sheet& s, const CrawlgndListing& v) {
  for (const std::string& f : s.faults) ADD_FAILURE() << f;
  std::string why;
  EXPECT_TRUE(well_formed(s.svg, why)) << why;
  EXPECT_EQ(texts(s.svg), s.labels);
  check_named_numbers(s.labels, v);
  // The bars' values are the forces as the verdict's line repeats them.
  const auto has = [&](const std::string& t) {
    return std::find(s.labels.begin(), s.labels.end(), t) != s.labels.end();
  };
  EXPECT_TRUE(has(v.verdict_sigma_g.text)) << v.verdict_sigma_g.text;
  EXPECT_TRUE(has(v.verdict_nu.text)) << v.verdict_nu.text;
}

const Rectangle* find_rectangle(const std::vector<Rectangle>& all, double width, double height,
                                bool dashed, double stroke) {
  for (const Rectangle& r : all) {
    if (r.dashed == dashed && std::abs(r.stroke - stroke) < 1e-9 &&
        std::abs(r.box.width() - width) < 2 * kWritten &&
        std::abs(r.box.height() - height) < 2 * kWritten) {
      return &r;
    }
  }
  return nullptr;
}

// At the stated scale: the track's outline is lg × bg; the reduced area,
// l1 × b1, shares its right and upper sides (el counts to the right, eb up
// the sheet), so that its middle is the resultant's point, el and eb from the
// track's middle within the listing's rounding; the point is drawn there.
void check_plan_to_scale(const Sheet& s, const CrawlgndListing& v, int denominator) {
  const Scale scale{denominator};
  const std::vector<Rectangle> all = rectangles(s.svg);
  const Rectangle* track =
      find_rectangle(all, scale.mm(v.lg.value), scale.mm(v.bg.value), false, kThickLine);
  ASSERT_NE(track, nullptr) << "no outline " << v.lg.text << " × " << v.bg.text
                            << " at 1:" << denominator;
  const Point middle{(track->box.left + track->box.right) / 2,
                     (track->box.top + track->box.bottom) / 2};
  const Point point{middle.x + scale.mm(v.el.value), middle.y - scale.mm(v.eb.value)};
  bool drawn = false;
  for (const std::string& c : tags(s.svg, "circle")) {
    drawn |= std::abs(number_attribute(c, "cx") - point.x) < kWritten &&
             std::abs(number_attribute(c, "cy") - point.y) < kWritten;
  }
  EXPECT_TRUE(drawn) << "no resultant's point at " << point.x << " " << point.y;
  if (v.l1.value <= 0 || v.b1.value <= 0) return;
  const Rectangle* reduced =
      find_rectangle(all, scale.mm(v.l1.value), scale.mm(v.b1.value), true, kThinLine);
  ASSERT_NE(reduced, nullptr) << "no reduced area " << v.l1.text << " × " << v.b1.text;
  EXPECT_NEAR(reduced->box.right, track->box.right, kWritten);
  EXPECT_NEAR(reduced->box.top, track->box.top, kWritten);
  // l1, b1, lg, bg, el and eb are each printed to 0.005: 1.5 times that apart.
  const double rounding = scale.mm(0.0075) + 2 * kWritten;
  EXPECT_NEAR((reduced->box.left + reduced->box.right) / 2, point.x, rounding);
  EXPECT_NEAR((reduced->box.top + reduced->box.bottom) / 2, point.y, rounding);
}

// The two bars, the 5 mm high thick rectangles of the side column, on one
// scale from one zero line.
void check_bars(const Sheet& s, const CrawlgndListing& v) {
  std::vector<Box> bars;
  for (const Rectangle& r : rectangles(s.svg)) {
    if (!r.dashed && r.stroke == kThickLine && r.box.left > 197 &&
        std::abs(r.box.height() - 5) < kWritten) {
      bars.push_back(r.box);
    }
  }
  const double sigma = v.verdict_sigma_g.value, nu = v.verdict_nu.value;
  if (sigma == 0 || nu == 0) return;  // a bar of nought is not drawn
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_LT(bars[0].top, bars[1].top);
  // The millimetres per unit of force that the longer bar gives the shorter.
  const bool first_longer = std::abs(sigma) >= std::abs(nu);
  const double k =
      first_longer ? bars[0].width() / std::abs(sigma) : bars[1].width() / std::abs(nu);
  EXPECT_NEAR(bars[0].width(), k * std::abs(sigma), 2 * kWritten);
  EXPECT_NEAR(bars[1].width(), k * std::abs(nu), 2 * kWritten);
  const double zero0 = sigma > 0 ? bars[0].left : bars[0].right;
  const double zero1 = nu > 0 ? bars[1].left : bars[1].right;
  EXPECT_NEAR(zero0, zero1, kWritten);
}

// The title block: the heading's student, group and date and the verdict.
void check_title_block(const Sheet& s, const Listing& l, const CrawlgndListing& v) {
  const auto has = [&](const std::string& t) {
    return t.empty() || std::find(s.labels.begin(), s.labels.end(), t) != s.labels.end();
  };
  EXPECT_TRUE(has(l.heading.student)) << l.heading.student;
  EXPECT_TRUE(has(l.heading.group)) << l.heading.group;
  EXPECT_TRUE(has(l.heading.date)) << l.heading.date;
  EXPECT_TRUE(has(v.holds ? "Грунтовое основание выдержит опорное давление крана"
                          : "Основание не выдержит давления нагруженной опоры крана"));
}

void check_all(const Listing& l, const std::set<std::string>& names_expected) {
  const auto& v = std::get<CrawlgndListing>(l.values);
  const Sheet s = sheet_of(l);
  check_sound(s, v);
  check_title_block(s, l, v);
  check_bars(s, v);
  const std::set<std::string> seen = check_named_numbers(s.labels, v);
  for (const std::string& name : names_expected) EXPECT_TRUE(seen.count(name)) << name;
  if (const int denominator = stated_scale(s.labels)) check_plan_to_scale(s, v, denominator);
}

const std::set<std::string> kEveryName = {"sigma_g", "el", "eb", "lg", "bg", "l1", "b1", "eta",
                                          "eg",      "ec", "g1", "c1", "f1", "ng", "nc"};

// ---------------------------------------------------------------- the example

TEST(CraneDrawing, Example) {
  const Listing l = read_listing(read_file(std::string(EXAMPLES_DIR) + "/expected/crane1.dat"));
  const Sheet s = sheet_of(l);
  // The track 3.00 × 1.50 m fits the plan's 131 × 63 mm field at 1:25 (120 ×
  // 60 mm), not at 1:20 (150 mm).
  EXPECT_EQ(stated_scale(s.labels), 25);
  for (const char* text :
       {"lg = 3.00", "bg = 1.50", "l1 = 2.00", "b1 = 1.00", "el = 0.50", "eb = 0.25",
        "sigma_g = 5.5E+00", "5.5000000000E+00", "5.8000000000E+00", "Гусеничный кран ДЭК-251",
        "Петров  Сергей", "V-12", "15    мая   1992 г.", "М 1:25"}) {
    EXPECT_NE(std::find(s.labels.begin(), s.labels.end(), text), s.labels.end()) << text;
  }
  const std::vector<Rectangle> all = rectangles(s.svg);
  const Rectangle* track = find_rectangle(all, 120, 60, false, kThickLine);
  const Rectangle* reduced = find_rectangle(all, 80, 40, true, kThinLine);
  ASSERT_TRUE(track && reduced);
  // The resultant 0.50 m right of and 0.25 m above the middle: 20 and 10 mm.
  EXPECT_NEAR(reduced->box.left - track->box.left, 40, kWritten);
  EXPECT_NEAR(reduced->box.top, track->box.top, kWritten);
  check_all(l, kEveryName);
}

// ---------------------------------------------------------------- the runs

#ifndef _WIN32

// The listing CRAWLGND writes from the answers after the heading: the crane,
// then qk gm gu, el eb, lg bg, g1 c1 f1, ng nc, each line as typed.
Listing crane_listing(const std::string& student, const std::string& crane,
                      const std::string& numbers) {
  testing_support::TempDir dir;
  testing_support::run_program(
      CRAWLGND_PATH, student + "\nРоссия\n15 мая\n12\ncrane\n" + crane + "\n" + numbers + "\n\n",
      dir);
  return read_listing(dir.read("crane.dat"));
}

struct CraneRun {
  const char* what;
  const char* crane;
  const char* numbers;
  bool to_scale;
};

TEST(CraneDrawing, ExtremeButValidListings) {
  const std::string long_crane(200, 'W');
  const CraneRun kRuns[] = {
      {"the base fails", "ДЭК-251", "5 1 0.5\n0.5 0.25\n3 1.5\n2 1 20\n1 1", true},
      {"eccentricities the other way", "КС", "4 1 0.5\n-0.4 -0.2\n3 1.5\n2 1 20\n1 1", true},
      {"no eccentricity", "КС", "4 1 0.5\n0 0\n3 1.5\n2 1 20\n1 1", true},
      {"the resultant beyond the track: no reduced area", "КС",
       "4 1 0.5\n2 0.25\n3 1.5\n2 1 20\n1 1", true},
      {"a tiny track", "КС", "0.004 0.001 0.0005\n0.005 0.002\n0.05 0.02\n2 1 20\n1 1", true},
      {"a short wide track", "КС", "4 1 0.5\n0.05 0.25\n0.5 3\n2 1 20\n1 1", true},
      {"a huge track", "КС", "4E6 1E5 5E4\n50 20\n500 200\n2 1 20\n1 1", true},
      {"a track too narrow for its length: a scheme", "КС", "4 1 0.5\n1 0.01\n40 0.5\n2 1 20\n1 1",
       false},
      {"a negative length: a scheme", "КС", "4 1 0.5\n0.5 0.25\n-3 1.5\n2 1 20\n1 1", false},
      {"negative weights", "КС", "-4 -1 -0.5\n0.5 0.25\n3 1.5\n2 1 20\n1 1", true},
      {"a negative limit force", "КС", "4 1 0.5\n0.5 0.25\n3 1.5\n-2 -1 20\n1 1", true},
      {"wide values", "КС", "1E30 1E30 1E30\n0.5 0.25\n3 1.5\n1E20 1E20 20\n1E10 1E10", true},
      {"a long crane type", long_crane.c_str(), "4 1 0.5\n0.5 0.25\n3 1.5\n2 1 20\n1 1", true},
  };
  for (const CraneRun& r : kRuns) {
    SCOPED_TRACE(r.what);
    const Listing l = crane_listing("Иванов\nИван", r.crane, r.numbers);
    const Sheet s = sheet_of(l);
    EXPECT_EQ(stated_scale(s.labels) != 0, r.to_scale);
    if (!r.to_scale) {
      EXPECT_NE(std::find(s.labels.begin(), s.labels.end(), "Схема"), s.labels.end());
    }
    check_all(l, kEveryName);
  }
}

// A small generator of the same numbers on every system.
class Numbers {
 public:
  explicit Numbers(unsigned seed) : state_(seed) {}
  // A value from `low` to `high` in steps of `step`, as typed.
  std::string next(double low, double high, double step) {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    const long steps = std::lround((high - low) / step);
    const double v =
        low + static_cast<double>((state_ >> 33) % static_cast<unsigned long>(steps + 1)) * step;
    std::ostringstream text;
    text.precision(6);
    text << std::fixed << v;
    return text.str();
  }

 private:
  unsigned long long state_;
};

// Ordinary cranes and soils: every value is on the sheet, the plan to scale.
TEST(CraneDrawing, VariedRuns) {
  Numbers n(1992);
  for (int run = 0; run < 10; ++run) {
    SCOPED_TRACE(run);
    const std::string numbers =
        n.next(20, 400, 0.5) + " " + n.next(0, 50, 0.25) + " " + n.next(0, 5, 0.05) + "\n" +
        n.next(-0.8, 0.8, 0.01) + " " + n.next(-0.3, 0.3, 0.01) + "\n" + n.next(2.5, 8, 0.05) +
        " " + n.next(0.7, 1.6, 0.05) + "\n" + n.next(1.5, 2.2, 0.01) + " " + n.next(0, 5, 0.25) +
        " " + n.next(5, 40, 1) + "\n" + n.next(0.5, 60, 0.01) + " " + n.next(5, 75, 0.01);
    const Listing l = crane_listing("Петров\nСергей", "МКГ-" + std::to_string(run), numbers);
    EXPECT_NE(stated_scale(sheet_of(l).labels), 0);
    check_all(l, kEveryName);
  }
}

#endif  // _WIN32

// ---------------------------------------------------------------- rendering

TEST(CraneDrawing, RendersWithoutAWarning) {
  if (std::system("rsvg-convert --version >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "rsvg-convert (Debian package librsvg2-bin) is not installed: "
                    "the drawing's rendering is not checked";
  }
  const std::filesystem::path dir =
      std::filesystem::path(testing::TempDir()) /
      ("drawing_crawlgnd_" +
       std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  std::filesystem::create_directories(dir);
  const Listing l = read_listing(read_file(std::string(EXAMPLES_DIR) + "/expected/crane1.dat"));
  const auto render = [&](const std::string& svg, const std::string& name, std::string& errors) {
    std::ofstream(dir / (name + ".svg"), std::ios::binary) << svg;
    const std::string command = "rsvg-convert '" + (dir / (name + ".svg")).string() + "' -o '" +
                                (dir / (name + ".png")).string() + "' 2>'" +
                                (dir / (name + ".err")).string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    errors = read_file(dir / (name + ".err"));
    return read_file(dir / (name + ".png"));
  };
  std::string errors, blank_errors;
  const std::string png =
      render(draw_crawlgnd(l, std::get<CrawlgndListing>(l.values)), "crane1", errors);
  EXPECT_EQ(errors, "");
  ASSERT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  SvgWriter blank(Page::a4_landscape());
  blank.element("rect", {number("width", 297), number("height", 210), {"fill", "#fff"}});
  EXPECT_NE(png, render(blank.finish(), "blank", blank_errors));
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}

}  // namespace
}  // namespace site_report
