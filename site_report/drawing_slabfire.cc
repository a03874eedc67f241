#include "drawing_slabfire.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "svg_writer.h"

namespace site_report {
namespace {

constexpr double kLn2 = 0.693147180559945309417232121458;
constexpr double kLn10 = 2.30258509299404568401799145468;
constexpr double kHalfRoot2 = 0.707106781186547524400844362105;

// The section: the piece of slab shown, from kSlabLeft to kSlabRight, its
// middle line at kSlabMiddle; the thickness it may take at a scale, the
// thickness of a scheme, and the least one a scale may give (thinner, nothing
// inside would read).
constexpr double kSlabLeft = 34;
constexpr double kSlabRight = 130;
constexpr double kSlabMiddle = 70;
constexpr double kSectionRoom = 60;
constexpr double kSchemeThickness = 30;
constexpr double kLeastThickness = 4;

// The diagram's field and the line pitch of the notes.
constexpr Box kPlot{180, 30, 274, 120};
constexpr double kNoteLeft = 25;
constexpr double kChartNoteLeft = 166;
constexpr double kNotePitch = 5;

// How many curve pieces the standard fire is drawn with.
constexpr int kCurvePieces = 96;

// Ticks of an axis from 0: `step` apart up to `top`; their texts with
// `decimals` after the point, in units of `unit` (1, or a power of 1000 named
// by `unit_note` when the values would be too long to read).
struct AxisScale {
  double step = 1;
  double top = 1;
  int decimals = 0;
  double unit = 1;
  std::string unit_note;
};

// The scale of an axis that reaches at least `reach` (> 0) in about `steps`
// steps of 1, 2 or 5 times a power of ten.
AxisScale axis_scale(double reach, int steps) {
  const double raw = reach / steps;
  double p = 1;
  while (p * 10 <= raw) p *= 10;
  while (p > raw) p /= 10;
  AxisScale a;
  a.step = 10 * p;
  for (const double m : {1.0, 2.0, 5.0}) {
    if (m * p >= raw) {
      a.step = m * p;
      break;
    }
  }
  a.top = std::ceil(reach / a.step - 1e-9) * a.step;
  int power = 0;
  while (a.top / a.unit >= 1e5) {
    a.unit *= 1000;
    power += 3;
  }
  if (power > 0) a.unit_note = "1E+" + std::string(power < 10 ? "0" : "") + std::to_string(power);
  for (double q = a.step / a.unit; q < 0.999999 && a.decimals < 12; q *= 10) ++a.decimals;
  return a;
}

std::vector<Tick> ticks(const AxisScale& a) {
  std::vector<Tick> t;
  const int count = static_cast<int>(std::lround(a.top / a.step));
  for (int k = 0; k <= count; ++k) {
    const double value = k * a.step;
    t.push_back({value, fixed_number(value / a.unit, a.decimals)});
  }
  return t;
}

// A number of the listing as it prints it, with its unit.
std::string valued(const char* name, const Number& n, const char* unit) {
  return std::string(name) + "=" + n.text + unit;
}

// Lines of text one under another from `at`, each moved down past a place
// taken; a line that begins with blanks continues the one before, indented.
void note_lines(Drawing& d, Point at, const std::vector<std::string>& lines,
                double size = kSmallTextSize) {
  std::vector<Point> down;
  for (int k = 0; k <= 6; ++k) down.push_back({0, k * 1.0});
  for (const std::string& line : lines) {
    const size_t text = line.find_first_not_of(' ');
    if (text == std::string::npos) continue;
    const Point indent{text > 0 ? 4.0 : 0.0, 0};
    if (const std::optional<Quad> q = d.label({line.substr(text), at + indent, size}, down)) {
      at.y = q->bounds().bottom - kDescent * size;
    }
    at.y += kNotePitch;
  }
}

// The slab's section: the piece of slab with its break lines, the row of bars
// near its heated face, the fire below it, the thickness dimensioned.
void draw_section(Drawing& d, const SlabfireListing& v, const std::optional<Scale>& scale) {
  const double thickness = scale ? scale->mm(v.h.value) : kSchemeThickness;
  const double top = kSlabMiddle - thickness / 2, bottom = top + thickness;
  const double left = kSlabLeft, right = kSlabRight, middle = (left + right) / 2;

  d.label({scale ? "Разрез плиты  " + scale_note(scale) : "Разрез плиты  (схема, не в масштабе)",
           {middle, 17},
           5,
           Anchor::middle});

  const std::vector<Point> body{{left, top}, {right, top}, {right, bottom}, {left, bottom}};
  d.hatch(body, Hatch::concrete);
  d.line({left, top}, {right, top}, Stroke::thick);
  d.line({left, bottom}, {right, bottom}, Stroke::thick);
  // Break lines at both ends: straight, with a zigzag at the middle.
  const double zig = std::min(2.5, thickness / 4), mid = (top + bottom) / 2;
  for (const double x : {left, right}) {
    d.polyline({{x, top - 2},
                {x, mid - zig},
                {x - 1.5, mid - zig / 3},
                {x + 1.5, mid + zig / 3},
                {x, mid + zig},
                {x, bottom + 2}},
               Stroke::thin);
  }
  d.reserve({left, top, right, bottom});

  // The bars, shown where a row of bars near the heated face stands; the
  // listing gives neither their diameter nor their cover.
  const double radius = std::clamp(thickness * 0.045, 0.5, 1.8);
  const double bar_y = bottom - std::max(thickness * 0.2, radius + 0.8);
  std::vector<Point> bars;
  for (double x = left + 7; x <= right - 5; x += 12) bars.push_back({x, bar_y});
  for (const Point& c : bars) {
    for (double r = radius; r > 0.05; r -= 0.3) d.circle(c, r, Stroke::thick);
  }
  // The leaders over the section: the concrete, and the steel with its
  // critical temperature, each shelf clear of the other's leader.
  const Point concrete{left + 10, top + std::min(thickness * 0.3, thickness - 1.5)};
  const std::string material = valued("Бетон: ro_w", v.ro_w, " кг/м³");
  for (const double rise : {14.0, 19.0, 24.0}) {
    if (d.leader(concrete, {left + 16, top - rise}, material, LeaderEnd::dot)) break;
  }
  const Point bar = bars[bars.size() / 2];
  const std::string steel = valued("Арматура: T_cr", v.T_cr, " °C");
  for (const double rise : {6.0, 9.0, 29.0}) {
    if (d.leader(bar, {bar.x + 8, top - rise}, steel, LeaderEnd::dot)) break;
  }

  // The fire under the slab: flames and arrows up to the heated face.
  const double flames = bottom + 19;
  for (double x = left + 4; x + 4 <= right; x += 5.5) {
    d.arc({x + 2.75, flames}, 2.75, 0, 180, Stroke::thin);
  }
  for (double x = left + 8; x <= right - 6; x += 12) {
    d.line({x, flames - 3}, {x, bottom + 4}, Stroke::thin);
    d.arrowhead({x, bottom + 1}, {x, flames});
  }
  d.label({"Обогрев снизу: стандартный пожар", {middle, flames + 7}, kTextSize, Anchor::middle},
          shifts_along({0, 1}, 3));

  // The thickness, right of the piece.
  const std::string h = valued("h", v.h, " м");
  if (!d.dimension({right, top}, {right, bottom}, -10, h)) {
    d.dimension({right, top}, {right, bottom}, -16, h);
  }
}

// A limit marked on the time axis.
struct Mark {
  std::string text;
  double hours = 0;
};

// The standard fire's temperature against time with the limits marked on it
// and the margin between the required one and the slab's; what found no place
// on the diagram goes into `left_over`.
void draw_fire_curve(Drawing& d, const SlabfireListing& v, std::vector<std::string>& left_over) {
  const bool corrected = v.TauLimit_sect.text != v.TauLimit.text;
  std::vector<Mark> marks{{valued("NormLimit", v.NormLimit, " ч"), v.NormLimit.value},
                          {valued("TauLimit", v.TauLimit, " ч"), v.TauLimit.value}};
  if (corrected) {
    marks.push_back({valued("k_sect·TauLimit", v.TauLimit_sect, " ч"), v.TauLimit_sect.value});
  }
  double reach = 0;
  for (const Mark& m : marks) reach = std::max(reach, m.hours);
  const AxisScale time = axis_scale(reach > 0 ? reach * 1.15 : 1, 5);
  const double hottest = standard_fire_temperature(60 * time.top);
  const AxisScale heat = axis_scale(std::max(hottest * 1.08, 100.0), 6);
  const PlotArea area{kPlot, 0, time.top, 0, heat.top};

  d.label({"Температура стандартного пожара T от времени τ",
           {(kPlot.left + kPlot.right) / 2 - 6, 17},
           kTextSize,
           Anchor::middle});
  axes(d, area, ticks(time), ticks(heat),
       time.unit_note.empty() ? "τ, ч" : "τ, " + time.unit_note + " ч", "T, °C");
  // What belongs to the diagram keeps right of its temperature axis.
  d.reserve({d.frame().left, kPlot.top - 8, kPlot.left - 0.5, kPlot.bottom});

  std::vector<Point> points;
  for (int i = 0; i <= kCurvePieces; ++i) {
    const double f = static_cast<double>(i) / kCurvePieces;
    const double hours = time.top * f * f;
    points.push_back({hours, standard_fire_temperature(60 * hours)});
  }
  curve(d, area, points);
  // Labels keep off the curve.
  for (size_t i = 1; i < points.size(); ++i) {
    const Point a = area.at(points[i - 1].x, points[i - 1].y),
                b = area.at(points[i].x, points[i].y);
    d.reserve(Box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)}
                  .inflated(0.4));
  }
  const Point end = area.at(points.back().x, points.back().y);
  std::vector<Point> up;
  for (int k = 0; k <= 8; ++k) up.push_back({0, -1.5 * k});
  d.label({"стандартный пожар", {end.x, end.y - 2}, kSmallTextSize, Anchor::end}, up);

