/*
 * Draws a technical sheet as SVG, in millimetres with y downwards. Lines, fills and dots are
 * written to the SVG writer at once, and their extents are recorded. Ordinary labels are first
 * tried by `fits` against the frame, the labels already placed and the reserved boxes, so whatever
 * is placed or reserved earlier has priority and later labels must give way. Composite marks such
 * as dimensions and leaders place their text first and draw their strokes only once it has found
 * room. `layout_faults` then checks the recorded extents and label outlines, and the free
 * functions at the end build axes, diagrams and bars from the same drawing calls.
 */
#include "drawing_kit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace site_report {
namespace {

// Slack for comparing lengths, so that rounding does not turn outlines that merely touch into
// overlapping ones. It is also the length below which a vector has no usable direction.
constexpr double kTiny = 1e-9;

// The frame's distance from the sheet's edges.
constexpr double kBindingMargin = 20;
constexpr double kMargin = 5;

// The title block: its size, its rows from the top and its columns.
constexpr double kBlockWidth = 130;
// With two field rows between the title and the verdict the block is 12 + 2·6 + 11 = 35 mm high.
constexpr double kTitleRow = 12;
constexpr double kFieldRow = 6;
constexpr double kVerdictRow = 11;
// Two caption and value pairs share a field row: 17 + 48 + 17 = 82 mm, which leaves 48 mm of the
// 130 for the last value.
constexpr double kCaptionColumn = 17;
constexpr double kValueColumn = 48;
// Taken off both sides of a cell before its text is fitted.
constexpr double kCellPadding = 1.5;

// How far an extension line runs past its dimension line, and how far a
// dimension's value or a shelf's text stands from its line.
constexpr double kOvershoot = 2;
constexpr double kTextLift = 1;

// The level mark: the height of its triangle (its sides at 45 degrees) and of
// the shelf over the level.
constexpr double kLevelTriangle = 2.5;
// Must exceed the triangle's height: the difference, 5.5 mm, is the stem between the triangle and
// the shelf.
constexpr double kLevelShelf = 8;

// Hatching closer than this would be a grey blot.
constexpr double kLeastHatchSpacing = 0.5;

double dot_product(Point a, Point b) { return a.x * b.x + a.y * b.y; }
double length(Point a) { return std::sqrt(dot_product(a, a)); }
// A vector too short to have a direction, or one with a NaN in it, gives the direction to the
// right, so callers never divide by a zero length.
Point unit(Point a) {
  const double l = length(a);
  return l > kTiny ? a * (1 / l) : Point{1, 0};
}
// The normal to the right of a direction as seen on the sheet (y downwards).
Point right_of(Point d) { return {-d.y, d.x}; }
// The text's "up" for a baseline reading along d.
Point up_of(Point d) { return {d.y, -d.x}; }

// Latin, Cyrillic and Greek capitals. Ё (U+0401) is tested apart because it lies outside the run А
// to Я. `text_width` gives these characters the wider advance.
bool is_capital(char32_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 0x0410 && c <= 0x042F) || c == 0x0401 ||
         (c >= 0x0391 && c <= 0x03A9);
}

// The corners go bottom left, bottom right, top right, top left, the order `outline` also gives.
// `grown` relies on it, taking corner 0 to 1 as the baseline direction and corner 0 to 3 as the
// way up.
Quad quad_of(const Box& b) {
  return {{{{b.left, b.bottom}, {b.right, b.bottom}, {b.right, b.top}, {b.left, b.top}}}};
}

// The outline grown by `by` on every side.
Quad grown(const Quad& q, double by) {
  const Point along = unit(q.corners[1] - q.corners[0]) * by;
  const Point across = unit(q.corners[3] - q.corners[0]) * by;
  return {{{q.corners[0] - along - across, q.corners[1] + along - across,
            q.corners[2] + along + across, q.corners[3] - along + across}}};
}

// The box starts inside out, so that the first point sets all four sides. An empty list leaves it
// inside out, which is why `segments` tests for that before calling.
Box bounds_of(const std::vector<Point>& points) {
  Box b{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
        std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
  for (const Point& p : points) {
    // Needed because std::min and std::max, called in this order, would pass over a NaN and leave
    // a box that looks sound.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
      // Reaching everywhere: off the sheet, and in the way of every label.
      const double inf = std::numeric_limits<double>::infinity();
      return {-inf, -inf, inf, inf};
    }
    b.left = std::min(b.left, p.x);
    b.top = std::min(b.top, p.y);
    b.right = std::max(b.right, p.x);
    b.bottom = std::max(b.bottom, p.y);
  }
  return b;
}

std::string coordinate(double v) { return fixed_number(v, kCoordinateDecimals); }
std::string point_text(Point p) { return coordinate(p.x) + " " + coordinate(p.y); }

// Appends a path command and its point to path data. (Appending, rather than
// adding strings to a literal, also keeps g++ 12 from a false -Wrestrict.)
void add(std::string& d, char command, Point p) {
  d += command;
  d += point_text(p);
}

// Dashed and dash-dot lines are thin as well; `path` and `circle` add their patterns.
double stroke_width(Stroke s) { return s == Stroke::thick ? kThickLine : kThinLine; }

// True when `p` lies inside the convex polygon at least `margin` from its sides.
bool inside_convex(const std::vector<Point>& polygon, Point p, double margin) {
  // Twice the signed area. Its sign tells which way round the corners run, so the polygon may be
  // given in either order.
  double area = 0;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const Point a = polygon[i], b = polygon[(i + 1) % polygon.size()];
    area += a.x * b.y - b.x * a.y;
  }
  const double sense = area > 0 ? 1 : -1;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const Point a = polygon[i], b = polygon[(i + 1) % polygon.size()];
    const Point edge = b - a;
    const double l = length(edge);
    // A repeated corner makes a side without a direction, and its length would be a zero divisor
    // below.
    if (l < kTiny) continue;
    // The distance of p from this side, positive inwards. In the square (0,0) (10,0) (10,10)
    // (0,10) the point (5, 0.4) is 0.4 from the top side, so a margin of 0.5 rejects it.
    const double side = (edge.x * (p.y - a.y) - edge.y * (p.x - a.x)) / l * sense;
    if (side < margin) return false;
  }
  return true;
}

