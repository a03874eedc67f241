#include "drawing_crawlgnd.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace site_report {
namespace {

// The sheet is an A4 landscape. Its left column holds the plan and, under
// it, the section; the right column the forces, the coefficients, the legend
// and the soil; the title block takes the lower right corner.
constexpr Box kPlanField{40, 37, 171, 100};  // the plan's outlines, dimensions aside
constexpr double kColumnLeft = 22, kColumnRight = 196;
constexpr double kSideLeft = 201, kSideRight = 289;

// Rows of dimensions, one after another out from the plan's outlines.
constexpr double kDimensionRow = 8;
// The least paper length a dimension is drawn for; a shorter one is a note.
constexpr double kLeastDimension = 0.5;
// The least side of the track on paper for a plan to scale.
constexpr double kLeastTrackSide = 3;

// The scheme's track and eccentricities (mm) where the listing fixes no scale.
constexpr double kSchemeLength = 90, kSchemeWidth = 40;
constexpr double kSchemeEl = 14, kSchemeEb = 6;

// The section: the track's wheels' radius, at most, and the force's arrow
// above it.
constexpr double kWheel = 5;
constexpr double kForceArrow = 14;

constexpr double kHeadingSize = 4;
constexpr double kBarHeight = 5;

// What the plan is drawn from: the listing's dimensions (m) at a scale, or
// nominal ones (mm) of a scheme, with the same relations between them.
struct PlanValues {
  double lg = 0, bg = 0, el = 0, eb = 0, l1 = 0, b1 = 0;
  bool reduced = false;  // the reduced area exists: l1 > 0 and b1 > 0
  double mm = 1;         // paper mm of one unit
  std::optional<Scale> scale;
};

double sign(double v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// The x and y ranges the plan takes: the track, the reduced area and the
// resultant's point.
struct Extents {
  double x_min, x_max, y_min, y_max;
};

Extents extents_of(const PlanValues& p) {
  Extents e{-p.lg / 2, p.lg / 2, -p.bg / 2, p.bg / 2};
  const auto take = [](double& low, double& high, double v) {
    low = std::min(low, v);
    high = std::max(high, v);
  };
  take(e.x_min, e.x_max, p.el);
  take(e.y_min, e.y_max, p.eb);
  if (p.reduced) {
    take(e.x_min, e.x_max, p.lg / 2 - p.l1);
    take(e.y_min, e.y_max, p.bg / 2 - p.b1);
  }
  return e;
}

bool all_finite(std::initializer_list<double> values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// The plan to scale where the listing's track is a rectangle that a
// standard scale fits in the plan's field with both sides readable; else a
// scheme whose reduced area keeps the calculation's relation to the track
// and the resultant.
PlanValues plan_values(const CrawlgndListing& v) {
  PlanValues p;
  p.lg = v.lg.value;
  p.bg = v.bg.value;
  p.el = v.el.value;
  p.eb = v.eb.value;
  p.l1 = v.l1.value;
  p.b1 = v.b1.value;
  p.reduced = p.l1 > 0 && p.b1 > 0;
  if (p.lg > 0 && p.bg > 0 && all_finite({p.lg, p.bg, p.el, p.eb, p.l1, p.b1})) {
    const Extents e = extents_of(p);
    const std::optional<Scale> s = fitting_scale(e.x_max - e.x_min, e.y_max - e.y_min,
                                                 kPlanField.width(), kPlanField.height());
    if (s && std::min(s->mm(p.lg), s->mm(p.bg)) >= kLeastTrackSide) {
      p.scale = s;
      p.mm = s->mm(1);
      return p;
    }
  }
  PlanValues n;
  n.lg = kSchemeLength;
  n.bg = kSchemeWidth;
  n.el = sign(v.el.value) * kSchemeEl;
  n.eb = sign(v.eb.value) * kSchemeEb;
  n.l1 = n.lg - 2 * n.el;
  n.b1 = n.bg - 2 * n.eb;
  n.reduced = p.reduced;
  return n;
}

// Where the plan's points fall on the paper: x to the right, y up the
// sheet, the plan in the middle of its field.
struct PlanMap {
  double centre_x, x_mid, top, y_max, mm;
  double x(double v) const { return centre_x + (v - x_mid) * mm; }
  double y(double v) const { return top + (y_max - v) * mm; }
  Point at(double vx, double vy) const { return {x(vx), y(vy)}; }
};

std::string trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string named(const char* name, const Number& n) { return std::string(name) + " = " + n.text; }

// A dimension a–b, or, where it is too short to draw or its value finds no
// place, its value as a note at `note`.
void dimension_or_note(Drawing& d, Point a, Point b, double offset, const std::string& value,
                       const Label& note) {
  const Point ab = b - a;
  if (std::sqrt(ab.x * ab.x + ab.y * ab.y) >= kLeastDimension && d.dimension(a, b, offset, value)) {
    return;
  }
  Label l = note;
  l.text = value;
  d.label(l, shifts_along(l.direction * -1, 4));
}

struct ForceBar {
  double value = 0;
  std::string caption;
  std::string value_text;
};

// Bars from one zero line on one scale, each under its caption, its value
// beyond its end; a negative value's bar runs to the left of the zero line.
void force_bars(Drawing& d, const Box& area, const std::vector<ForceBar>& bars) {
  const double s = kSmallTextSize;
  double low = 0, high = 0, widest_right = 0, widest_left = 0;
  for (const ForceBar& b : bars) {
    low = std::min(low, b.value);
    high = std::max(high, b.value);
    (b.value < 0 ? widest_left : widest_right) =
        std::max(b.value < 0 ? widest_left : widest_right, text_width(b.value_text, s));
  }
  const double room_left = widest_left > 0 ? widest_left + 1 : 0;
  const double room_right = widest_right + 1;
  const double k = high > low ? (area.width() - room_left - room_right) / (high - low) : 0;
  const double zero = area.left + room_left - low * k;
  const double row = area.height() / static_cast<double>(bars.size());
  for (size_t i = 0; i < bars.size(); ++i) {
    const ForceBar& bar = bars[i];
    const double row_top = area.top + row * static_cast<double>(i);
    d.label({bar.caption, {area.left + 1, row_top + kAscent * s}, s});
    const double top = row_top + (kAscent + kDescent) * s + 1;
    const double end = zero + bar.value * k;
    const Box box{std::min(zero, end), top, std::max(zero, end), top + kBarHeight};
    d.line({zero, top - 1}, {zero, box.bottom + 1}, Stroke::thin);
    if (box.width() > 0.05) {
      d.hatch({{box.left, box.top},
               {box.right, box.top},
               {box.right, box.bottom},
               {box.left, box.bottom}},
              i % 2 == 0 ? Hatch::rising : Hatch::falling, 1.5);
      d.rectangle(box, Stroke::thick);
    }
    const double baseline = top + kBarHeight / 2 + 0.35 * s;
    if (bar.value < 0) {
      d.label({bar.value_text, {box.left - 1, baseline}, s, Anchor::end});
    } else {
      d.label({bar.value_text, {box.right + 1, baseline}, s});
    }
  }
}

// The track in plan, with its axes, the reduced area, the resultant's point
// and their dimensions; gives the plan's lowest paper line.
double draw_plan(Drawing& d, const CrawlgndListing& v, const PlanValues& p, const PlanMap& m,
                 const Extents& e) {
  const double left = m.x(e.x_min), right = m.x(e.x_max), top = m.y(e.y_max), bottom = m.y(e.y_min);
  const double mid = (left + right) / 2;
  d.label({"План опорной части гусеницы",
           {mid, top - 2 * kDimensionRow - 7},
           kHeadingSize,
           Anchor::middle});

  if (p.reduced) {
    const Point a = m.at(p.lg / 2 - p.l1, p.bg / 2), b = m.at(p.lg / 2, p.bg / 2 - p.b1);
    const std::vector<Point> area{a, {b.x, a.y}, b, {a.x, b.y}};
    d.hatch(area, Hatch::rising, 4);
    d.polyline(area, Stroke::dashed, true);
  }
  const Point track_a = m.at(-p.lg / 2, p.bg / 2), track_b = m.at(p.lg / 2, -p.bg / 2);
  d.rectangle({track_a.x, track_a.y, track_b.x, track_b.y}, Stroke::thick);
  d.line({left - 3, m.y(0)}, {right + 3, m.y(0)}, Stroke::dash_dot);
  d.line({m.x(0), top - 3}, {m.x(0), bottom + 3}, Stroke::dash_dot);

  const Point force = m.at(p.el, p.eb);
  d.circle(force, 1.2, Stroke::thick);

  // Across the top: el, then l1; down the right: eb, then b1; bg on the
  // left and lg under the plan. The eccentricities are measured from the
  // axes to the point, carried out to the plan's edge by thin lines.
  const double s = kTextSize;
  if (force.y > top) d.line(force, {force.x, top}, Stroke::thin);
  if (force.x < right) d.line(force, {right, force.y}, Stroke::thin);
  dimension_or_note(d, {m.x(0), top}, {force.x, top}, kDimensionRow, named("el", v.el),
                    {"", {m.x(0), top - kDimensionRow - 1}, s, Anchor::middle});
  dimension_or_note(d, {right, m.y(0)}, {right, force.y}, -kDimensionRow, named("eb", v.eb),
                    {"", {right + kDimensionRow - 1, m.y(0)}, s, Anchor::middle, {0, -1}});
  if (p.reduced) {
    const Point corner = m.at(p.lg / 2, p.bg / 2);
    dimension_or_note(d, m.at(p.lg / 2 - p.l1, p.bg / 2), corner,
                      corner.y - top + 2 * kDimensionRow, named("l1", v.l1),
                      {"", {corner.x, top - 2 * kDimensionRow - 1}, s, Anchor::end});
    dimension_or_note(d, corner, m.at(p.lg / 2, p.bg / 2 - p.b1),
                      -(right - corner.x + 2 * kDimensionRow), named("b1", v.b1),
                      {"", {right + 2, corner.y + 4}, s});
  }
  dimension_or_note(d, track_a, {track_a.x, track_b.y}, track_a.x - left + kDimensionRow,
                    named("bg", v.bg), {"", {left - 2, m.y(0)}, s, Anchor::end});
  dimension_or_note(d, {track_a.x, track_b.y}, track_b, -(bottom - track_b.y + kDimensionRow),
                    named("lg", v.lg), {"", {mid, bottom + kDimensionRow}, s, Anchor::middle});
  return bottom + kDimensionRow;
}

// The section along the track through the resultant: the track on the
// ground, the pressure force at its eccentricity, the soil and its values.
void draw_section(Drawing& d, const CrawlgndListing& v, const PlanValues& p, const PlanMap& m,
                  double below_plan) {
  const double heading = below_plan + 13;
  const double arrow_top = heading + 5;
  const double track_top = arrow_top + kForceArrow;
  const double xl = m.x(-p.lg / 2), xr = m.x(p.lg / 2), xe = m.x(p.el);
  // The wheels' radius a quarter of the track's length within 2 and 5 mm.
  const double r = std::clamp((xr - xl) / 4, 2.0, kWheel);
  const double ground = track_top + 2 * kWheel;
  const double from = std::max(kColumnLeft + 2, std::min(xl - r, xe) - 12);
  const double to = std::min(kColumnRight - 2, std::max(xr + r, xe) + 12);
  d.label({"Продольный разрез", {(from + to) / 2, heading}, kHeadingSize, Anchor::middle});

  d.line({from, ground}, {to, ground}, Stroke::thick);
  d.ground_marks({from, ground}, {to, ground});
  d.line({m.x(0), arrow_top - 3}, {m.x(0), ground + 6}, Stroke::dash_dot);

  // The track: its lower run on the ground over lg, round the end wheels.
  const Point wheel_l{xl, ground - r}, wheel_r{xr, ground - r};
  d.line({xl, ground}, {xr, ground}, Stroke::thick);
  d.line({xl, ground - 2 * r}, {xr, ground - 2 * r}, Stroke::thick);
  d.arc(wheel_r, r, 270, 90, Stroke::thick);
  d.arc(wheel_l, r, 90, 270, Stroke::thick);
  d.circle(wheel_l, r * 0.7, Stroke::thin);
  d.circle(wheel_r, r * 0.7, Stroke::thin);
  constexpr double kRoller = 1.6, kRollerStep = 7;
  const int rollers = static_cast<int>(std::floor((xr - xl - 2 * r) / kRollerStep));
  for (int i = 1; i <= rollers; ++i) {
    const double x = xl + r + (xr - xl - 2 * r) * i / (rollers + 1);
    d.circle({x, ground - kRoller - 0.6}, kRoller, Stroke::thin);
  }

  // The pressure force at its eccentricity.
  const double tip = ground - 2 * r;
  d.line({xe, arrow_top}, {xe, tip}, Stroke::thick);
  d.arrowhead({xe, tip}, {xe, arrow_top});
  const std::string force = named("sigma_g", v.sigma_g);
  if (!d.label({force, {xe + 1.5, arrow_top + 3}, kTextSize})) {
    d.label({force, {xe - 1.5, arrow_top + 3}, kTextSize, Anchor::end});
  }

  // The soil under the ground line, and the unit of the dimensions.
  const double s = kSmallTextSize;
  const std::string lines[] = {"Грунт основания:", named("g1", v.g1) + " — удельный вес",
                               named("c1", v.c1) + " — удельное сцепление",
                               named("f1", v.f1) + "° — угол внутреннего трения"};
  // Under the section's start, but never so far right as to reach the
  // title block's corner.
  const double x = std::min(from + 2, kColumnLeft + 40);
  double y = ground + 9;
  for (const std::string& l : lines) {
    d.label({l, {x, y}, l == lines[0] ? kTextSize : s});
    y += 5.5;
  }
}

void draw_side(Drawing& d, const CrawlgndListing& v) {
  const double s = kSmallTextSize;
  d.label({"Проверка основания", {kSideLeft, 22}, kTextSize});
  force_bars(d, {kSideLeft, 25, kSideRight, 57},
             {{v.verdict_sigma_g.value, "sigma_g — сила давления крана", v.verdict_sigma_g.text},
              {v.verdict_nu.value, "nu — предельное сопротивление основания", v.verdict_nu.text}});
  d.label({v.holds ? "sigma_g ≤ nu: основание выдержит" : "sigma_g > nu: основание не выдержит",
           {kSideLeft, 64},
           kTextSize});

  d.label({"Коэффициенты:", {kSideLeft, 73}, s});
  d.label({named("eta", v.eta) + "; " + named("eg", v.eg) + "; " + named("ec", v.ec),
           {kSideLeft, 78.5},
           s});
  d.label({named("ng", v.ng) + "; " + named("nc", v.nc), {kSideLeft, 84}, s});

  // The legend.
  const double y1 = 93, y2 = 100;
  if (v.l1.value > 0 && v.b1.value > 0) {
    const std::vector<Point> sample{
        {kSideLeft, y1 - 3}, {kSideLeft + 8, y1 - 3}, {kSideLeft + 8, y1 + 1}, {kSideLeft, y1 + 1}};
    d.hatch(sample, Hatch::rising, 4);
    d.polyline(sample, Stroke::dashed, true);
    d.label({"приведенная площадь l1 × b1", {kSideLeft + 10, y1}, s});
  } else {
    d.label({"Приведенной площади нет: " + named("l1", v.l1) + "; " + named("b1", v.b1),
             {kSideLeft, y1},
             s});
  }
  d.circle({kSideLeft + 4, y2 - 1}, 1.2, Stroke::thick);
  d.label({"точка приложения sigma_g", {kSideLeft + 10, y2}, s});
  d.label({"Размеры в метрах", {kSideLeft, 109}, s});
}

}  // namespace

Drawing crawlgnd_sheet(const Listing& listing, const CrawlgndListing& v) {
  Drawing d(Page::a4_landscape());
  const PlanValues p = plan_values(v);
  d.title_block({"CRAWLGND — основание под гусеницей крана", listing.heading.student,
                 listing.heading.group, listing.heading.date, scale_note(p.scale),
                 v.holds ? "Грунтовое основание выдержит опорное давление крана"
                         : "Основание не выдержит давления нагруженной опоры крана"});

  const Extents e = extents_of(p);
  const PlanMap m{kPlanField.left + kPlanField.width() / 2, (e.x_min + e.x_max) / 2,
                  kPlanField.top + (kPlanField.height() - (e.y_max - e.y_min) * p.mm) / 2, e.y_max,
                  p.mm};
  const std::string crane = trimmed(v.s4);
  d.label({fitted_text(crane.empty() ? "Гусеничный кран" : "Гусеничный кран " + crane,
                       kSideRight - kSideLeft, kHeadingSize),
           {kSideLeft, 13},
           kHeadingSize});
  const double below_plan = draw_plan(d, v, p, m, e);
  draw_section(d, v, p, m, below_plan);
  draw_side(d, v);
  return d;
}

std::string draw_crawlgnd(const Listing& listing, const CrawlgndListing& values) {
  return crawlgnd_sheet(listing, values).finish();
}

}  // namespace site_report