  // Each limit: a line up from the time axis to the curve, a point on the
  // curve and its value along the line, on the side away from the others.
  const double s = kSmallTextSize;
  double lowest_top = kPlot.bottom;  // the top of the limits' values
  std::vector<std::optional<double>> at_x(marks.size());
  std::vector<double> order;
  for (const Mark& m : marks) order.push_back(m.hours);
  std::sort(order.begin(), order.end());
  for (size_t i = 0; i < marks.size(); ++i) {
    const Mark& m = marks[i];
    if (!(m.hours >= 0) || m.hours > time.top) {
      left_over.push_back(m.text + " — вне шкалы времени");
      continue;
    }
    const Point foot = area.at(m.hours, 0);
    const Point on_curve = area.at(m.hours, standard_fire_temperature(60 * m.hours));
    at_x[i] = foot.x;
    d.line(foot, on_curve, Stroke::dashed);
    d.circle(on_curve, 0.6, Stroke::thick);
    const Label left_of{m.text, {foot.x - 1 - kDescent * s, foot.y - 3}, s, Anchor::start, {0, -1}};
    const Label right_of{m.text, {foot.x + 1 + kAscent * s, foot.y - 3}, s, Anchor::start, {0, -1}};
    const bool first = m.hours == order.front();
    std::vector<Point> shifts;
    for (int k = 0; k <= 12; ++k) shifts.push_back({0, -2.0 * k});
    std::vector<Label> places =
        first ? std::vector<Label>{left_of, right_of} : std::vector<Label>{right_of, left_of};
    bool placed = false;
    for (const Label& l : places) {
      if (const std::optional<Quad> q = d.label(l, shifts)) {
        lowest_top = std::min(lowest_top, q->bounds().top);
        placed = true;
        break;
      }
    }
    if (!placed) left_over.push_back(m.text);
  }