struct Range {
  double low = 0;
  double high = 0;
};

// The range of p·direction over the points of `box`.
Range shadow(const Box& box, Point direction) {
  // The product is linear in the point, so its extremes over a box are found at the corners.
  const double corners[] = {dot_product({box.left, box.top}, direction),
                            dot_product({box.right, box.top}, direction),
                            dot_product({box.left, box.bottom}, direction),
                            dot_product({box.right, box.bottom}, direction)};
  return {*std::min_element(std::begin(corners), std::end(corners)),
          *std::max_element(std::begin(corners), std::end(corners))};
}

// The pieces of the lines {p : p·across = k·spacing} inside a convex polygon
// and on the sheet `sheet`, as path data.
std::string hatch_lines(const std::vector<Point>& polygon, const Box& sheet, Point along,
                        Point across, double spacing) {
  // Starting from the sheet's own range keeps the number of lines bounded, however far the polygon
  // reaches.
  auto [low, high] = shadow(sheet, across);
  double top = std::numeric_limits<double>::lowest(), bottom = std::numeric_limits<double>::max();
  for (const Point& p : polygon) {
    bottom = std::min(bottom, dot_product(p, across));
    top = std::max(top, dot_product(p, across));
  }
  low = std::max(low, bottom);
  high = std::min(high, top);
  std::string d;
  // Lines stand at whole multiples of the spacing from the sheet's origin, not from the polygon,
  // so neighbouring areas hatched alike have lines that continue each other. With spacing 1.5 and
  // low = 4, k starts at 3 and the first line is at 4.5.
  for (double k = std::ceil(low / spacing); k * spacing <= high; ++k) {
    const double c = k * spacing;
    double first = std::numeric_limits<double>::max(), last = std::numeric_limits<double>::lowest();
    for (size_t i = 0; i < polygon.size(); ++i) {
      const Point p = polygon[i], q = polygon[(i + 1) % polygon.size()];
      const double pc = dot_product(p, across), qc = dot_product(q, across);
      // One comparison is strict, so a side lying along the line (pc equal to qc) is never counted
      // and the division below cannot be by zero.
      if ((pc <= c && qc > c) || (qc <= c && pc > c)) {
        const double t = (c - pc) / (qc - pc);
        const double s = dot_product(p + (q - p) * t, along);
        // Only the outermost crossings are kept, one piece to a line. That is right for a convex
        // polygon; a notch would be hatched across.
        first = std::min(first, s);
        last = std::max(last, s);
      }
    }
    // Drops pieces too short to see, and lines that met no side, for which the difference is still
    // hugely negative.
    if (last - first < 0.05) continue;
    // `along` and `across` are unit vectors at right angles, so a point is rebuilt from its two
    // projections.
    add(d, 'M', along * first + across * c);
    add(d, 'L', along * last + across * c);
  }
  return d;
}

