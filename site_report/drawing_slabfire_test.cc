// The drawing of SLABFIRE's listing, on the example listing and on listings
// the built SLABFIRE writes from varied and extreme answers.
#include "drawing_slabfire.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "listing_reader.h"
#include "test_files.h"

#ifndef _WIN32
#include "redirected_run.h"
#include "temp_dir.h"
#endif

namespace site_report {
namespace {

using test_files::read_file;

const std::string kExamples = EXAMPLES_DIR;

TEST(DecimalLogarithm, AgreesWithTheSystemsToTheLastBits) {
  for (const double x : {1.0, 10.0, 2.0, 0.5, 0.7, 1.4142, 361.0, 481.0, 961.0, 1e-30, 3e-300,
                         1.7e38, 1e300, 123456.789}) {
    EXPECT_NEAR(decimal_logarithm(x), std::log10(x), 4e-16 * std::max(1.0, std::abs(std::log10(x))))
        << x;
  }
  EXPECT_EQ(decimal_logarithm(1), 0);
  for (const double x : {0.0, -1.0, std::nan(""), HUGE_VAL}) EXPECT_EQ(decimal_logarithm(x), 0);
}

// The standard fire's temperatures as its tables give them: 842, 945, 1006
// and 1049 °C after half an hour, one, one and a half and two hours.
TEST(StandardFire, ReachesItsTabledTemperatures) {
  struct Case {
    double minutes, celsius;
  };
  const Case kCases[] = {{0, 20}, {30, 842}, {60, 945}, {90, 1006}, {120, 1049}, {240, 1153}};
  for (const Case& c : kCases) {
    EXPECT_NEAR(standard_fire_temperature(c.minutes), c.celsius, 0.5) << c.minutes;
  }
}

// A path of two points, and a circle, as the SVG holds them.
struct Segment {
  double x1, y1, x2, y2;
  bool thick;
};
struct Circle {
  double cx, cy, r;
};

std::vector<Segment> two_point_paths(const std::string& svg) {
  std::vector<Segment> out;
  std::istringstream in(svg);
  for (std::string line; std::getline(in, line);) {
    Segment s{};
    char tail = 0;
    if (std::sscanf(line.c_str(), "<path d=\"M%lf %lfL%lf %lf%c", &s.x1, &s.y1, &s.x2, &s.y2,
                    &tail) == 5 &&
        tail == '"') {
      s.thick = line.find("stroke-width=\"0.60\"") != std::string::npos;
      out.push_back(s);
    }
  }
  return out;
}

std::vector<Circle> circles(const std::string& svg) {
  std::vector<Circle> out;
  std::istringstream in(svg);
  for (std::string line; std::getline(in, line);) {
    Circle c{};
    if (std::sscanf(line.c_str(), "<circle cx=\"%lf\" cy=\"%lf\" r=\"%lf\"", &c.cx, &c.cy, &c.r) ==
        3) {
      out.push_back(c);
    }
  }
  return out;
}

// The numbers the sheet names: the text after each "name=" that stands at the
// start of a label or after a blank or a colon, to its first blank.
std::multimap<std::string, std::string> named_numbers(const std::vector<PlacedLabel>& labels) {
  std::multimap<std::string, std::string> out;
  const char* names[] = {"h",        "T_cr", "ro_w", "NormLimit", "TauLimit", "k_sect·TauLimit",
                         "DeltaFire"};
  for (const PlacedLabel& l : labels) {
    const std::string& t = l.text;
    for (const char* name : names) {
      const std::string key = std::string(name) + "=";
      for (size_t at = t.find(key); at != std::string::npos; at = t.find(key, at + 1)) {
        if (at > 0 && t[at - 1] != ' ' && t[at - 1] != ':') continue;
        const size_t from = at + key.size();
        out.emplace(name, t.substr(from, t.find(' ', from) - from));
      }
    }
  }
  return out;
}

// What every sheet of a listing must hold, whatever its values.
void expect_sound_sheet(const Listing& l, const SlabfireListing& v, const SlabfireSheet& sheet,
                        std::optional<std::string> scale_expected = std::nullopt) {
  for (const std::string& f : sheet.faults) ADD_FAILURE() << f;

  // Every number the sheet names is the listing's text, and the listing
  // prints it on its line.
  const std::map<std::string, const Number*> listing_numbers{{"h", &v.h},
                                                             {"T_cr", &v.T_cr},
                                                             {"ro_w", &v.ro_w},
                                                             {"NormLimit", &v.NormLimit},
                                                             {"TauLimit", &v.TauLimit},
                                                             {"k_sect·TauLimit", &v.TauLimit_sect},
                                                             {"DeltaFire", &v.DeltaFire}};
  const auto named = named_numbers(sheet.labels);
  for (const auto& [name, number] : listing_numbers) {
    if (name != "k_sect·TauLimit" || v.TauLimit_sect.text != v.TauLimit.text) {
      EXPECT_TRUE(named.count(name)) << name << " is not on the sheet";
    }
    ASSERT_GE(number->line, 1) << name;
    EXPECT_NE(l.lines[number->line - 1].find(number->text), std::string::npos) << name;
  }
  for (const auto& [name, text] : named) {
    EXPECT_EQ(text, listing_numbers.at(name)->text) << name;
  }

  // The title block: the student, group and date of the heading, the scale
  // note and the verdict.
  const Box block = Drawing(Page::a4_landscape()).title_block_area();
  std::vector<std::string> in_block;
  for (const PlacedLabel& p : sheet.labels) {
    if (block.contains(p.outline.bounds())) in_block.push_back(p.text);
  }
  const auto has = [&](const std::string& text) {
    return std::find(in_block.begin(), in_block.end(), text) != in_block.end();
  };
  EXPECT_TRUE(has(l.heading.student)) << l.heading.student;
  EXPECT_TRUE(has(l.heading.group));
  EXPECT_TRUE(has(l.heading.date));
  // The verdict, over one or two lines, is the block's last text.
  std::string verdict;
  for (const std::string& t : in_block) {
    if (t.find("Требования") == 0 || !verdict.empty()) verdict += t + " ";
  }
  EXPECT_NE(verdict.find("DeltaFire=" + v.DeltaFire.text + " "), std::string::npos) << verdict;
  EXPECT_EQ(verdict.find("не выполняются") != std::string::npos, !v.met) << verdict;

  // The slab's thickness: its two faces, the only thick straight lines of
  // two points outside the title block, lie the scale's times h apart.
  std::string note;
  for (const std::string& t : in_block) {
    if (t.rfind("М 1:", 0) == 0 || t == "Схема") note = t;
  }
  ASSERT_FALSE(note.empty()) << "no scale note";
  if (scale_expected) {
    EXPECT_EQ(note, *scale_expected);
  }
  std::vector<Segment> faces;
  for (const Segment& s : two_point_paths(sheet.svg)) {
    if (s.thick && s.y1 == s.y2 && s.y1 < block.top) faces.push_back(s);
  }
  ASSERT_EQ(faces.size(), 2u);
  EXPECT_EQ(faces[0].x1, faces[1].x1);
  EXPECT_EQ(faces[0].x2, faces[1].x2);
  if (note != "Схема") {
    const int denominator = std::stoi(note.substr(std::string("М 1:").size()));
    EXPECT_NE(std::find(kStandardScales.begin(), kStandardScales.end(), denominator),
              kStandardScales.end());
    EXPECT_NEAR(std::abs(faces[1].y1 - faces[0].y1), v.h.value * 1000 / denominator, 0.0101);
  }
}

Listing example() { return read_listing(read_file(kExamples + "/expected/slab1.dat")); }

TEST(SlabfireDrawing, Example) {
  const Listing l = example();
  const auto& v = std::get<SlabfireListing>(l.values);
  const SlabfireSheet sheet = draw_slabfire_sheet(l, v);
  // h = 0.200 m: 200 mm at 1:2 leaves no room; 40 mm at 1:5.
  expect_sound_sheet(l, v, sheet, "М 1:5");
  EXPECT_EQ(draw_slabfire(l, v), sheet.svg);
  const auto named = named_numbers(sheet.labels);
  for (const char* name : {"h", "T_cr", "NormLimit", "TauLimit", "DeltaFire"}) {
    EXPECT_TRUE(named.count(name)) << name;
  }
}

// The limits stand on the time axis where their hours fall, each with its
// point on the curve at the standard fire's temperature for that time.
TEST(SlabfireDrawing, ExampleMarksTheLimitsOnTheStandardFire) {
  const Listing l = example();
  const auto& v = std::get<SlabfireListing>(l.values);
  const SlabfireSheet sheet = draw_slabfire_sheet(l, v);
  // The ticks' texts: those of the time axis centred under their ticks, those
  // of the temperature axis one above another at its left.
  std::map<std::string, Box> ticks;
  for (const PlacedLabel& p : sheet.labels) ticks.emplace(p.text, p.outline.bounds());
  for (const char* t : {"0.0", "2.0", "0", "1200"}) ASSERT_TRUE(ticks.count(t)) << t;
  const auto centre_x = [](const Box& b) { return (b.left + b.right) / 2; };
  const auto centre_y = [](const Box& b) { return (b.top + b.bottom) / 2; };
  const double x0 = centre_x(ticks["0.0"]), per_hour = (centre_x(ticks["2.0"]) - x0) / 2;
  const double per_degree = (centre_y(ticks["0"]) - centre_y(ticks["1200"])) / 1200;
  std::vector<Circle> points;
  for (const Circle& c : circles(sheet.svg)) {
    if (c.cx > x0) points.push_back(c);
  }
  ASSERT_EQ(points.size(), 2u);
  const double hours[] = {v.NormLimit.value, v.TauLimit.value};
  for (int i = 0; i < 2; ++i) EXPECT_NEAR(points[i].cx, x0 + per_hour * hours[i], 0.011);
  EXPECT_NEAR(
      points[0].cy - points[1].cy,
      (standard_fire_temperature(60 * hours[1]) - standard_fire_temperature(60 * hours[0])) *
          per_degree,
      0.011);
}

struct ScratchFolder {
  std::filesystem::path path =
      std::filesystem::path(testing::TempDir()) /
      ("drawing_slabfire_" +
       std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  ScratchFolder() { std::filesystem::create_directories(path); }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

// The sheet renders to a picture that is not blank, without a word on the
// renderer's error stream, and is well-formed XML.
void expect_renders(const std::string& svg, const std::string& name) {
  const ScratchFolder folder;
  const auto in = folder.path / (name + ".svg"), out = folder.path / (name + ".png"),
             err = folder.path / (name + ".err");
  std::ofstream(in, std::ios::binary) << svg;
  if (std::system("xmllint --version >/dev/null 2>&1") == 0) {
    EXPECT_EQ(
        std::system(("xmllint --noout '" + in.string() + "' 2>'" + err.string() + "'").c_str()), 0)
        << read_file(err);
  }
  ASSERT_EQ(std::system(("rsvg-convert -d 150 -p 150 '" + in.string() + "' -o '" + out.string() +
                         "' 2>'" + err.string() + "'")
                            .c_str()),
            0)
      << read_file(err);
  EXPECT_EQ(read_file(err), "");
  const std::string png = read_file(out);
  ASSERT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  // A blank A4 sheet at the same resolution compresses to a few kilobytes.
  EXPECT_GT(png.size(), 40000u);
}

bool have_renderer() { return std::system("rsvg-convert --version >/dev/null 2>&1") == 0; }

TEST(SlabfireDrawing, ExampleRenders) {
  if (!have_renderer()) {
    GTEST_SKIP() << "rsvg-convert (Debian package librsvg2-bin) is not installed: "
                    "the drawing's rendering is not checked";
  }
  const Listing l = example();
  expect_renders(draw_slabfire(l, std::get<SlabfireListing>(l.values)), "slab1");
}

#ifndef _WIN32

// The answers of a run: the example's, with the required limit, the critical
// temperature, the bar groups, the thickness and the section coefficient given.
struct Answers {
  std::string norm_limit = "0.75", t_cr = "500", groups = "1\n4 0.012\n0.02", h = "0.2",
              k_sect = "1";
};

std::string dialogue(const Answers& a) {
  return "Петров\nСергей\nРоссия\n12\n15 мая\n\nslab1\n2\n" + a.norm_limit +
         "\n3 2400\n0.62 0.5\n1.20 -3.5e-4\n0.71 8.4e-4\n390 2.1\n" + a.t_cr + "\n" + a.groups +
         "\n" + a.h + "\n\n" + a.k_sect + "\n\n";
}

Listing listing_of(const Answers& a) {
  testing_support::TempDir dir;
  testing_support::run_program(SLABFIRE_PATH, dialogue(a), dir);
  return read_listing(dir.read("slab1.dat"));
}

// Extreme but valid runs: a stated scale where the thickness allows one, a
// scheme where it does not, limits off the time axis, a failing verdict.
TEST(SlabfireDrawing, ExtremeRunsStayOnTheSheet) {
  struct Case {
    const char* what;
    Answers answers;
    const char* scale;  // expected from h: the largest standard scale that
                        // draws it 4 to 60 mm thick
  };
  const Case kCases[] = {
      {"required limit not met", {.norm_limit = "2"}, "М 1:5"},
      {"a hollow-core slab", {.k_sect = "0.9"}, "М 1:5"},
      {"a thin slab at full size", {.h = "0.006"}, "М 1:1"},
      {"a slab too thin for any scale", {.h = "0.002"}, "Схема"},
      {"a very thick slab", {.h = "400"}, "М 1:10000"},
      {"a slab beyond every scale", {.h = "1e4"}, "Схема"},
      {"a negative thickness", {.h = "-0.2"}, "Схема"},
      {"a zero thickness", {.h = "0"}, "Схема"},
      {"a negative required limit", {.norm_limit = "-1"}, "М 1:5"},
      {"a negative section coefficient", {.k_sect = "-1"}, "М 1:5"},
      {"steel next to its limit", {.t_cr = "1219.99"}, "М 1:5"},
      {"steel at 20 degrees", {.t_cr = "20"}, "М 1:5"},
      {"no bar groups", {.groups = "5"}, "М 1:5"},
      {"a huge required limit", {.norm_limit = "1000000"}, "М 1:5"},
      {"a tiny required limit", {.norm_limit = "0.0001"}, "М 1:5"},
      {"limits a hair apart", {.norm_limit = "1.7040"}, "М 1:5"},
      {"three groups, a thick slab",
       {.groups = "3\n2 0.02\n0.03\n3 0.01\n0.02\n1 0.016\n0.025", .h = "0.6"},
       "М 1:10"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const Listing l = listing_of(c.answers);
    const auto& v = std::get<SlabfireListing>(l.values);
    expect_sound_sheet(l, v, draw_slabfire_sheet(l, v), c.scale);
  }
}

TEST(SlabfireDrawing, FailingRunRenders) {
  if (!have_renderer()) {
    GTEST_SKIP() << "rsvg-convert (Debian package librsvg2-bin) is not installed: "
                    "the drawing's rendering is not checked";
  }
  const Listing l = listing_of({.norm_limit = "2", .k_sect = "0.9"});
  const auto& v = std::get<SlabfireListing>(l.values);
  ASSERT_FALSE(v.met);
  expect_renders(draw_slabfire(l, v), "failing");
}

// A small generator of the same numbers on every system.
class Numbers {
 public:
  explicit Numbers(unsigned seed) : state_(seed) {}
  // A value from `low` to `high` in steps of `step`, with `places` decimals.
  std::string next(double low, double high, double step, int places) {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    const long steps = std::lround((high - low) / step);
    const double x =
        low + static_cast<double>((state_ >> 33) % static_cast<unsigned long>(steps + 1)) * step;
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", places, x);
    return text;
  }

 private:
  unsigned long long state_;
};

TEST(SlabfireDrawing, VariedRuns) {
  Numbers numbers(1616);
  for (int run = 0; run < 12; ++run) {
    Answers a;
    a.norm_limit = numbers.next(0.25, 3, 0.05, 2);
    a.t_cr = numbers.next(400, 650, 10, 0);
    a.h = numbers.next(0.05, 0.5, 0.01, 2);
    a.k_sect = run % 3 == 0 ? "0.9" : "1";
    a.groups = "1\n" + numbers.next(2, 8, 1, 0) + " " + numbers.next(0.008, 0.025, 0.001, 3) +
               "\n" + numbers.next(0.01, 0.05, 0.005, 3);
    SCOPED_TRACE(run);
    const Listing l = listing_of(a);
    const auto& v = std::get<SlabfireListing>(l.values);
    expect_sound_sheet(l, v, draw_slabfire_sheet(l, v));
  }
}

#endif  // _WIN32

}  // namespace
}  // namespace site_report