  // The margin: from the required limit to the slab's (corrected) one, over
  // the limits' values. Its value is named where it finds a place under the
  // curve, else bare there (named below the diagram), else anywhere above.
  const std::string margin = valued("DeltaFire", v.DeltaFire, " ч");
  const std::optional<double> from = at_x[0], to = at_x[corrected ? 2 : 1];
  bool named = false, dimensioned = false;
  if (from && to && std::abs(*to - *from) > 0.01) {
    const auto curve_y = [&](double x) {
      const double hours = (x - kPlot.left) / kPlot.width() * time.top;
      return area.at(hours, standard_fire_temperature(60 * hours)).y;
    };
    const double under_curve = std::max(curve_y(*from), curve_y(*to)) + 4;
    for (const double highest : {under_curve, kPlot.top + 6}) {
      for (const std::string& value : {margin, v.DeltaFire.text}) {
        for (double y = lowest_top - 4; y > highest && !dimensioned; y -= 3) {
          dimensioned = d.dimension({*from, y}, {*to, y}, 0, value);
          if (!dimensioned) continue;
          named = value == margin;
          // The limits' lines reach the dimension where the curve is lower.
          for (const double x : {*from, *to}) {
            if (curve_y(x) > y - 2) d.line({x, curve_y(x)}, {x, y - 2}, Stroke::dashed);
          }
        }
      }
    }
  }
  if (!named) left_over.push_back(margin);
}