// Words of `text` set in lines no wider than `width` at font size `size`;
// empty when some word is wider than that by itself.
std::vector<std::string> wrapped(std::string_view text, double width, double size) {
  std::vector<std::string> lines;
  std::string line;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t blank = text.find(' ', pos);
    const std::string_view word =
        text.substr(pos, blank == std::string_view::npos ? std::string_view::npos : blank - pos);
    pos = blank == std::string_view::npos ? text.size() : blank + 1;
    // Leading, trailing and repeated blanks give empty words, which are passed over, so the lines
    // are joined by single blanks.
    if (word.empty()) continue;
    // The empty result tells `fitted` that this size will not do. An empty text gives the same
    // result.
    if (text_width(word, size) > width) return {};
    const std::string longer = line.empty() ? std::string(word) : line + " " + std::string(word);
    if (text_width(longer, size) <= width) {
      line = longer;
    } else {
      // `line` cannot be empty here, because a word by itself was just found to fit.
      lines.push_back(line);
      line = std::string(word);
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// `text` cut to fit `width` at `size`, ended by "…".
std::string cut_to(std::string_view text, double width, double size) {
  // Adds whole characters, not bytes, so a multi-byte letter is never split, and counts the "…" at
  // every step. The "…" is added even if the whole text would fit, so callers measure first. When
  // not one character fits, the "…" is left alone.
  std::string kept;
  for (Utf8Reader reader(text); !reader.done();) {
    std::string_view bytes;
    reader.next(&bytes);
    if (text_width(kept + std::string(bytes) + "…", size) > width) break;
    kept += bytes;
  }
  return kept + "…";
}

// The lines of one cell, all set at the same size.
struct Fitted {
  std::vector<std::string> lines;
  double size = kTextSize;
};

// `text` set for a cell `width` wide that holds at most `max_lines` lines:
// one line at the largest size from `size` down to `least`, else as few
// lines as the largest size allows, else cut short at the least size.
Fitted fitted(std::string_view text, double width, double size, double least, int max_lines) {
  // Sizes go down by 0.25, for example 5, 4.75, 4.5; the slack keeps `least` itself in the loop
  // when the steps land on it. A smaller single line is preferred to two larger ones, since every
  // size is tried here before any wrapping.
  for (double s = size; s >= least - kTiny; s -= 0.25) {
    if (text_width(text, s) <= width) return {{std::string(text)}, s};
  }
  for (double s = size; s >= least - kTiny; s -= 0.25) {
    std::vector<std::string> lines = wrapped(text, width, s);
    if (!lines.empty() && static_cast<int>(lines.size()) <= max_lines) return {lines, s};
  }
  std::vector<std::string> lines = wrapped(text, width, least);
  // With a word too wide for the cell, or with room for one line only, there is nothing to keep
  // whole, so the text is cut as it stands.
  if (lines.empty() || max_lines < 2) return {{cut_to(text, width, least)}, least};
  std::string rest;
  for (size_t i = max_lines - 1; i < lines.size(); ++i)
    rest += (rest.empty() ? "" : " ") + lines[i];
  lines.resize(max_lines - 1);
  lines.push_back(cut_to(rest, width, least));
  return {lines, least};
}

}  // namespace

std::string fitted_text(std::string_view text, double width, double size) {
  return text_width(text, size) <= width ? std::string(text) : cut_to(text, width, size);
}

// The unit vector at an angle counted anticlockwise as seen, from the direction to the right. As y
// runs downwards, the sine is negated: 90 degrees gives (0, -1), up the sheet. Whole quarter turns
// leave x = 0 and so give exact axis directions. An angle that is not finite gives (1, 0).
Point direction_at(double degrees) {
  if (!std::isfinite(degrees)) return {1, 0};
  // The quarter turn nearest the angle and the rest, within ±45 degrees.
  const double reduced = std::fmod(degrees, 360);  // exact
  // For 120 degrees the turn is 1 and the rest 30 degrees, so s = 0.5 and c = 0.866, and case 1
  // gives (-0.5, -0.866).
  const double turn = std::nearbyint(reduced / 90);
  const double x = (reduced - 90 * turn) * (3.14159265358979323846 / 180);
  // sin x and cos x by their series to x^17 and x^16: for |x| <= π/4 the
  // first term left out is below 1e-18.
  double s = 0, c = 0, term_s = x, term_c = 1;
  const double x2 = x * x;
  for (int k = 1; k <= 17; k += 2) {
    s += term_s;
    // Each term comes from the one before: at k = 1 the term x becomes -x³/(2·3). The cosine loop
    // uses the same step from k = 0, where 1 becomes -x²/(1·2).
    term_s *= -x2 / ((k + 1) * (k + 2));
  }
  for (int k = 0; k <= 16; k += 2) {
    c += term_c;
    term_c *= -x2 / ((k + 1) * (k + 2));
  }
  // The remainder of a negative number is negative in C++, hence the added 4: -90 degrees has turn
  // -1, which becomes 3 and gives (0, 1), down the sheet.
  switch ((static_cast<int>(turn) % 4 + 4) % 4) {
    case 0:
      return {c, -s};
    case 1:
      return {-s, -c};
    case 2:
      return {-c, s};
    default:
      return {s, c};
  }
}

// A box that reaches the edge still counts as inside, within kTiny. Infinite or NaN sides never
// do, inside a finite box.
bool Box::contains(const Box& o) const {
  return o.left >= left - kTiny && o.right <= right + kTiny && o.top >= top - kTiny &&
         o.bottom <= bottom + kTiny;
}

Box Quad::bounds() const { return bounds_of({corners.begin(), corners.end()}); }

bool overlap(const Quad& a, const Quad& b) {
  // Two convex outlines are apart exactly when the sides of one of them give
  // a direction along which their shadows do not meet.
  for (const Quad* q : {&a, &b}) {
    // Two adjacent sides of each outline are enough, as these are rectangles and their opposite
    // sides give the same axis.
    for (int i = 0; i < 2; ++i) {
      const Point axis = right_of(unit(q->corners[i + 1] - q->corners[i]));
      double a_low = std::numeric_limits<double>::max(),
             a_high = std::numeric_limits<double>::lowest();
      double b_low = a_low, b_high = a_high;
      for (const Point& p : a.corners) {
        a_low = std::min(a_low, dot_product(p, axis));
        a_high = std::max(a_high, dot_product(p, axis));
      }
      for (const Point& p : b.corners) {
        b_low = std::min(b_low, dot_product(p, axis));
        b_high = std::max(b_high, dot_product(p, axis));
      }
      // Outlines that only touch count as apart.
      if (a_high <= b_low + kTiny || b_high <= a_low + kTiny) return false;
    }
  }
  return true;
}

// An estimate from two advances, one for capitals and one for every other character, not a
// measurement of a font. Fitting, wrapping and all label outlines rest on it, so a change to the
// advances moves every layout. "lg = 3.00" counts as nine ordinary advances, blanks included.
double text_width(std::string_view text, double size) {
  double width = 0;
  for (Utf8Reader reader(text); !reader.done();) {
    width += (is_capital(reader.next()) ? kCapitalAdvance : kAdvance) * size;
  }
  return width;
}

// `label.at` is on the baseline, and the outline runs from kDescent below it to kAscent above,
// both in units of the font size. The direction must be a unit vector, or the width would be
// scaled by its length.
Quad outline(const Label& label) {
  const Point d = label.direction;
  const Point up = up_of(d);
  const double w = text_width(label.text, label.size);
  const double start = label.anchor == Anchor::start    ? 0
                       : label.anchor == Anchor::middle ? -w / 2
                                                        : -w;
  const Point bottom_left = label.at + d * start - up * (kDescent * label.size);
  const Point bottom_right = bottom_left + d * w;
  const Point rise = up * ((kAscent + kDescent) * label.size);
  return {{{bottom_left, bottom_right, bottom_right + rise, bottom_left + rise}}};
}

// Nearest places first: a count of 2 gives 0, +1, -1, +2, -2 steps. `label` takes the first that
// fits, so the text stays as close as it can to where it was wanted and tries the direction of
// `step` before the opposite one.
std::vector<Point> shifts_along(Point step, int count) {
  std::vector<Point> shifts{{0, 0}};
  for (int k = 1; k <= count; ++k) {
    shifts.push_back(step * k);
    shifts.push_back(step * -k);
  }
  return shifts;
}

// The first entry that fits wins, so the order of kStandardScales decides the choice. A track of
// 3.00 × 1.50 m in a field of 131 × 63 mm is 150 mm long at 1:20 and does not fit; at 1:25 it is
// 120 × 60 mm and does. No result means that nothing fits, and `scale_note` then names the drawing
// a scheme.
std::optional<Scale> fitting_scale(double width_m, double height_m, double width_mm,
                                   double height_mm) {
  for (int denominator : kStandardScales) {
    const Scale s{denominator};
    if (s.mm(width_m) <= width_mm && s.mm(height_m) <= height_mm) return s;
  }
  return std::nullopt;
}

std::string scale_note(std::optional<Scale> scale) {
  return scale ? "М 1:" + std::to_string(scale->denominator) : "Схема";
}

// SVG paints in document order, so the white ground has to be written before anything else.
Drawing::Drawing(const Page& page) : page_(page), svg_(page) {
  svg_.element("rect",
               {number("width", page.width), number("height", page.height), {"fill", "#fff"}});
  record(sheet());
  rectangle(frame(), Stroke::thick);
}

// On A4 landscape, 297 × 210 mm, the frame runs from (20, 5) to (292, 205), and the title block
// takes its lower right corner from (162, 170).
Box Drawing::frame() const {
  return {kBindingMargin, kMargin, page_.width - kMargin, page_.height - kMargin};
}

Box Drawing::title_block_area() const {
  const Box f = frame();
  return {f.right - kBlockWidth, f.bottom - (kTitleRow + 2 * kFieldRow + kVerdictRow), f.right,
          f.bottom};
}

// The caller supplies the bounds, since the path data is not read back. Empty data draws and
// records nothing, so the hatching can pass on whatever it found.
void Drawing::path(const std::string& d, Stroke stroke, const Box& bounds) {
  if (d.empty()) return;
  Attributes a{
      {"d", d}, {"fill", "none"}, {"stroke", "#000"}, number("stroke-width", stroke_width(stroke))};
  if (stroke == Stroke::dashed) a.push_back({"stroke-dasharray", "3 1.5"});
  if (stroke == Stroke::dash_dot) a.push_back({"stroke-dasharray", "12 2 0.5 2"});
  svg_.element("path", a);
  // A stroke lies half on each side of its line, so the inked extent is larger by half its width.
  record(bounds.inflated(stroke_width(stroke) / 2));
}

void Drawing::line(Point a, Point b, Stroke stroke) { polyline({a, b}, stroke); }

void Drawing::polyline(const std::vector<Point>& points, Stroke stroke, bool closed) {
  if (points.size() < 2) return;
  std::string d;
  for (const Point& p : points) add(d, d.empty() ? 'M' : 'L', p);
  if (closed) d += "Z";
  path(d, stroke, bounds_of(points));
}

void Drawing::rectangle(const Box& b, Stroke stroke) {
  polyline({{b.left, b.top}, {b.right, b.top}, {b.right, b.bottom}, {b.left, b.bottom}}, stroke,
           true);
}

// All the segments go into one path element with one recorded extent, which keeps hatching of many
// strokes compact.
void Drawing::segments(const std::vector<std::array<Point, 2>>& segments, Stroke stroke) {
  std::string d;
  std::vector<Point> ends;
  for (const auto& [from, to] : segments) {
    add(d, 'M', from);
    add(d, 'L', to);
    ends.push_back(from);
    ends.push_back(to);
  }
  if (!ends.empty()) path(d, stroke, bounds_of(ends));
}

void Drawing::fill_polygon(const std::vector<Point>& points) {
  std::string d;
  for (const Point& p : points) add(d, d.empty() ? 'M' : 'L', p);
  svg_.element("path", {{"d", d + "Z"}, {"fill", "#000"}});
  record(bounds_of(points));
}

void Drawing::dot(Point at, double radius) {
  svg_.element("circle",
               {number("cx", at.x), number("cy", at.y), number("r", radius), {"fill", "#000"}});
  record({at.x - radius, at.y - radius, at.x + radius, at.y + radius});
}

void Drawing::circle(Point centre, double radius, Stroke stroke) {
  Attributes a{number("cx", centre.x), number("cy", centre.y),
               number("r", radius),    {"fill", "none"},
               {"stroke", "#000"},     number("stroke-width", stroke_width(stroke))};
  if (stroke == Stroke::dashed) a.push_back({"stroke-dasharray", "3 1.5"});
  if (stroke == Stroke::dash_dot) a.push_back({"stroke-dasharray", "12 2 0.5 2"});
  svg_.element("circle", a);
  // Going through `bounds_of` makes a centre or radius that is not finite reach everywhere, so
  // `layout_faults` reports it.
  record(bounds_of({centre - Point{radius, radius}, centre + Point{radius, radius}})
             .inflated(stroke_width(stroke) / 2));
}

void Drawing::arc(Point centre, double radius, double from_degrees, double to_degrees,
                  Stroke stroke) {
  // The anticlockwise sweep, brought into 0 to 360: from 350 to 20 degrees fmod gives -330, and so
  // 30. A whole turn comes out as 0.
  double sweep = std::fmod(to_degrees - from_degrees, 360);
  if (sweep < 0) sweep += 360;
  const Point start = centre + direction_at(from_degrees) * radius;
  const Point end = centre + direction_at(to_degrees) * radius;
  // Anticlockwise as seen is the negative sense of the sheet's y-down axes:
  // sweep flag 0.
  std::string d;
  add(d, 'M', start);
  d += 'A';
  d += coordinate(radius) + " " + coordinate(radius) + (sweep > 180 ? " 0 1 0 " : " 0 0 0 ");
  d += point_text(end);
  // The bounds: the ends and every quarter point the arc passes.
  std::vector<Point> reach{start, end};
  // An arc's extreme points are its ends or the points at 0, 90, 180 and 270 degrees. From 30 to
  // 120 degrees, 90 lies 60 past the start, within the sweep of 90, so the top point is added; the
  // other three lie beyond the sweep.
  for (int q = 0; q < 4; ++q) {
    double past = std::fmod(90.0 * q - from_degrees, 360);
    if (past < 0) past += 360;
    if (past <= sweep) reach.push_back(centre + direction_at(90.0 * q) * radius);
  }
  path(d, stroke, bounds_of(reach));
}

// `from` gives only the direction; its distance from the tip does not matter. If the two coincide,
// the head points to the right.
void Drawing::arrowhead(Point tip, Point from) {
  const Point d = unit(tip - from);
  const Point base = tip - d * kArrowLength;
  const Point half = right_of(d) * kArrowHalfWidth;
  fill_polygon({tip, base + half, base - half});
}

// The polygon must be convex: both the lines and the inside test of the concrete pattern count on
// it.
void Drawing::hatch(const std::vector<Point>& polygon, Hatch kind, double spacing) {
  if (polygon.size() < 3) return;
  spacing = std::max(spacing, kLeastHatchSpacing);
  const double r = std::sqrt(0.5);
  const Point rising{r, -r}, falling{r, r};
  const Box all = bounds_of(polygon);
  // Only what is on the sheet is hatched, however far the polygon reaches.
  const Box b{std::max(all.left, 0.0), std::max(all.top, 0.0), std::min(all.right, page_.width),
              std::min(all.bottom, page_.height)};
  if (kind == Hatch::falling) {
    path(hatch_lines(polygon, sheet(), falling, right_of(falling), spacing), Stroke::thin, b);
    return;
  }
  if (kind == Hatch::rising) {
    path(hatch_lines(polygon, sheet(), rising, right_of(rising), spacing), Stroke::thin, b);
    return;
  }
  // Concrete: lines twice as sparse, and in each tile of the sheet a few
  // dots and small triangles, each only where it lies wholly inside.
  path(hatch_lines(polygon, sheet(), rising, right_of(rising), 2 * spacing), Stroke::thin, b);
  // Tiles are counted from the sheet's origin, so the pattern does not depend on where the polygon
  // begins. With spacing 1.5 a tile is 4.5 mm, and an area whose top is at 10 starts from the tile
  // at 9.
  const double tile = 3 * spacing;
  const Point dots[] = {{0.25, 0.2}, {0.7, 0.6}, {0.15, 0.8}};
  const Point triangles[] = {{0.6, 0.25}, {0.35, 0.55}};
  const double side = 0.4 * spacing;
  std::string d;
  for (double ty = std::floor(b.top / tile) * tile; ty < b.bottom; ty += tile) {
    for (double tx = std::floor(b.left / tile) * tile; tx < b.right; tx += tile) {
      for (const Point& f : dots) {
        const Point c{tx + f.x * tile, ty + f.y * tile};
        if (inside_convex(polygon, c, 0.5)) dot(c, 0.2);
      }
      for (const Point& f : triangles) {
        const Point c{tx + f.x * tile, ty + f.y * tile};
        // The corners lie at most 0.6 of `side` from the centre, so this margin keeps the whole
        // triangle inside with some clearance.
        if (!inside_convex(polygon, c, side + 0.3)) continue;
        add(d, 'M', c + Point{0, -side * 0.6});
        add(d, 'L', c + Point{side * 0.5, side * 0.3});
        add(d, 'L', c + Point{-side * 0.5, side * 0.3});
        d += 'Z';
      }
    }
  }
  path(d, Stroke::thin, b);
}

// The soil is on the right of the way from a to b, so for a surface drawn from left to right the
// strokes run down and back to the left. Swapping the ends puts them on the other side.
void Drawing::ground_marks(Point a, Point b) {
  const double total = length(b - a);
  // An endless surface has no usable direction or group count, so nothing is drawn.
  if (!std::isfinite(total)) return;
  const Point d = unit(b - a);
  const Point into = (right_of(d) - d) * std::sqrt(0.5);
  constexpr double kStroke = 2.5, kStrokeGap = 0.8, kGroupStep = 10, kFirst = 3;
  // The groups keep their places along the surface from a, and only those
  // that may be on the sheet are drawn, however long the surface.
  const auto [low, high] = shadow(sheet(), d);
  const double from = std::max(0.0, std::ceil((low - dot_product(a, d) - kFirst) / kGroupStep));
  // Taking off two gaps keeps all three strokes of the last group on the surface. For 50 mm wholly
  // on the sheet, (50 - 1.6 - 3) / 10 rounds down to 4: groups at 3, 13, 23, 33 and 43 mm, the
  // last stroke at 44.6.
  const double to = std::floor(
      (std::min(total, high - dot_product(a, d)) - 2 * kStrokeGap - kFirst) / kGroupStep);
  std::vector<std::array<Point, 2>> strokes;
  for (double k = from; k <= to; ++k) {
    for (int i = 0; i < 3; ++i) {
      const Point top = a + d * (kFirst + k * kGroupStep + i * kStrokeGap);
      strokes.push_back({top, top + into * kStroke});
    }
  }
  segments(strokes, Stroke::thin);
}

// Only the new label is grown, so the gap between two labels is counted once. Drawn lines are not
// looked at: a label keeps clear of a drawn shape only if its box has been reserved.
bool Drawing::fits(const Quad& q) const {
  if (!frame().contains(q.bounds())) return false;
  const Quad wide = grown(q, kLabelGap);
  for (const PlacedLabel& l : labels_) {
    if (overlap(wide, l.outline)) return false;
  }
  for (const Box& r : reserved_) {
    if (overlap(wide, quad_of(r))) return false;
  }
  return true;
}

// Writes the label wherever it is told, with no test of room. `label` tests first; `title_block`
// comes straight here because its texts are fitted to their cells.
void Drawing::put_label(const Label& label) {
  Attributes a;
  const Point d = label.direction;
  // Level text needs only x and y. Any other direction is written as a rotation that takes the x
  // axis to d and the origin to the label's point; text reading up the sheet, d = (0, -1), gets 0
  // -1 1 0 and then the point.
  if (d.x == 1 && d.y == 0) {
    a = {number("x", label.at.x), number("y", label.at.y)};
  } else {
    a = {{"transform", "matrix(" + fixed_number(d.x, 4) + " " + fixed_number(d.y, 4) + " " +
                           fixed_number(-d.y, 4) + " " + fixed_number(d.x, 4) + " " +
                           point_text(label.at) + ")"}};
  }
  a.push_back(number("font-size", label.size));
  if (label.anchor == Anchor::middle) a.push_back({"text-anchor", "middle"});
  if (label.anchor == Anchor::end) a.push_back({"text-anchor", "end"});
  svg_.text_element("text", a, label.text);
  const Quad q = outline(label);
  // From here on `fits` keeps later labels away from this one.
  labels_.push_back({label.text, q});
  record(q.bounds());
}

// Takes the first shift at which the text fits and returns its outline. If none fits, nothing is
// drawn. An empty text also gives no result, so callers for whom that is no failure test for it
// first.
std::optional<Quad> Drawing::label(const Label& label, const std::vector<Point>& shifts) {
  if (label.text.empty()) return std::nullopt;
  for (const Point& shift : shifts) {
    Label moved = label;
    moved.at = label.at + shift;
    const Quad q = outline(moved);
    if (fits(q)) {
      put_label(moved);
      return q;
    }
  }
  return std::nullopt;
}

// Returns false with nothing drawn when the value finds no place, so a caller may try again with
// another offset. An empty value draws the lines and arrows alone.
bool Drawing::dimension(Point a, Point b, double offset, std::string_view value) {
  Point d = unit(b - a);
  // Turns the line to read from left to right, or upwards if vertical, whichever way the ends were
  // given. A positive offset therefore lies above a level dimension and to the left of a vertical
  // one.
  if (d.x < -kTiny || (std::abs(d.x) <= kTiny && d.y > 0)) {
    std::swap(a, b);
    d = d * -1;
  }
  const Point up = up_of(d);
  const Point start = a + up * offset, end = b + up * offset;
  const double span = length(end - start);
  // Room for both heads and 1 mm between them; otherwise the heads stand outside and point
  // inwards.
  const bool arrows_inside = span >= 2 * kArrowLength + 1;
  const double beyond = arrows_inside ? kTextLift : kArrowLength + 2;
  const double value_width = text_width(value, kTextSize);

  // The value over the middle, moved along the line while it stays between
  // the ends; else beyond the far end, else beyond the near one, on the
  // dimension line drawn on under it.
  struct Place {
    Label label;
    std::vector<Point> shifts;
    int extends;  // the end the dimension line is drawn on from: 1 far, -1 near, 0 none
  };
  const Label over{std::string(value), (start + end) * 0.5 + up * kTextLift, kTextSize,
                   Anchor::middle, d};
  std::vector<Place> places;
  // How far the value may move each way and still stay between the ends. A span of 40 with a value
  // 12 wide leaves 14 - 1 = 13, tried in steps of 1 mm.
  const double room = (span - value_width) / 2 - kTextLift;
  if (room >= 0) {
    // Beyond the sheet's width no shift would serve.
    places.push_back({over, shifts_along(d, static_cast<int>(std::min(room, page_.width))), 0});
  }
  Label after = over, before = over;
  after.at = end + d * beyond + up * kTextLift;
  after.anchor = Anchor::start;
  before.at = start - d * beyond + up * kTextLift;
  before.anchor = Anchor::end;
  places.push_back({after, {{0, 0}}, 1});
  places.push_back({before, {{0, 0}}, -1});

  Point line_from = start, line_to = end;
  if (!arrows_inside) {
    line_from = start - d * (kArrowLength + 2);
    line_to = end + d * (kArrowLength + 2);
  }
  if (!value.empty()) {
    const Place* placed = nullptr;
    for (const Place& p : places) {
      if (label(p.label, p.shifts)) {
        placed = &p;
        break;
      }
    }
    if (!placed) return false;
    // Draws the line on under a value that stands outside, past any outer arrow, so that the text
    // does not hang free.
    if (placed->extends > 0) line_to = end + d * (beyond + value_width + kTextLift);
    if (placed->extends < 0) line_from = start - d * (beyond + value_width + kTextLift);
  }
  // With no offset the dimension line passes through the measured points themselves and needs no
  // extension lines.
  if (std::abs(offset) > kTiny) {
    const Point past = up * (offset > 0 ? kOvershoot : -kOvershoot);
    line(a, start + past, Stroke::thin);
    line(b, end + past, Stroke::thin);
  }
  line(line_from, line_to, Stroke::thin);
  if (arrows_inside) {
    arrowhead(start, end);
    arrowhead(end, start);
  } else {
    arrowhead(start, start - d);
    arrowhead(end, end + d);
  }
  return true;
}

bool Drawing::angle_dimension(Point centre, double radius, double from_degrees, double to_degrees,
                              std::string_view value) {
  double sweep = std::fmod(to_degrees - from_degrees, 360);
  if (sweep < 0) sweep += 360;
  const Point from_dir = direction_at(from_degrees), to_dir = direction_at(to_degrees);
  const Point middle = direction_at(from_degrees + sweep / 2);
  // The value's outline just clear of the arc: its centre as far beyond the
  // arc as half its extent along the middle's direction, and 1 mm more.
  const double s = kTextSize;
  const double w = text_width(value, s), h = (kAscent + kDescent) * s;
  // Half the extent of the text's box along `middle`: half its height straight above the arc, half
  // its width straight beside it, and a mixture between.
  const double reach = std::abs(middle.x) * w / 2 + std::abs(middle.y) * h / 2;
  const Point box_centre = centre + middle * (radius + kTextLift + reach);
  // The baseline is not the middle of the box, which reaches further up than down, so it is
  // lowered by half the difference to centre the box on the point.
  const Label text{std::string(value), box_centre + Point{0, (kAscent - kDescent) / 2 * s}, s,
                   Anchor::middle};
  std::vector<Point> outward;
  for (int k = 0; k <= 6; ++k) outward.push_back(middle * k);
  // The value goes first, moving up to 6 mm outwards, so that a refusal leaves no arc behind.
  if (!value.empty() && !label(text, outward)) return false;

  arc(centre, radius, from_degrees, to_degrees, Stroke::thin);
  // The tangents at the ends, pointing along the arc from its start.
  const Point start = centre + from_dir * radius, end = centre + to_dir * radius;
  const Point along_start = right_of(from_dir) * -1, along_end = right_of(to_dir) * -1;
  // The arc's length decides as the span does in `dimension`: heads inside pointing outwards to
  // the ends, or outside pointing in.
  if (radius * sweep * (3.14159265358979323846 / 180) >= 2 * kArrowLength + 1) {
    arrowhead(start, start + along_start);
    arrowhead(end, end - along_end);
  } else {
    arrowhead(start, start - along_start);
    arrowhead(end, end + along_end);
  }
  return true;
}

bool Drawing::level_mark(Point at, std::string_view value, Side side) {
  const double shelf_y = at.y - kLevelShelf;
  const double value_width = text_width(value, kTextSize);
  // The wanted side first, then the other. The strokes are drawn only after the text is placed, so
  // false means that neither side had room and the sheet is unchanged.
  for (Side s : {side, side == Side::left ? Side::right : Side::left}) {
    const double sign = s == Side::right ? 1 : -1;
    Label text{std::string(value),
               {at.x + sign * kTextLift, shelf_y - kTextLift},
               kTextSize,
               s == Side::right ? Anchor::start : Anchor::end};
    if (!value.empty() && !label(text)) continue;
    const double h = kLevelTriangle;
    line({at.x - h - 1, at.y}, {at.x + h + 1, at.y}, Stroke::thin);
    polyline({at, {at.x - h, at.y - h}, {at.x + h, at.y - h}}, Stroke::thin, true);
    polyline(
        {{at.x, at.y - h}, {at.x, shelf_y}, {at.x + sign * (value_width + 2 * kTextLift), shelf_y}},
        Stroke::thin);
    return true;
  }
  return false;
}

bool Drawing::leader(Point target, Point knee, std::string_view text, LeaderEnd end) {
  // The shelf runs on away from the target; a knee straight above or below it counts as to the
  // right.
  const double sign = knee.x >= target.x ? 1 : -1;
  const double text_w = text_width(text, kTextSize);
  Label over{std::string(text),
             {knee.x + sign * kTextLift, knee.y - kTextLift},
             kTextSize,
             sign > 0 ? Anchor::start : Anchor::end};
  if (!text.empty() && !label(over)) return false;
  polyline({target, knee, {knee.x + sign * (text_w + 2 * kTextLift), knee.y}}, Stroke::thin);
  if (end == LeaderEnd::arrow) {
    arrowhead(target, knee);
  } else {
    dot(target, 0.5);
  }
  return true;
}

// The block's texts are not tried against labels already on the sheet. The reservation at the end
// keeps later ones out, so draw the block before any label that might come near it.
void Drawing::title_block(const TitleFields& f) {
  const Box b = title_block_area();
  const double field_top = b.top + kTitleRow;
  const double verdict_top = field_top + 2 * kFieldRow;
  const double c1 = b.left + kCaptionColumn, c2 = c1 + kValueColumn, c3 = c2 + kCaptionColumn;
  rectangle(b, Stroke::thick);
  line({b.left, field_top}, {b.right, field_top}, Stroke::thick);
  line({b.left, field_top + kFieldRow}, {b.right, field_top + kFieldRow}, Stroke::thin);
  line({b.left, verdict_top}, {b.right, verdict_top}, Stroke::thick);
  for (double x : {c1, c2, c3}) line({x, field_top}, {x, verdict_top}, Stroke::thin);
  line({c1, verdict_top}, {c1, b.bottom}, Stroke::thin);

  // A text set in the cell from `left` to `right`, its lines' block centred
  // on the row from `top` to `bottom`.
  const auto cell = [&](std::string_view text, double left, double right, double top, double bottom,
                        double size, double least, int max_lines, Anchor anchor) {
    // An empty field leaves its cell blank. For any other text `fitted` gives at least one line,
    // which the count less one below depends on.
    if (text.empty()) return;
    const double width = right - left - 2 * kCellPadding;
    const Fitted t = fitted(text, width, size, least, max_lines);
    const double pitch = 1.2 * t.size;
    const double block = pitch * (t.lines.size() - 1) + 0.7 * t.size;  // capitals' height
    // Centres the block by the height of its capitals, 0.7 of the size. A single line of size 5 in
    // a row from 170 to 182 has a block of 3.5 and its baseline at 176 - 1.75 + 3.5 = 177.75.
    double baseline = (top + bottom) / 2 - block / 2 + 0.7 * t.size;
    const double x = anchor == Anchor::middle ? (left + right) / 2 : left + kCellPadding;
    for (const std::string& l : t.lines) {
      put_label({l, {x, baseline}, t.size, anchor});
      baseline += pitch;
    }
  };
  cell(f.title, b.left, b.right, b.top, field_top, 5, kSmallTextSize, 2, Anchor::middle);
  const double row2 = field_top + kFieldRow;
  cell("Студент", b.left, c1, field_top, row2, kCaptionSize, kCaptionSize, 1, Anchor::start);
  cell(f.student, c1, c2, field_top, row2, kSmallTextSize, kCaptionSize, 1, Anchor::start);
  cell("Группа", c2, c3, field_top, row2, kCaptionSize, kCaptionSize, 1, Anchor::start);
  cell(f.group, c3, b.right, field_top, row2, kSmallTextSize, kCaptionSize, 1, Anchor::start);
  cell("Дата", b.left, c1, row2, verdict_top, kCaptionSize, kCaptionSize, 1, Anchor::start);
  cell(f.date, c1, c2, row2, verdict_top, kSmallTextSize, kCaptionSize, 1, Anchor::start);
  cell("Масштаб", c2, c3, row2, verdict_top, kCaptionSize, kCaptionSize, 1, Anchor::start);
  cell(f.scale, c3, b.right, row2, verdict_top, kSmallTextSize, kCaptionSize, 1, Anchor::start);
  cell("Вывод", b.left, c1, verdict_top, b.bottom, kCaptionSize, kCaptionSize, 1, Anchor::start);
  cell(f.verdict, c1, b.right, verdict_top, b.bottom, kTextSize, kCaptionSize, 2, Anchor::start);
  reserve(b);
}

// An empty result means no faults. Extents are held against the sheet, not the frame, and labels
// without the gap `fits` asks for, so touching ones pass. Texts of the title block, which skipped
// `fits`, are compared here too.
std::vector<std::string> Drawing::layout_faults() const {
  std::vector<std::string> faults;
  const auto box_text = [](const Box& b) {
    return point_text({b.left, b.top}) + " – " + point_text({b.right, b.bottom});
  };
  for (size_t i = 0; i < extents_.size(); ++i) {
    if (!sheet().contains(extents_[i])) {
      faults.push_back("element " + std::to_string(i) +
                       " leaves the sheet: " + box_text(extents_[i]));
    }
  }
  for (size_t i = 0; i < labels_.size(); ++i) {
    for (size_t j = i + 1; j < labels_.size(); ++j) {
      if (overlap(labels_[i].outline, labels_[j].outline)) {
        faults.push_back("labels \"" + labels_[i].text + "\" and \"" + labels_[j].text +
                         "\" overlap");
      }
    }
  }
  return faults;
}

// Maps values linearly to paper, with y turned over so that y_min is at the bottom. With x from 0
// to 20 on a paper 100 wide from 50, x = 5 falls at 75. Values beyond the limits fall outside the
// area, as nothing is clipped, and each pair of limits must differ.
Point PlotArea::at(double x, double y) const {
  return {paper.left + (x - x_min) / (x_max - x_min) * paper.width(),
          paper.bottom - (y - y_min) / (y_max - y_min) * paper.height()};
}

// Returns false if some text found no room; everything else is still drawn. The axes meet at the
// lowest x and y of the area, which need not be zero.
bool axes(Drawing& drawing, const PlotArea& area, const std::vector<Tick>& x_ticks,
          const std::vector<Tick>& y_ticks, std::string_view x_title, std::string_view y_title) {
  constexpr double kReach = 6, kTick = 1.5;
  const Box& p = area.paper;
  const Point origin{p.left, p.bottom};
  const Point x_end{p.right + kReach, p.bottom}, y_end{p.left, p.top - kReach};
  drawing.line(origin, x_end, Stroke::thin);
  drawing.line(origin, y_end, Stroke::thin);
  drawing.arrowhead(x_end, origin);
  drawing.arrowhead(y_end, origin);
  bool all = true;
  const double s = kSmallTextSize;
  for (const Tick& t : x_ticks) {
    const Point at = area.at(t.value, area.y_min);
    drawing.line(at, {at.x, at.y + kTick}, Stroke::thin);
    if (t.text.empty()) continue;
    // `&=` does not short-circuit, so one failed label does not stop the others from being tried.
    all &= drawing.label({t.text, {at.x, at.y + kTick + 1 + kAscent * s}, s, Anchor::middle})
               .has_value();
  }
  for (const Tick& t : y_ticks) {
    const Point at = area.at(area.x_min, t.value);
    drawing.line(at, {at.x - kTick, at.y}, Stroke::thin);
    if (t.text.empty()) continue;
    // Lowering the baseline by 0.35 of the size, half a capital's height, centres the text on its
    // tick.
    all &= drawing.label({t.text, {at.x - kTick - 1, at.y + 0.35 * s}, s, Anchor::end}).has_value();
  }
  if (!x_title.empty()) {
    all &= drawing
               .label({std::string(x_title), {x_end.x, x_end.y - 2}, s, Anchor::end},
                      shifts_along({0, -1}, 4))
               .has_value();
  }
  if (!y_title.empty()) {
    all &= drawing
               .label({std::string(y_title), {y_end.x + 2, y_end.y + 0.35 * s}, s},
                      shifts_along({1, 0}, 4))
               .has_value();
  }
  return all;
}

void curve(Drawing& drawing, const PlotArea& area, const std::vector<Point>& points,
           Stroke stroke) {
  std::vector<Point> on_paper;
  for (const Point& p : points) on_paper.push_back(area.at(p.x, p.y));
  drawing.polyline(on_paper, stroke);
}

// Ordinates are in millimetres on paper. Positive ones lie to the right of the way from a to b, so
// below a line drawn from left to right.
bool diagram(Drawing& drawing, Point a, Point b, double at_a, double at_b, std::string_view value_a,
             std::string_view value_b) {
  const double span = length(b - a);
  const Point d = unit(b - a);
  const Point across = right_of(d);
  const Point tip_a = a + across * at_a, tip_b = b + across * at_b;
  // Each value beside its ordinate, outside the diagram, halfway along it;
  // else moved along the ordinate.
  const double s = kTextSize;
  const Point centre = up_of(d) * (-0.35 * s);
  bool all = true;
  const auto value = [&](std::string_view text, Point foot, double ordinate, double outward) {
    if (text.empty()) return;
    const Label l{std::string(text),
                  foot + across * (ordinate / 2) + d * (outward * kTextLift) + centre, s,
                  outward > 0 ? Anchor::start : Anchor::end, d};
    // Tries up to 6 mm along the ordinate both ways, first towards its tip.
    all &= drawing.label(l, shifts_along(across * (ordinate >= 0 ? 1 : -1), 6)).has_value();
  };
  value(value_a, a, at_a, -1);
  value(value_b, b, at_b, 1);

  std::vector<std::array<Point, 2>> hatching;
  constexpr double kStep = 2;
  // Ordinates every 2 mm from a, ending at least 1 mm short of b so that none crowds the closing
  // side: a span of 10 gets them at 2, 4, 6 and 8.
  for (double t = kStep; t < span - kStep / 2; t += kStep) {
    const double ordinate = at_a + (at_b - at_a) * (t / span);
    // Near a change of sign the ordinates shrink to specks, which are left out.
    if (std::abs(ordinate) < 0.3) continue;
    const Point foot = a + d * t;
    hatching.push_back({foot, foot + across * ordinate});
  }
  drawing.segments(hatching, Stroke::thin);
  // Drawn after the hatching so that the thick outline covers the ends of the thin lines.
  drawing.polyline({a, tip_a, tip_b, b}, Stroke::thick, true);
  return all;
}

// Returns the common scale in millimetres per unit of value; 0 when there are no bars, no positive
// value or no room beside the value texts.
double bars(Drawing& drawing, const Box& area, const std::vector<Bar>& bars) {
  if (bars.empty()) return 0;
  const double s = kTextSize;
  double widest_value = 0, largest = 0;
  for (const Bar& b : bars) {
    widest_value = std::max(widest_value, text_width(b.value_text, s));
    largest = std::max(largest, b.value);
  }
  // Room is kept for the widest value text, since it may stand after the longest bar. With an area
  // 90 wide and a text of 25 the room is 64, so values 5.5 and 5.8 give a scale of 11.03 and bars
  // of 60.7 and 64 mm.
  const double room = area.width() - widest_value - kTextLift;
  const double scale = largest > 0 && room > 0 ? room / largest : 0;
  const double row = area.height() / bars.size();
  constexpr double kBarHeight = 5;
  drawing.line({area.left, area.top}, {area.left, area.bottom}, Stroke::thin);
  for (size_t i = 0; i < bars.size(); ++i) {
    const Bar& bar = bars[i];
    // Half a text size lower than the middle of the row, to leave space for the caption above the
    // bar.
    const double top = area.top + row * i + (row - kBarHeight) / 2 + s / 2;
    // A value of zero or less gets no bar, and its text then stands beside the zero line.
    const double length = std::max(0.0, bar.value) * scale;
    const Box box{area.left, top, area.left + length, top + kBarHeight};
    if (length > 0) {
      drawing.hatch({{box.left, box.top},
                     {box.right, box.top},
                     {box.right, box.bottom},
                     {box.left, box.bottom}},
                    i % 2 == 0 ? Hatch::rising : Hatch::falling, 1.5);
      drawing.rectangle(box, Stroke::thick);
    }
    drawing.label({bar.caption, {area.left + kTextLift, top - kTextLift - kDescent * s}, s});
    drawing.label({bar.value_text, {box.right + kTextLift, top + kBarHeight / 2 + 0.35 * s}, s});
  }
  return scale;
}

}  // namespace site_report
