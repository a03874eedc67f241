// The floodlighting drawing. The plan stands as the calculation places its
// parts. The site is A across the beams (drawn upright) by B along its long
// sides (drawn across the sheet). Mast S1 stands at the middle of one long
// side, R from it; masts S2 and S3 stand R beyond the other long side, B/10 in
// from its ends. Control point A is the corner of the site on S1's side and
// S2's end: R1 from S1, R2 from S2. Control point B is the middle of the side
// of S2 and S3: R4 = A + R from S1, R3 from S2 and S3. The fan of S1 spreads
// from corner to corner of its side; its middle part CS2 = 2·FA is cut by the
// rays at FA either side of its axis, and CS1 lies either side of it. The fan
// of S2 spreads from A (CS3) to B (CS4), cut by the ray at FA from its axis
// towards B; that of S3 is its mirror image.
#include "drawing_mastl.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace site_report {
namespace {

constexpr double kTiny = 1e-9;

// The right column of the sheet, beside the plan and over the title block:
// the inset with a mast seen from the side, and the notes under it.
constexpr Box kInsetArea{248, 22, 284, 64};
constexpr double kColumnLeft = 240;
constexpr double kNotesTop = 84;

double length_of(Point a) { return std::sqrt(a.x * a.x + a.y * a.y); }

Point unit_of(Point a) {
  const double l = length_of(a);
  return l > kTiny ? a * (1 / l) : Point{1, 0};
}

std::string named(const char* name, const Number& n) { return std::string(name) + " = " + n.text; }

std::string degrees(const char* name, const Number& n) { return named(name, n) + "°"; }

// The point where the ray from `from` along `d` last leaves `box`, or none
// where it misses the box or leaves it behind.
std::optional<Point> ray_exit(Point from, Point d, const Box& box) {
  double enter = -1e300, leave = 1e300;
  const auto slab = [&](double p, double dp, double low, double high) {
    if (std::abs(dp) <= kTiny) return low <= p && p <= high;
    double t1 = (low - p) / dp, t2 = (high - p) / dp;
    if (t1 > t2) std::swap(t1, t2);
    enter = std::max(enter, t1);
    leave = std::min(leave, t2);
    return true;
  };
  if (!slab(from.x, d.x, box.left, box.right) || !slab(from.y, d.y, box.top, box.bottom)) {
    return std::nullopt;
  }
  if (leave < enter || leave <= 0) return std::nullopt;
  return from + d * leave;
}

// A text along the segment p–q, over it (side 1) or under it (side -1) as it
// reads, at the fraction `at` of its length and moved along it while its place
// is taken; on the other side, then smaller, where it finds no place.
bool along(Drawing& d, Point p, Point q, const std::string& text, int side, double at = 0.5,
           double size = kSmallTextSize) {
  Point dir = unit_of(q - p);
  if (dir.x < -kTiny || (std::abs(dir.x) <= kTiny && dir.y > 0)) dir = dir * -1;
  const Point up{dir.y, -dir.x};
  const int steps = static_cast<int>(std::min(length_of(q - p), 300.0) / 2) + 4;
  for (const double font : {size, kCaptionSize}) {
    for (const int s : {side, -side}) {
      const double lift = s > 0 ? 1 : -(1 + kAscent * font);
      const Label label{text, p + (q - p) * at + up * lift, font, Anchor::middle, dir};
      if (d.label(label, shifts_along(dir * 2, steps))) return true;
    }
  }
  return false;
}

// The first of `labels` that finds a place.
bool first_of(Drawing& d, const std::vector<Label>& labels) {
  for (const Label& l : labels) {
    if (d.label(l)) return true;
  }
  return false;
}

// A mast in plan: a ring round its post.
void mast(Drawing& d, Point at) {
  d.circle(at, 1.5, Stroke::thick);
  d.circle(at, 0.3, Stroke::thick);
}

// A control point: a small cross in a ring.
void control_point(Drawing& d, Point at) {
  d.circle(at, 1.0, Stroke::thin);
  d.line(at + Point{-1.8, 0}, at + Point{1.8, 0}, Stroke::thin);
  d.line(at + Point{0, -1.8}, at + Point{0, 1.8}, Stroke::thin);
}

// Millimetres of paper to a metre: the scale's, or for a scheme the largest
// that fits `width_m` × `height_m` into the box.
double paper_per_metre(const std::optional<Scale>& scale, double width_m, double height_m,
                       const Box& box) {
  if (scale) return scale->mm(1);
  return std::min(box.width() / width_m, box.height() / height_m);
}

// Draws the plan; gives the distances to the control points that found no
// place on it.
std::vector<std::string> plan(Drawing& d, const MastlListing& v, double k, const Box& area) {
  const double a = std::abs(v.A.value), b = std::abs(v.B.value), r = v.R.value;
  const double y_low = std::min(-r, 0.0), y_high = std::max(a + r, a);
  // The site's corner at control point A, on the sheet; site metres x along
  // B to the right, y across from S1's side upwards.
  const Point origin{area.left + (area.width() - k * b) / 2,
                     area.top + (area.height() - k * (y_high - y_low)) / 2 + k * y_high};
  const auto at = [&](double x, double y) { return Point{origin.x + k * x, origin.y - k * y}; };

  const Point corner_a = at(0, 0), corner_b = at(b, 0), far_left = at(0, a), far_right = at(b, a);
  const Point s1 = at(b / 2, -r), s2 = at(b / 10, a + r), s3 = at(b * 9 / 10, a + r);
  const Point point_b = at(b / 2, a);
  const Box site{corner_a.x, far_left.y, corner_b.x, corner_a.y};

  // The axis of symmetry of the layout, past S1 and past the masts' line.
  d.line({s1.x, std::max(s1.y, corner_a.y) + 5}, {s1.x, std::min(s2.y, far_left.y) - 4},
         Stroke::dash_dot);
  d.rectangle(site, Stroke::thick);

  // The fans: each edge ray to the point it reaches (and, with the angles, a
  // short ray between the fan's parts).
  const double fa = v.CS2.value / 2;
  const double r_mm = k * std::abs(r);
  const double arc = std::clamp(r_mm * 0.7, 6.0, 22.0);
  d.line(s1, corner_a, Stroke::thin);
  d.line(s1, corner_b, Stroke::thin);
  d.line(s1, point_b, Stroke::thin);
  d.line(s2, corner_a, Stroke::thin);
  d.line(s2, point_b, Stroke::thin);
  d.line(s3, corner_b, Stroke::thin);
  d.line(s3, point_b, Stroke::thin);
  for (const Point m : {s1, s2, s3}) mast(d, m);
  control_point(d, corner_a);
  if (k * a >= 15 && k * b >= 80) {
    d.label({"Освещаемая площадка", at(b / 4, a * 0.55), kTextSize, Anchor::middle});
  }
  control_point(d, point_b);

  // The masts, with their floodlights, and the control points.
  const double s = kTextSize, up = 2, down = 2 + kAscent * s + 1;
  const std::string n1 = "S1: N1 = " + v.N1.text, n2 = "S2: N2 = " + v.N2.text,
                    n3 = "S3: N3 = " + v.N2.text;
  first_of(d, {{n1, {s1.x, s1.y + down}, s, Anchor::middle},
               {n1, {s1.x + 3, s1.y + down}, s, Anchor::start},
               {n1, {s1.x - 3, s1.y + down}, s, Anchor::end},
               {n1, {s1.x, s1.y + down + 4}, s, Anchor::middle}});
  for (const auto& [m, text, inward] :
       {std::tuple{s2, n2, Anchor::start}, std::tuple{s3, n3, Anchor::end}}) {
    const double sign = inward == Anchor::start ? 1 : -1;
    const Anchor outward = inward == Anchor::start ? Anchor::end : Anchor::start;
    first_of(d, {{text, {m.x + sign * 3, m.y - up}, s, inward},
                 {text, {m.x - sign * 3, m.y - up}, s, outward},
                 {text, {m.x + sign * 3, m.y + down}, s, inward},
                 {text, {m.x - sign * 3, m.y + down}, s, outward}});
  }
  first_of(d, {{"A", {corner_a.x - 2, corner_a.y + down}, s, Anchor::end},
               {"A", {corner_a.x - 2.5, corner_a.y - up}, s, Anchor::end},
               {"A", {corner_a.x + 2.5, corner_a.y + down}, s, Anchor::start}});
  first_of(d, {{"B", {point_b.x + 2.5, point_b.y + down}, s, Anchor::start},
               {"B", {point_b.x - 2.5, point_b.y + down}, s, Anchor::end},
               {"B", {point_b.x + 2.5, point_b.y + down + 4}, s, Anchor::start}});

  // The site's sides, B over the masts' line, A beside the site.
  const double over_masts = far_left.y - std::min(s2.y, far_left.y) + 7;
  d.dimension(far_left, far_right, over_masts, named("B", v.B));
  d.dimension(corner_a, far_left, 8, named("A", v.A));
  // Where S2 and S3 stand: R from the site, B/10 in from its ends.
  d.dimension({far_left.x, s2.y}, s2, 0, "B/10");
  d.dimension(s3, {far_right.x, s3.y}, 0, "B/10");
  d.dimension(s2, {s2.x, far_left.y}, 7, named("R", v.R));

  // The angles of the fans.
  // Where the masts stand too near the site for them, the angles are only
  // in the notes.
  const bool fans = r_mm >= 12 && v.CS1.value > 0 && v.CS2.value > 0 && v.CS3.value > 0 &&
                    v.CS4.value > 0 && v.CS1.value + v.CS2.value < 180 &&
                    v.CS3.value + v.CS4.value < 180;
  if (fans) {
    for (const auto& [from, angle] : {std::pair{s1, 90 + fa}, std::pair{s1, 90 - fa},
                                      std::pair{s2, 270 + fa}, std::pair{s3, 270 - fa}}) {
      d.line(from, from + direction_at(angle) * (arc + 3), Stroke::thin);
    }
    const double cs1 = v.CS1.value, cs3 = v.CS3.value, cs4 = v.CS4.value;
    d.angle_dimension(s1, arc, 90 + fa, 90 + fa + cs1, "CS1");
    // The value of CS2 beside the axis, which halves it.
    if (d.angle_dimension(s1, arc, 90 - fa, 90 + fa, "")) {
      d.label({"CS2", {s1.x + 1.5, s1.y - arc - 1.5}, kTextSize}, shifts_along({0, -1}, 4));
    }
    d.angle_dimension(s1, arc, 90 - fa - cs1, 90 - fa, "CS1");
    const double to_a = 270 - (cs3 - fa), to_b = 270 + fa + cs4;
    d.angle_dimension(s2, arc, to_a, 270 + fa, "CS3");
    d.angle_dimension(s2, arc, 270 + fa, to_b, "CS4");
    d.angle_dimension(s3, arc, 270 - fa, 270 + (cs3 - fa), "CS3");
    d.angle_dimension(s3, arc, 270 - fa - cs4, 270 - fa, "CS4");
    // One floodlight's opening by the edges of the fans: towards A on S1,
    // towards B on S2, beyond the fans' angles.
    const double outer = arc * 1.6;
    const double edge_a = 90 + fa + v.CS1.value;
    // The opening from its inner side `from` to the fan's edge `to`, and its
    // inner side where the arc meets it.
    const auto opening = [&](Point m, double from, double to, const char* name) {
      if (d.angle_dimension(m, outer, from, to, name)) {
        const Point side = direction_at(from);
        d.line(m + side * (outer - 1.5), m + side * (outer + 2.5), Stroke::thin);
      }
    };
    if (v.URA.value > 0 && v.URA.value < 180) opening(s1, edge_a - v.URA.value, edge_a, "URA");
    if (v.URB.value > 0 && v.URB.value < 180) opening(s2, to_b - v.URB.value, to_b, "URB");
  }

  // The distances to the control points along their rays.
  std::vector<std::string> left_out;
  const auto distance = [&](Point p, Point q, const std::string& text, int side, double at) {
    if (!along(d, p, q, text, side, at)) left_out.push_back(text);
  };
  distance(corner_a, s1, named("R1", v.R1), 1, 0.4);
  distance(corner_a, s2, named("R2", v.R2), 1, 0.45);
  // R3 along both segments that end at B; left out only when neither has room.
  const bool r3_on_s2 = along(d, s2, point_b, named("R3", v.R3), 1, 0.6);
  const bool r3_on_s3 = along(d, s3, point_b, named("R3", v.R3), 1, 0.6);
  if (!r3_on_s2 && !r3_on_s3) left_out.push_back(named("R3", v.R3));
  distance(s1, point_b, named("R4", v.R4), -1, 0.55);
  return left_out;
}

// A mast from the side: its height H, its floodlight's axis tilted TR below
// the horizon, the beam's near edge reaching the site at R.
void inset(Drawing& d, const MastlListing& v) {
  const double h = std::max(std::abs(v.H.value), 0.01), r = std::max(std::abs(v.R.value), 0.01);
  const double reach = r * 1.4;
  const Box& box = kInsetArea;
  const std::optional<Scale> scale = fitting_scale(reach, h, box.width(), box.height());
  const double k = paper_per_metre(scale, reach, h, box);
  const Point foot{box.left, box.bottom}, top{box.left, box.bottom - k * h};
  const Point site_edge{foot.x + k * r, foot.y}, ground_end{foot.x + k * reach + 4, foot.y};

  d.label({"Мачта, вид сбоку, " + scale_note(scale), {kColumnLeft, top.y - 7}, kSmallTextSize});

  d.line({foot.x - 4, foot.y}, ground_end, Stroke::thin);
  d.ground_marks({foot.x - 4, foot.y}, ground_end);
  d.line(site_edge, ground_end, Stroke::thick);
  d.line(foot, top, Stroke::thick);
  d.circle(top, 0.8, Stroke::thick);
  d.line(top, {ground_end.x, top.y}, Stroke::dashed);
  // The axis, until it meets the ground or leaves the inset.
  const Box beams{foot.x, top.y - 1, ground_end.x, foot.y};
  if (const auto to = ray_exit(top, direction_at(-v.TR.value), beams)) {
    d.line(top, *to, Stroke::thin);
  }
  d.line(top, site_edge, Stroke::dashed);
  d.angle_dimension(top, std::min(14.0, k * reach * 0.6), -v.TR.value, 0, degrees("TR", v.TR));
  d.dimension(foot, top, 5, named("H", v.H));
  d.dimension(foot, site_edge, -9, named("R", v.R));
}

// The notes: the lamp, the specific power, the values the plan names, and
// the distances the plan found no place for.
void notes(Drawing& d, const MastlListing& v, const std::optional<Scale>& plan_scale,
           const std::vector<std::string>& distances) {
  const double s = kSmallTextSize, pitch = 4.2;
  double y = kNotesTop;
  // A line too long for the column is set smaller.
  const auto line = [&](const std::string& text) {
    for (const double size : {s, kCaptionSize, 2.0}) {
      if (d.label({text, {kColumnLeft, y}, size})) break;
    }
    y += pitch;
  };
  const auto gap = [&] { y += 1.5; };
  line(plan_scale ? "План " + scale_note(plan_scale) + ", размеры в м"
                  : "План — схема, размеры в м");
  line("A, B — контрольные точки");
  gap();
  line("Лампа ртутная:");
  line(named("DRW", v.lamp_DRW) + " Вт");
  line(named("DRL", v.lamp_DRL) + " лм");
  line("Удельная мощность, Вт/м²:");
  line(named("WE", v.WE));
  line("Норма " + named("EN", v.EN) + " лк");
  gap();
  line("Углы веера прожекторов:");
  line(degrees("CS1", v.CS1));
  line(degrees("CS2", v.CS2));
  line(degrees("CS3", v.CS3));
  line(degrees("CS4", v.CS4));
  line(degrees("URA", v.URA) + ", " + degrees("URB", v.URB));
  gap();
  line("Прожекторов " + named("NS", v.NS) + ":");
  line(named("N1", v.N1) + ", " + named("N2 = N3", v.N2));
  if (!distances.empty()) {
    gap();
    std::string text;
    for (const std::string& t : distances) text += (text.empty() ? "" : ", ") + t;
    line(text);
  }
}

}  // namespace

std::string draw_mastl(const Listing& listing, const MastlListing& v) {
  return draw_mastl(listing, v, nullptr);
}

std::string draw_mastl(const Listing& listing, const MastlListing& v,
                       std::vector<std::string>* faults) {
  Drawing d(Page::a4_landscape());
  const double a = std::abs(v.A.value), b = std::abs(v.B.value), r = v.R.value;
  const double width = std::max(b, 0.01);
  const double height = std::max(std::max(a + r, a) - std::min(-r, 0.0), 0.01);
  const std::optional<Scale> scale =
      fitting_scale(width, height, kMastlPlanArea.width(), kMastlPlanArea.height());
  const std::string note = scale_note(scale);

  d.title_block(
      {"Прожекторное освещение площадки", listing.heading.student, listing.heading.group,
       listing.heading.date, note,
       "Три мачты, " + named("NS", v.NS) + " прожекторов с лампами " + v.lamp_DRW.text + " Вт"});
  const std::vector<std::string> left_out =
      plan(d, v, paper_per_metre(scale, width, height, kMastlPlanArea), kMastlPlanArea);
  inset(d, v);
  notes(d, v, scale, left_out);
  if (faults) *faults = d.layout_faults();
  return d.finish();
}

}  // namespace site_report