std::string verdict(const SlabfireListing& v) {
  const std::string margin = valued("DeltaFire", v.DeltaFire, " ч");
  return v.met ? "Требования СНиП 2.01.02-85 к огнестойкости плиты выполняются: " + margin + " ≥ 0"
               : "Требования СНиП 2.01.02-85 к огнестойкости плиты не выполняются: " + margin +
                     " < 0; нужно усилить огнестойкость плиты";
}

}  // namespace

double decimal_logarithm(double x) {
  if (!(x > 0) || !std::isfinite(x)) return 0;
  // x = m · 2^e exactly, m brought within √½ to √2; ln m = 2 artanh s with
  // s = (m − 1)/(m + 1), |s| < 0.172, whose series is left at s^31 (< 1e-23).
  int e = 0;
  double m = std::frexp(x, &e);
  if (m < kHalfRoot2) {
    m *= 2;
    --e;
  }
  const double s = (m - 1) / (m + 1), s2 = s * s;
  double sum = 0, power = s;
  for (int k = 1; k <= 29; k += 2) {
    sum += power / k;
    power *= s2;
  }
  return (2 * sum + e * kLn2) / kLn10;
}

double standard_fire_temperature(double minutes) {
  return 345 * decimal_logarithm(8 * minutes + 1) + 20;
}

SlabfireSheet draw_slabfire_sheet(const Listing& listing, const SlabfireListing& v) {
  Drawing d(Page::a4_landscape());
  std::optional<Scale> scale;
  if (v.h.value > 0) {
    scale = fitting_scale(0, v.h.value, kSlabRight - kSlabLeft, kSectionRoom);
    if (scale && scale->mm(v.h.value) < kLeastThickness) scale.reset();
  }
  d.title_block({"SLABFIRE — предел огнестойкости плиты перекрытия", listing.heading.student,
                 listing.heading.group, listing.heading.date, scale_note(scale), verdict(v)});

  draw_section(d, v, scale);
  std::vector<std::string> left_over;
  draw_fire_curve(d, v, left_over);

  note_lines(
      d, {kNoteLeft, 146},
      {"Примечания:", "1. Размеры в метрах, значения — как в листинге.",
       "2. Арматура показана условно: её диаметр и защитный слой", "    в листинг не выводятся.",
       "3. Предел огнестойкости наступает, когда арматура",
       "    прогревается до критической температуры T_cr.",
       "4. NormLimit — требуемый по СНиП предел огнестойкости, TauLimit —",
       "    расчётный; DeltaFire = k_sect·TauLimit − NormLimit — запас,",
       "    k_sect — коэффициент вида сечения (1 — сплошное,", "    0.9 — многопустотное)."});
  std::vector<std::string> chart_notes{"Стандартный температурный режим пожара:",
                                       "T = 345·lg(8t + 1) + 20, °C;  t = 60·τ, мин"};
  chart_notes.insert(chart_notes.end(), left_over.begin(), left_over.end());
  note_lines(d, {kChartNoteLeft, 137}, chart_notes);

  SlabfireSheet sheet;
  sheet.labels = d.labels();
  sheet.faults = d.layout_faults();
  sheet.svg = d.finish();
  return sheet;
}

std::string draw_slabfire(const Listing& listing, const SlabfireListing& values) {
  return draw_slabfire_sheet(listing, values).svg;
}

}  // namespace site_report
