#include "drawing_mastl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "listing_reader.h"
#include "test_files.h"

#if !defined(_WIN32)
#include "redirected_run.h"
#include "temp_dir.h"
#endif

namespace site_report {
namespace {

using test_files::read_file;

std::string example_listing() {
  return read_file(std::string(EXAMPLES_DIR) + "/expected/MASTL2.DOC");
}

// The texts of the document's text elements, in order.
std::vector<std::string> texts_of(const std::string& svg) {
  std::vector<std::string> texts;
  for (size_t at = svg.find("<text "); at != std::string::npos; at = svg.find("<text ", at + 1)) {
    const size_t start = svg.find('>', at) + 1, end = svg.find("</text>", start);
    texts.push_back(svg.substr(start, end - start));
  }
  return texts;
}

// The corners of each path drawn with the thick line, "Mx yLx y...".
std::vector<std::vector<Point>> thick_paths(const std::string& svg) {
  std::vector<std::vector<Point>> paths;
  for (size_t at = svg.find("<path d=\""); at != std::string::npos;
       at = svg.find("<path d=\"", at + 1)) {
    const size_t start = at + 9, end = svg.find('"', start);
    const size_t close = svg.find("/>", end);
    if (svg.substr(end, close - end).find("stroke-width=\"0.60\"") == std::string::npos) continue;
    std::string d = svg.substr(start, end - start);
    if (d.find('A') != std::string::npos) continue;  // an arc
    for (char& c : d) {
      if (c == 'M' || c == 'L' || c == 'Z') c = ' ';
    }
    std::istringstream in(d);
    std::vector<Point> points;
    Point p;
    while (in >> p.x >> p.y) points.push_back(p);
    paths.push_back(points);
  }
  return paths;
}

// The denominator of the first text that is `prefix` followed by "1:N".
std::optional<int> scale_in(const std::vector<std::string>& texts, const std::string& prefix) {
  for (const std::string& t : texts) {
    if (t.rfind(prefix + "1:", 0) == 0) return std::stoi(t.substr(prefix.size() + 2));
  }
  return std::nullopt;
}

// What the listing says each named number of the drawing is.
std::map<std::string, const Number*> named_numbers(const MastlListing& v) {
  return {{"A", &v.A},          {"B", &v.B},          {"R", &v.R},     {"H", &v.H},
          {"TR", &v.TR},        {"R1", &v.R1},        {"R2", &v.R2},   {"R3", &v.R3},
          {"R4", &v.R4},        {"CS1", &v.CS1},      {"CS2", &v.CS2}, {"CS3", &v.CS3},
          {"CS4", &v.CS4},      {"URA", &v.URA},      {"URB", &v.URB}, {"N1", &v.N1},
          {"N2 = N3", &v.N2},   {"N2", &v.N2},        {"N3", &v.N2},   {"NS", &v.NS},
          {"DRW", &v.lamp_DRW}, {"DRL", &v.lamp_DRL}, {"WE", &v.WE},   {"EN", &v.EN}};
}

// A drawing of a listing, and what is checked on it.
struct Drawn {
  Listing listing;
  MastlListing v;
  std::string svg;
  std::vector<std::string> faults;
  std::vector<std::string> texts;
};

Drawn drawn(const std::string& bytes) {
  Drawn d{read_listing(bytes), {}, {}, {}, {}};
  d.v = std::get<MastlListing>(d.listing.values);
  d.svg = draw_mastl(d.listing, d.v, &d.faults);
  d.texts = texts_of(d.svg);
  return d;
}

// Every "name = number" of every label is the listing's text of that number
// (a unit or a degree sign may follow), and each number is drawn somewhere.
void expect_numbers_as_listed(const Drawn& d) {
  const std::map<std::string, const Number*> numbers = named_numbers(d.v);
  std::map<std::string, int> seen;
  for (const std::string& text : d.texts) {
    // "S1: N1 = 8", "N1 = 8, N2 = N3 = 5", "DRW = 700 Вт", "CS1 = 47.89°".
    std::string rest = text.substr(text.find(':') == std::string::npos ? 0 : text.find(':') + 1);
    std::istringstream parts(rest);
    std::string part;
    while (std::getline(parts, part, ',')) {
      const size_t eq = part.rfind(" = ");
      if (eq == std::string::npos) continue;
      // The name is the last word before " = " ("Норма EN"), or "N2 = N3".
      std::string name = part.substr(0, eq);
      const bool pair = name.size() >= 5 && name.compare(name.size() - 5, 5, " = N3") == 0;
      const size_t word = pair ? name.rfind(' ', name.size() - 6) : name.rfind(' ');
      if (word != std::string::npos) name = name.substr(word + 1);
      // The number's characters, before a unit, a degree sign or a colon.
      std::string value = part.substr(eq + 3);
      value = value.substr(0, value.find_first_not_of("0123456789.E+-*"));
      const auto n = numbers.find(name);
      ASSERT_NE(n, numbers.end()) << text;
      EXPECT_EQ(value, n->second->text) << text;
      ++seen[name];
    }
  }
  for (const char* name :
       {"A",   "B",   "R",   "H",  "TR", "R1", "R2", "R3",  "R4",  "CS1", "CS2", "CS3",
        "CS4", "URA", "URB", "N1", "N2", "N3", "NS", "DRW", "DRL", "WE",  "EN"}) {
    const bool drawn = seen[name] > 0 || (std::string(name) == "N2" && seen["N2 = N3"] > 0);
    EXPECT_TRUE(drawn) << name << " is not on the drawing";
  }
}

// The site is the thick rectangle in the plan's area: B across and A upright,
// each the plan's scale times the listing's side.
void expect_site_to_scale(const Drawn& d) {
  const std::optional<int> scale = scale_in(d.texts, "М ");
  ASSERT_TRUE(scale) << "the title block states no scale";
  const Box area = kMastlPlanArea.inflated(1);
  int sites = 0;
  for (const std::vector<Point>& p : thick_paths(d.svg)) {
    if (p.size() != 4) continue;
    const Box b{std::min(p[0].x, p[2].x), std::min(p[0].y, p[2].y), std::max(p[0].x, p[2].x),
                std::max(p[0].y, p[2].y)};
    if (!area.contains(b)) continue;
    ++sites;
    EXPECT_NEAR(b.width(), std::abs(d.v.B.value) * 1000 / *scale, 0.011);
    EXPECT_NEAR(b.height(), std::abs(d.v.A.value) * 1000 / *scale, 0.011);
  }
  EXPECT_EQ(sites, 1);
  // The mast of the inset, upright and thick, is H at the inset's scale.
  const std::optional<int> inset = scale_in(d.texts, "Мачта, вид сбоку, М ");
  ASSERT_TRUE(inset);
  int masts = 0;
  for (const std::vector<Point>& p : thick_paths(d.svg)) {
    if (p.size() != 2 || p[0].x != p[1].x || p[0].x < kMastlPlanArea.right) continue;
    ++masts;
    EXPECT_NEAR(std::abs(p[1].y - p[0].y), d.v.H.value * 1000 / *inset, 0.011);
  }
  EXPECT_EQ(masts, 1);
}

void expect_sound(const Drawn& d) {
  for (const std::string& f : d.faults) ADD_FAILURE() << f;
  // The title block carries the heading and the program's title.
  for (const std::string& field : {d.listing.heading.student, d.listing.heading.group,
                                   std::string("Прожекторное освещение площадки")}) {
    if (field.empty()) continue;
    EXPECT_NE(d.svg.find(field), std::string::npos) << field;
  }
}

TEST(MastlDrawing, ExampleShowsTheListingsNumbersToScale) {
  const Drawn d = drawn(example_listing());
  expect_numbers_as_listed(d);
  expect_site_to_scale(d);
  expect_sound(d);
  // 200 × (100 + 2 × 25) m fit the plan's 200 mm at 1:1000.
  EXPECT_EQ(scale_in(d.texts, "М "), 1000);
  EXPECT_EQ(scale_in(d.texts, "Мачта, вид сбоку, М "), 1000);
}

// Where no standard scale holds the site, the plan is a scheme and says so.
TEST(MastlDrawing, SiteTooLongForAnyScaleIsASchemeAndStaysOnTheSheet) {
  // The site 100 km long, as a listing written elsewhere might hold it.
  Listing l = read_listing(example_listing());
  MastlListing v = std::get<MastlListing>(l.values);
  v.B.text = "100000";
  v.B.value = 100000;
  std::vector<std::string> faults;
  const std::string svg = draw_mastl(l, v, &faults);
  for (const std::string& f : faults) ADD_FAILURE() << f;
  const std::vector<std::string> texts = texts_of(svg);
  EXPECT_FALSE(scale_in(texts, "М ").has_value());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Схема"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "B = 100000"), texts.end());
}

// A folder of its own for a test's files.
struct Scratch {
  std::filesystem::path path =
      std::filesystem::path(testing::TempDir()) /
      ("drawing_mastl_" +
       std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  Scratch() { std::filesystem::create_directories(path); }
  ~Scratch() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

TEST(MastlDrawing, IsWellFormedAndRendersWithoutAWarning) {
  const Scratch scratch;
  const std::filesystem::path svg = scratch.path / "MASTL2.svg", png = scratch.path / "MASTL2.png",
                              err = scratch.path / "err.txt";
  std::ofstream(svg, std::ios::binary) << drawn(example_listing()).svg;
  if (std::system("xmllint --version >/dev/null 2>&1") == 0) {
    EXPECT_EQ(std::system(("xmllint --noout '" + svg.string() + "'").c_str()), 0);
  } else {
    std::cout << "xmllint (Debian package libxml2-utils) is absent: well-formedness not checked\n";
  }
  if (std::system("rsvg-convert --version >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "rsvg-convert (Debian package librsvg2-bin) is not installed: "
                    "the drawing's rendering is not checked";
  }
  const std::string command =
      "rsvg-convert '" + svg.string() + "' -o '" + png.string() + "' 2>'" + err.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << read_file(err);
  EXPECT_EQ(read_file(err), "");
  const std::string picture = read_file(png);
  ASSERT_EQ(picture.substr(0, 8), "\x89PNG\r\n\x1a\n");
  // Not blank: a blank A4 landscape sheet compresses to far less.
  EXPECT_GT(picture.size(), 20000u);
}

#if !defined(_WIN32)
// Listings of the built MASTL from varied answers, the extremes among them:
// a site 40 times longer than wide, one 13 times wider than long, a narrow
// strip of 5 m, a negative length, a tilt of 55 degrees.
TEST(MastlDrawing, RunsOfTheProgramShowTheirNumbersToScale) {
  struct Case {
    const char* answers;
  };
  const Case kCases[] = {
      {"2\n100 200\n20\n"},  {"10\n40 400\n15\n"}, {"2\n300 100\n40\n"},
      {"2\n4000 300\n40\n"}, {"3\n5 500\n30\n"},   {"2\n100 -200\n20\n"},
      {"4\n60 150\n18\n"},   {"1\n120 380\n33\n"}, {"7\n250 260\n36\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.answers);
    testing_support::TempDir dir;
    testing_support::run_program(MASTL_PATH, c.answers, dir);
    const std::string bytes = dir.read("MASTL2.DOC");
    ASSERT_EQ(testing_support::listing_lines(bytes).size(), 41u) << "a run stopped short";
    const Drawn d = drawn(bytes);
    expect_numbers_as_listed(d);
    if (scale_in(d.texts, "М ")) expect_site_to_scale(d);
    expect_sound(d);
  }
}
#endif

}  // namespace
}  // namespace site_report
