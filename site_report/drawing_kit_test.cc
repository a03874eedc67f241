#include "drawing_kit.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace site_report {
namespace {

constexpr double kEps = 1e-9;
// The stated advances, and the width of n small letters or digits at the
// labels' size.
constexpr double kA = kAdvance, kC = kCapitalAdvance;
constexpr double small(int n) { return n * kA * kTextSize; }

void expect_box(const Box& got, const Box& want, const std::string& what) {
  EXPECT_NEAR(got.left, want.left, kEps) << what;
  EXPECT_NEAR(got.top, want.top, kEps) << what;
  EXPECT_NEAR(got.right, want.right, kEps) << what;
  EXPECT_NEAR(got.bottom, want.bottom, kEps) << what;
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The segments "Mx yLx y" of the path data of the last path element.
std::vector<std::array<Point, 2>> last_path_segments(const std::string& svg) {
  const size_t at = svg.rfind("<path d=\"");
  const size_t start = at + 9, end = svg.find('"', start);
  std::string d = svg.substr(start, end - start);
  for (char& c : d) {
    if (c == 'M' || c == 'L') c = ' ';
  }
  std::istringstream in(d);
  std::vector<std::array<Point, 2>> segments;
  std::array<Point, 2> s;
  while (in >> s[0].x >> s[0].y >> s[1].x >> s[1].y) segments.push_back(s);
  return segments;
}

// A label's width: kCapitalAdvance for a capital, kAdvance for any other
// character, times the font size.
TEST(TextWidth, CountsCapitalsWider) {
  struct Case {
    const char* text;
    double size;
    double width;
  };
  const Case kCases[] = {
      {"", 3.5, 0},
      {"2400", 3.5, 4 * kA * 3.5},
      {"Схема", 4, (kC + 4 * kA) * 4},
      {"М 1:50", 2.5, (kC + 5 * kA) * 2.5},
      {"ΔFire", 3, (2 * kC + 3 * kA) * 3},
      {"±0.000", 3.5, 6 * kA * 3.5},
  };
  for (const Case& c : kCases) EXPECT_NEAR(text_width(c.text, c.size), c.width, kEps) << c.text;
}

TEST(Outline, StandsOnTheBaselineFromItsAnchor) {
  struct Case {
    Label label;
    Box bounds;
  };
  const Case kCases[] = {
      {{"Схема", {10, 20}, 4, Anchor::start},
       {10, 20 - 0.8 * 4, 10 + (kC + 4 * kA) * 4, 20 + 0.25 * 4}},
      {{"40", {70, 109}, 3.5, Anchor::middle},
       {70 - small(1), 109 - 2.8, 70 + small(1), 109 + 0.875}},
      {{"М 1:50", {100, 50}, 2.5, Anchor::end},
       {100 - (kC + 5 * kA) * 2.5, 50 - 2, 100, 50 + 0.625}},
      // Read from the bottom up: the text's top faces left.
      {{"1800", {24, 65}, 3.5, Anchor::middle, {0, -1}},
       {24 - 2.8, 65 - small(2), 24 + 0.875, 65 + small(2)}},
  };
  for (const Case& c : kCases) expect_box(outline(c.label).bounds(), c.bounds, c.label.text);
}

TEST(Overlap, NeedsSharedInteriorsAndSeesTurnedOutlines) {
  const auto square = [](double l, double t, double r, double b) {
    return Quad{{{{l, b}, {r, b}, {r, t}, {l, t}}}};
  };
  const auto diamond = [](double cx, double cy, double h) {
    return Quad{{{{cx - h, cy}, {cx, cy - h}, {cx + h, cy}, {cx, cy + h}}}};
  };
  struct Case {
    const char* what;
    Quad a, b;
    bool overlap;
  };
  const Case kCases[] = {
      {"crossing", square(0, 0, 10, 10), square(5, 5, 15, 15), true},
      {"one inside the other", square(0, 0, 10, 10), square(2, 2, 3, 3), true},
      {"sides touching", square(0, 0, 10, 10), square(10, 0, 20, 10), false},
      {"apart", square(0, 0, 10, 10), square(11, 11, 12, 12), false},
      // Their bounds overlap at the square's corner, the outlines do not.
      {"a diamond clear of a corner", square(0, 0, 10, 10), diamond(12, 12, 3), false},
      {"a diamond over a corner", square(0, 0, 10, 10), diamond(11, 11, 3), true},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(overlap(c.a, c.b), c.overlap) << c.what;
    EXPECT_EQ(overlap(c.b, c.a), c.overlap) << c.what;
  }
}

TEST(ShiftsAlong, TriesTheSpotThenEachWayFarther) {
  const std::vector<Point> shifts = shifts_along({0, 2}, 2);
  const std::vector<Point> want = {{0, 0}, {0, 2}, {0, -2}, {0, 4}, {0, -4}};
  ASSERT_EQ(shifts.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(shifts[i].x, want[i].x);
    EXPECT_EQ(shifts[i].y, want[i].y);
  }
}

TEST(Scale, FitsTheLargestStandardScale) {
  struct Case {
    double width_m, height_m, width_mm, height_mm;
    std::optional<int> denominator;
  };
  const Case kCases[] = {
      {2.4, 1.8, 120, 80, 25},  // 1:20 gives 120 × 90 mm, too high
      {2.4, 1.8, 120, 90, 20},  // exactly the paper
      {60, 40, 250, 180, 400},  // 1:200 gives 300 mm, too wide
      {0.1, 0.05, 200, 150, 1}, {1e6, 1, 250, 180, std::nullopt},
  };
  for (const Case& c : kCases) {
    const std::optional<Scale> s = fitting_scale(c.width_m, c.height_m, c.width_mm, c.height_mm);
    ASSERT_EQ(s.has_value(), c.denominator.has_value()) << c.width_m;
    if (s) {
      EXPECT_EQ(s->denominator, *c.denominator) << c.width_m;
    }
  }
  EXPECT_DOUBLE_EQ(Scale{50}.mm(2.4), 48);
  EXPECT_EQ(scale_note(Scale{50}), "М 1:50");
  EXPECT_EQ(scale_note(std::nullopt), "Схема");
}

TEST(PlotArea, MapsDataOntoPaperWithYUpwards) {
  const PlotArea area{{190, 25, 270, 75}, 0, 150, 0, 1200};
  struct Case {
    double x, y;
    Point at;
  };
  const Case kCases[] = {{0, 0, {190, 75}}, {150, 1200, {270, 25}}, {75, 600, {230, 50}}};
  for (const Case& c : kCases) {
    EXPECT_NEAR(area.at(c.x, c.y).x, c.at.x, kEps);
    EXPECT_NEAR(area.at(c.x, c.y).y, c.at.y, kEps);
  }
}

// Directions count anticlockwise as seen, y running down the sheet; the
// quarter turns are exact, and the rest agree with the system's sine and
// cosine to the last bits.
TEST(DirectionAt, CountsAnticlockwiseAsSeen) {
  struct Case {
    double degrees;
    Point exact;
  };
  const Case kExact[] = {{0, {1, 0}},   {90, {0, -1}},  {180, {-1, 0}}, {270, {0, 1}},
                         {-90, {0, 1}}, {450, {0, -1}}, {-720, {1, 0}}};
  for (const Case& c : kExact) {
    EXPECT_EQ(direction_at(c.degrees).x, c.exact.x) << c.degrees;
    EXPECT_EQ(direction_at(c.degrees).y, c.exact.y) << c.degrees;
  }
  const double pi = 3.14159265358979323846;
  for (double degrees : {30.0, 45.0, 60.0, 12.5, -135.0, 300.25, 10000.3, 44.999, 45.001}) {
    const Point p = direction_at(degrees);
    // The reference reduced in degrees first, as radians of a large angle lose digits.
    const double radians = std::fmod(degrees, 360) * pi / 180;
    EXPECT_NEAR(p.x, std::cos(radians), 2e-15) << degrees;
    EXPECT_NEAR(p.y, -std::sin(radians), 2e-15) << degrees;
  }
  EXPECT_NEAR(direction_at(30).y, -0.5, 1e-16);
}

class DrawingTest : public testing::Test {
 protected:
  Drawing d{Page::a4_landscape()};
};

// A dimension under a 40 mm edge, 10 mm below it: extension lines from the
// edge's ends 2 mm past the dimension line, arrows 3 mm long and 1 mm wide
// with their tips on the extension lines, the value 1 mm over the middle.
TEST_F(DrawingTest, DimensionBelowAnEdge) {
  ASSERT_TRUE(d.dimension({50, 100}, {90, 100}, -10, "40"));
  ASSERT_EQ(d.labels().size(), 1u);
  EXPECT_EQ(d.labels()[0].text, "40");
  expect_box(d.labels()[0].outline.bounds(), {70 - small(1), 109 - 2.8, 70 + small(1), 109 + 0.875},
             "40");
  const std::string svg = d.finish();
  for (const char* part : {
           "<path d=\"M50.00 100.00L50.00 112.00\"",
           "<path d=\"M90.00 100.00L90.00 112.00\"",
           "<path d=\"M50.00 110.00L90.00 110.00\"",
           "<path d=\"M50.00 110.00L53.00 109.50L53.00 110.50Z\" fill=\"#000\"/>",
           "<path d=\"M90.00 110.00L87.00 110.50L87.00 109.50Z\" fill=\"#000\"/>",
           "<text x=\"70.00\" y=\"109.00\" font-size=\"3.50\" text-anchor=\"middle\">40</text>",
       }) {
    EXPECT_TRUE(contains(svg, part)) << part;
  }
}

// Given top to bottom, an upright dimension still reads from the bottom up,
// its value to the left of its line.
TEST_F(DrawingTest, UprightDimensionReadsUpwards) {
  ASSERT_TRUE(d.dimension({30, 50}, {30, 80}, 5, "1800"));
  expect_box(d.labels()[0].outline.bounds(), {24 - 2.8, 65 - small(2), 24 + 0.875, 65 + small(2)},
             "1800");
  const std::string svg = d.finish();
  for (const char* part : {
           "<path d=\"M30.00 80.00L23.00 80.00\"",
           "<path d=\"M30.00 50.00L23.00 50.00\"",
           "<path d=\"M25.00 80.00L25.00 50.00\"",
           "<path d=\"M25.00 80.00L24.50 77.00L25.50 77.00Z\"",
           "<text transform=\"matrix(0.0000 -1.0000 1.0000 0.0000 24.00 65.00)\" "
           "font-size=\"3.50\" text-anchor=\"middle\">1800</text>",
       }) {
    EXPECT_TRUE(contains(svg, part)) << part;
  }
}

// 5 mm hold no two arrows: they point in from outside, on the dimension line
// drawn on 5 mm past each end.
TEST_F(DrawingTest, ShortDimensionHasItsArrowsOutside) {
  ASSERT_TRUE(d.dimension({100, 100}, {105, 100}, 0, "5"));
  expect_box(d.labels()[0].outline.bounds(),
             {102.5 - small(1) / 2, 99 - 2.8, 102.5 + small(1) / 2, 99.875}, "5");
  const std::string svg = d.finish();
  for (const char* part : {
           "<path d=\"M95.00 100.00L110.00 100.00\"",
           "<path d=\"M100.00 100.00L97.00 100.50L97.00 99.50Z\"",
           "<path d=\"M105.00 100.00L108.00 99.50L108.00 100.50Z\"",
       }) {
    EXPECT_TRUE(contains(svg, part)) << part;
  }
}

// A value wider than its dimension stands beyond the far end, over the
// dimension line drawn on under it.
TEST_F(DrawingTest, WideValueStandsBeyondTheEnd) {
  ASSERT_TRUE(d.dimension({100, 150}, {110, 150}, 0, "1250.5"));
  expect_box(d.labels()[0].outline.bounds(), {111, 149 - 2.8, 111 + small(6), 149.875}, "1250.5");
  // On to 1 mm past the value: 111 + 13.44 + 1.
  EXPECT_TRUE(contains(d.finish(), "<path d=\"M100.00 150.00L125.44 150.00\""));
}

// A value whose place is taken moves along its line by whole millimetres to
// the nearest clear place, toward the far end first, and stays between the ends.
TEST_F(DrawingTest, DimensionValueMovesOffALabel) {
  ASSERT_TRUE(d.label({"ЖЖ", {80, 59}, kTextSize, Anchor::middle}));
  ASSERT_TRUE(d.dimension({50, 60}, {110, 60}, 0, "60"));
  ASSERT_EQ(d.labels().size(), 2u);
  // The blocker reaches 80 + 2.625; the value, 2.24 wide each way, keeps 0.5
  // clear from 85.365 on.
  expect_box(d.labels()[1].outline.bounds(), {86 - small(1), 59 - 2.8, 86 + small(1), 59.875},
             "60");
  EXPECT_TRUE(d.layout_faults().empty());
}

TEST_F(DrawingTest, DimensionWithNoPlaceForItsValueDrawsNothing) {
  d.reserve(d.frame());
  const size_t before = d.extents().size();
  EXPECT_FALSE(d.dimension({50, 60}, {110, 60}, 5, "60"));
  EXPECT_EQ(d.extents().size(), before);
  EXPECT_TRUE(d.labels().empty());
}

TEST_F(DrawingTest, LabelIsRefusedOrMovedOffAnother) {
  ASSERT_TRUE(d.label({"Pmax", {50, 50}}));
  const size_t before = d.extents().size();
  EXPECT_FALSE(d.label({"Pmin", {52, 51}}));
  EXPECT_EQ(d.extents().size(), before);
  EXPECT_EQ(d.labels().size(), 1u);

  // Down 5 mm the first is 1.3 mm clear of it, more than the gap kept.
  const std::optional<Quad> moved = d.label({"Pmin", {50, 50}}, shifts_along({0, 5}, 2));
  ASSERT_TRUE(moved);
  EXPECT_NEAR(moved->bounds().top, 55 - 2.8, kEps);
  EXPECT_EQ(d.labels().size(), 2u);
  // 0.4 mm below the first is closer than the gap.
  EXPECT_FALSE(d.label({"R", {50, 50 + 0.875 + 0.4 + 2.8}}));
  EXPECT_TRUE(d.layout_faults().empty());
}

TEST_F(DrawingTest, LabelKeepsInsideTheFrameAndOutOfReservedAreas) {
  const Box f = d.frame();
  EXPECT_FALSE(d.label({"Pmax", {f.right - 5, 50}}));
  EXPECT_FALSE(d.label({"Pmax", {f.left + 10, f.top + 1}}));
  EXPECT_TRUE(d.label({"Pmax", {f.right - 5, 50}, kTextSize, Anchor::end}));
  d.reserve({40, 60, 80, 80});
  EXPECT_FALSE(d.label({"R", {50, 70}}));
  EXPECT_FALSE(d.label({"", {150, 100}}));
  EXPECT_EQ(d.labels().size(), 1u);
}

TEST_F(DrawingTest, LayoutFaultsFindsOverlapsAndElementsOffTheSheet) {
  EXPECT_TRUE(d.layout_faults().empty());
  // A label placed where the title block will write its first caption.
  const Box block = d.title_block_area();
  ASSERT_TRUE(d.label({"X", {block.left + 3, block.top + 16}}));
  d.title_block({});
  d.line({-5, 10}, {30, 10}, Stroke::thin);
  const std::vector<std::string> faults = d.layout_faults();
  ASSERT_EQ(faults.size(), 2u);
  EXPECT_TRUE(contains(faults[0], "leaves the sheet")) << faults[0];
  EXPECT_EQ(faults[1], "labels \"X\" and \"Студент\" overlap");
}

TEST_F(DrawingTest, TitleBlockSetsEveryFieldInItsCell) {
  const std::string verdict(
      "Среднее давление под подошвой не превышает расчётного сопротивления грунта, краевое "
      "давление не превышает 1.2 R");
  const std::string word(80, 'x');
  d.title_block({"SOLE1 — фундамент под колонну", "", "ПГС-41", word, "М 1:50", verdict});
  const Box block = d.title_block_area();
  EXPECT_NEAR(block.right, d.frame().right, kEps);
  EXPECT_NEAR(block.bottom, d.frame().bottom, kEps);
  std::vector<std::string> texts;
  for (const PlacedLabel& l : d.labels()) {
    texts.push_back(l.text);
    EXPECT_TRUE(block.contains(l.outline.bounds())) << l.text;
  }
  EXPECT_TRUE(d.layout_faults().empty());
  // The title, five captions, three values (no student: no label for it) and
  // the verdict over two lines; the word that fits nowhere cut short.
  ASSERT_EQ(texts.size(), 1u + 5 + 3 + 2);
  EXPECT_EQ(texts[0], "SOLE1 — фундамент под колонну");
  EXPECT_EQ(texts[1], "Студент");
  EXPECT_EQ(texts[3], "ПГС-41");
  EXPECT_EQ(texts[5].substr(0, 10), "xxxxxxxxxx");
  EXPECT_EQ(texts[5].substr(texts[5].size() - 3), "…");
  EXPECT_EQ(texts[7], "М 1:50");
  EXPECT_EQ(texts[9] + " " + texts[10], verdict);
  // Labels keep out of the block once it is drawn.
  EXPECT_FALSE(d.label({"R", {block.left + 50, block.top + 5}}));
}

TEST(TitleBlock, CutsAVerdictTooLongForTwoLinesAtItsEnd) {
  Drawing d(Page::a4_portrait());
  std::string verdict;
  for (int i = 0; i < 12; ++i) verdict += "давление не превышает ";
  TitleFields fields;
  fields.verdict = verdict;
  d.title_block(fields);
  ASSERT_EQ(d.labels().size(), 5u + 2);
  const std::string first = d.labels()[5].text, second = d.labels()[6].text;
  EXPECT_EQ(verdict.substr(0, first.size()), first);
  EXPECT_EQ(second.substr(second.size() - 3), "…");
  EXPECT_EQ(verdict.substr(first.size() + 1, second.size() - 3),
            second.substr(0, second.size() - 3));
  EXPECT_TRUE(d.layout_faults().empty());
  for (const PlacedLabel& l : d.labels()) {
    EXPECT_TRUE(d.title_block_area().contains(l.outline.bounds())) << l.text;
  }
}

// The level mark: a triangle with its tip on the level and 45-degree sides,
// a line up from it to a shelf 8 mm over the level, the value over the shelf.
TEST_F(DrawingTest, LevelMarkAndItsShelf) {
  ASSERT_TRUE(d.level_mark({100, 100}, "-1.800", Side::right));
  expect_box(d.labels()[0].outline.bounds(), {101, 91 - 2.8, 101 + small(6), 91.875}, "right");
  // With the right side taken, the shelf turns left.
  d.reserve({150, 80, 200, 100});
  ASSERT_TRUE(d.level_mark({150, 100}, "±0.000", Side::right));
  expect_box(d.labels()[1].outline.bounds(), {149 - small(6), 91 - 2.8, 149, 91.875}, "left");
  const std::string svg = d.finish();
  for (const char* part : {
           "<path d=\"M100.00 100.00L97.50 97.50L102.50 97.50Z\"",
           // The shelf runs 1 mm past each end of the value, 13.44 mm wide.
           "<path d=\"M100.00 97.50L100.00 92.00L115.44 92.00\"",
           "<path d=\"M150.00 97.50L150.00 92.00L134.56 92.00\"",
       }) {
    EXPECT_TRUE(contains(svg, part)) << part;
  }
}

TEST_F(DrawingTest, LeaderEndsAtItsTarget) {
  ASSERT_TRUE(d.leader({100, 100}, {110, 90}, "15", LeaderEnd::dot));
  ASSERT_TRUE(d.leader({100, 150}, {90, 140}, "15", LeaderEnd::arrow));
  expect_box(d.labels()[0].outline.bounds(), {111, 89 - 2.8, 111 + small(2), 89.875}, "right");
  expect_box(d.labels()[1].outline.bounds(), {89 - small(2), 139 - 2.8, 89, 139.875}, "left");
  const std::string svg = d.finish();
  for (const char* part : {
           // The shelf runs 1 mm past each end of "15", 4.48 mm wide.
           "<path d=\"M100.00 100.00L110.00 90.00L116.48 90.00\"",
           "<circle cx=\"100.00\" cy=\"100.00\" r=\"0.50\" fill=\"#000\"/>",
           "<path d=\"M100.00 150.00L90.00 140.00L83.52 140.00\"",
       }) {
    EXPECT_TRUE(contains(svg, part)) << part;
  }
}

// Rising hatching: every line at 45 degrees, ending on the polygon's sides,
// on one of the sheet's lines x + y = k · spacing · √2, so that two sections
// hatched alike join.
TEST_F(DrawingTest, HatchingKeepsToThePolygonAndTheSheet) {
  const std::vector<Point> trapezoid{{30, 40}, {70, 40}, {60, 60}, {40, 60}};
  d.hatch(trapezoid, Hatch::rising, 2);
  const auto segments = last_path_segments(d.finish());
  // x + y runs from 70 to 120 over the trapezoid: k = 25 ... 42.
  ASSERT_EQ(segments.size(), 18u);
  const auto on_sides = [&](Point p) {
    for (size_t i = 0; i < trapezoid.size(); ++i) {
      const Point a = trapezoid[i], b = trapezoid[(i + 1) % trapezoid.size()];
      const double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
      const double len = std::hypot(b.x - a.x, b.y - a.y);
      if (std::abs(cross) / len < 0.01) return true;
    }
    return false;
  };
  for (const auto& [from, to] : segments) {
    EXPECT_NEAR(to.x - from.x, from.y - to.y, 0.02);
    EXPECT_TRUE(on_sides(from) && on_sides(to)) << from.x << " " << from.y;
    const double k = (from.x + from.y) / (2 * std::sqrt(2.0));
    EXPECT_NEAR(k, std::round(k), 0.01);
  }
}

// A section or a surface that reaches far beyond the sheet is drawn only as
// far as the sheet goes, and soon: a wrong scale must not hang a drawing.
TEST_F(DrawingTest, GeometryFarBeyondTheSheetEndsSoon) {
  const double far = 1e12, inf = std::numeric_limits<double>::infinity();
  d.hatch({{-far, -far}, {far, -far}, {far, far}, {-far, far}}, Hatch::concrete);
  d.hatch({{-inf, 0}, {inf, 0}, {0, inf}}, Hatch::rising);
  d.ground_marks({-far, 100}, {far, 100});
  d.ground_marks({-inf, 100}, {inf, 100});
  d.dimension({-far, 50}, {far, 50}, 5, "2400");
  EXPECT_FALSE(d.label({"nan", {std::nan(""), 10}}));
  d.line({0, 0}, {std::nan(""), 10}, Stroke::thin);
  ASSERT_FALSE(d.layout_faults().empty());
  EXPECT_TRUE(contains(d.layout_faults().back(), "leaves the sheet"));
  EXPECT_LT(d.finish().size(), 2'000'000u);
}

// An arc runs anticlockwise as seen: the sweep flag 0, the large-arc flag
// past half a turn; its bounds take in the quarter points it passes.
TEST_F(DrawingTest, ArcRunsAnticlockwise) {
  const size_t before = d.extents().size();
  d.arc({100, 100}, 20, 0, 90, Stroke::thin);
  d.arc({100, 100}, 20, 0, 270, Stroke::thin);
  d.arc({100, 100}, 20, 350, 10, Stroke::thin);
  ASSERT_EQ(d.extents().size(), before + 3);
  const double half = kThinLine / 2;
  expect_box(d.extents()[before], Box{100, 80, 120, 100}.inflated(half), "a quarter");
  expect_box(d.extents()[before + 1], Box{80, 80, 120, 120}.inflated(half), "three quarters");
  EXPECT_NEAR(d.extents()[before + 2].right, 120 + half, kEps);
  const std::string svg = d.finish();
  EXPECT_TRUE(contains(svg, "<path d=\"M120.00 100.00A20.00 20.00 0 0 0 100.00 80.00\""));
  EXPECT_TRUE(contains(svg, "<path d=\"M120.00 100.00A20.00 20.00 0 1 0 100.00 120.00\""));
}

// An angle's dimension: the arrows' tips on the arc's ends, along its
// tangents; the value beyond the middle of the arc, clear of it by 1 mm.
TEST_F(DrawingTest, AngleDimensionBetweenTwoSides) {
  const Point c{100, 100};
  ASSERT_TRUE(d.angle_dimension(c, 30, 0, 60, "60°"));
  ASSERT_EQ(d.labels().size(), 1u);
  const Box b = d.labels()[0].outline.bounds();
  const Point middle = direction_at(30);
  const double reach = middle.x * small(3) / 2 + -middle.y * (kAscent + kDescent) * kTextSize / 2;
  EXPECT_NEAR((b.left + b.right) / 2, c.x + middle.x * (31 + reach), kEps);
  EXPECT_NEAR((b.top + b.bottom) / 2, c.y + middle.y * (31 + reach), kEps);
  const std::string svg = d.finish();
  // At 0 degrees the tangent runs up the sheet: the arrow points down to its tip.
  EXPECT_TRUE(contains(svg, "<path d=\"M130.00 100.00L129.50 97.00L130.50 97.00Z\""));
  EXPECT_TRUE(contains(svg, "<path d=\"M130.00 100.00A30.00 30.00 0 0 0 115.00 74.02\""));
}

// The diagram's outline: the base and the two ordinates as given, the line
// between their tips crossing the base where the quantity changes sign; its
// hatching across the base every 2 mm, each line as long as its ordinate.
TEST_F(DrawingTest, DiagramOrdinatesStandAsGiven) {
  struct Case {
    double at_a, at_b;
    const char* outline;
    const char* hatch_at_2mm;
  };
  const Case kCases[] = {
      {8, 16, "M50.00 100.00L50.00 108.00L90.00 116.00L90.00 100.00Z",
       "M52.00 100.00L52.00 108.40"},
      {-4, 12, "M50.00 100.00L50.00 96.00L90.00 112.00L90.00 100.00Z", "M52.00 100.00L52.00 96.80"},
  };
  for (const Case& c : kCases) {
    Drawing drawing(Page::a4_landscape());
    EXPECT_TRUE(diagram(drawing, {50, 100}, {90, 100}, c.at_a, c.at_b, "145.2", "287.6"));
    ASSERT_EQ(drawing.labels().size(), 2u);
    // Each value outside its ordinate, level with its middle.
    const Box va = drawing.labels()[0].outline.bounds(), vb = drawing.labels()[1].outline.bounds();
    EXPECT_NEAR(va.right, 49, kEps);
    EXPECT_NEAR(vb.left, 91, kEps);
    EXPECT_NEAR(va.top, 100 + c.at_a / 2 + 0.35 * kTextSize - 0.8 * kTextSize, kEps);
    const std::string svg = drawing.finish();
    EXPECT_TRUE(contains(svg, c.outline)) << c.outline;
    EXPECT_TRUE(contains(svg, c.hatch_at_2mm)) << c.hatch_at_2mm;
    // Where the ordinate is nought (10 mm along for -4 → 12) no line is drawn.
    if (c.at_a < 0) {
      EXPECT_FALSE(contains(svg, "M60.00 100.00L60.00 "));
    }
  }
}

// Two bars on one scale: the largest fills the width less room for its value.
TEST_F(DrawingTest, BarsShareOneScale) {
  const Box area{190, 100, 270, 130};
  const double scale = bars(d, area, {{812.5, "sigma_g", "812.5"}, {1040, "nu", "1040.0"}});
  const double value_room = small(6) + 1;
  EXPECT_NEAR(scale, (80 - value_room) / 1040, kEps);
  ASSERT_EQ(d.labels().size(), 4u);
  // Each value stands 1 mm past its bar's end.
  EXPECT_NEAR(d.labels()[1].outline.bounds().left, 190 + 812.5 * scale + 1, kEps);
  EXPECT_NEAR(d.labels()[3].outline.bounds().left, 190 + 1040 * scale + 1, kEps);
  EXPECT_NEAR(d.labels()[3].outline.bounds().right, area.right, kEps);
  EXPECT_TRUE(d.layout_faults().empty());
}

// The demonstration sheet: a footing's section to a scale of 1:50 with its
// dimensions, hatching, level marks and a leader, its pressure diagram, a
// temperature curve, two bars, a scheme with an angle and the title block.
std::string demonstration(std::vector<std::string>& faults) {
  Drawing d(Page::a4_landscape());
  const Scale scale{50};
  d.title_block({"SOLE1 — фундамент под колонну", "Иванов И. И.", "ПГС-41", "12.03.2024",
                 scale_note(scale), "Давление под подошвой не превышает расчётного сопротивления"});
  EXPECT_TRUE(d.label({"1-1", {115, 25}, 5, Anchor::middle}));
  const double ground = 50, left = 55, right = 175;
  const double b = scale.mm(2.4), depth = scale.mm(1.8), slab = scale.mm(0.6),
               column = scale.mm(0.4);
  const double cx = 115, base = ground + depth;
  d.polyline({{left, ground}, {cx - column / 2, ground}}, Stroke::thick);
  d.polyline({{cx + column / 2, ground}, {right, ground}}, Stroke::thick);
  d.ground_marks({left, ground}, {cx - column / 2 - 2, ground});
  d.ground_marks({cx + column / 2 + 2, ground}, {right, ground});
  const std::vector<Point> footing{
      {cx - b / 2, base - slab}, {cx + b / 2, base - slab}, {cx + b / 2, base}, {cx - b / 2, base}};
  const std::vector<Point> stem{{cx - column / 2, ground - 15},
                                {cx + column / 2, ground - 15},
                                {cx + column / 2, base - slab},
                                {cx - column / 2, base - slab}};
  d.hatch(footing, Hatch::concrete);
  d.hatch(stem, Hatch::concrete);
  d.polyline(footing, Stroke::thick, true);
  d.polyline({stem[3], stem[0]}, Stroke::thick);
  d.polyline({stem[1], stem[2]}, Stroke::thick);
  d.line({cx - column / 2 - 1, ground - 15}, {cx + column / 2 + 1, ground - 15}, Stroke::thin);
  d.line({cx, ground - 20}, {cx, base + 4}, Stroke::dash_dot);
  EXPECT_TRUE(d.dimension(footing[3], footing[2], -12, "2400"));
  EXPECT_TRUE(d.dimension(footing[3], footing[0], 8, "600"));
  EXPECT_TRUE(d.dimension({cx + b / 2, ground}, {cx + b / 2, base}, -22, "1800"));
  EXPECT_TRUE(d.level_mark({left + 8, ground}, "±0.000", Side::right));
  EXPECT_TRUE(d.level_mark({cx + b / 2 + 6, base}, "-1.800", Side::right));
  EXPECT_TRUE(d.leader({cx - b / 4, base - slab / 2}, {cx - b / 2 - 8, base - slab - 10},
                       "Бетон B15", LeaderEnd::dot));
  const Point pa{cx - b / 2, base + 28}, pb{cx + b / 2, base + 28};
  d.line(pa, pb, Stroke::thin);
  EXPECT_TRUE(diagram(d, pa, pb, 8, 16, "145.2", "287.6"));
  d.line({pa.x, base + 28 + 12}, {pb.x, base + 28 + 12}, Stroke::dashed);
  EXPECT_TRUE(d.label({"R=245.0", {pb.x + 1, base + 28 + 12 + 4}, kSmallTextSize}));

  const PlotArea fire{{200, 30, 270, 80}, 0, 150, 0, 1200};
  EXPECT_TRUE(axes(d, fire, {{0, "0"}, {30, "30"}, {60, "60"}, {90, "90"}, {120, "120"}},
                   {{0, "0"}, {400, "400"}, {800, "800"}, {1200, "1200"}}, "t, мин", "T, °C"));
  std::vector<Point> curve_points;
  for (double t = 0; t <= 150; t += 10) curve_points.push_back({t, 20 + 6 * t - 0.018 * t * t});
  curve(d, fire, curve_points);
  d.line(fire.at(0, 500), fire.at(150, 500), Stroke::dashed);
  EXPECT_TRUE(d.label({"T_cr=500", fire.at(0, 500) + Point{2, -1}, kSmallTextSize}));
  bars(d, {200, 100, 270, 130}, {{812.5, "sigma_g", "812.5"}, {1040, "nu", "1040.0"}});

  // A scheme: a mast and its floodlights' fan.
  const Point mast{45, 190};
  EXPECT_TRUE(d.label({scale_note(std::nullopt), {45, 145}, kTextSize}));
  d.circle(mast, 1.5, Stroke::thick);
  for (double degrees : {20.0, 75.0}) d.line(mast, mast + direction_at(degrees) * 45, Stroke::thin);
  EXPECT_TRUE(d.angle_dimension(mast, 30, 20, 75, "55.0°"));
  EXPECT_TRUE(d.leader(mast + Point{-0.9, -1.2}, {mast.x - 6, mast.y - 8}, "S1", LeaderEnd::arrow));
  faults = d.layout_faults();
  return d.finish();
}

TEST(Demonstration, KeepsItsLabelsApartAndOnTheSheet) {
  std::vector<std::string> faults;
  demonstration(faults);
  for (const std::string& f : faults) ADD_FAILURE() << f;
}

using test_files::read_file;

// A folder of its own for a test's files, removed with everything in it at
// the end.
struct ScratchFolder {
  std::filesystem::path path =
      std::filesystem::path(testing::TempDir()) /
      ("drawing_kit_" +
       std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  ScratchFolder() { std::filesystem::create_directories(path); }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

// Renders an SVG document to a PNG with rsvg-convert in `dir`; gives its exit
// status and fills `png` and `errors` with the picture and what it wrote on
// its error stream.
int render(const std::filesystem::path& dir, const std::string& svg, const std::string& name,
           std::string& png, std::string& errors) {
  const std::filesystem::path in = dir / (name + ".svg"), out = dir / (name + ".png"),
                              err = dir / (name + ".err");
  std::ofstream(in, std::ios::binary) << svg;
  const std::string command =
      "rsvg-convert '" + in.string() + "' -o '" + out.string() + "' 2>'" + err.string() + "'";
  const int status = std::system(command.c_str());
  png = read_file(out);
  errors = read_file(err);
  return status;
}

TEST(Demonstration, RendersWithoutAWarning) {
  if (std::system("rsvg-convert --version >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "rsvg-convert (Debian package librsvg2-bin) is not installed: "
                    "the drawing's rendering is not checked";
  }
  const ScratchFolder folder;
  std::vector<std::string> faults;
  std::string png, errors, blank_png, blank_errors;
  ASSERT_EQ(render(folder.path, demonstration(faults), "demonstration", png, errors), 0) << errors;
  EXPECT_EQ(errors, "");
  ASSERT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  // The same sheet with nothing on it renders otherwise.
  SvgWriter blank(Page::a4_landscape());
  blank.element("rect", {number("width", 297), number("height", 210), {"fill", "#fff"}});
  ASSERT_EQ(render(folder.path, blank.finish(), "blank", blank_png, blank_errors), 0)
      << blank_errors;
  EXPECT_NE(png, blank_png);
}

}  // namespace
}  // namespace site_report
