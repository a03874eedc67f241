// The manner of an engineering drawing on an A4 sheet: line weights, hatched
// sections, dimensions, level marks, leaders, the title block and simple
// diagrams. Every label placed keeps its outline, so that a drawing can move
// a label off another or leave it out, and a test can check that no two
// labels overlap and nothing leaves the page.
//
// Coordinates are millimetres from the sheet's top left corner, y downwards.
// Only arithmetic and square roots, which every system rounds alike, and
// exact steps (floor, fmod) make a coordinate, angles included (see
// direction_at), so the bytes of a drawing do not depend on the system's
// mathematical library.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "svg_writer.h"

namespace site_report {

// Line weights (mm): the thick line of what a section cuts and of the frames,
// the thin line of what is seen beyond it, of dimensions, leaders, hatching.
inline constexpr double kThickLine = 0.6;
inline constexpr double kThinLine = 0.25;

// Font sizes (mm): labels and dimension values; the fields of the title block
// and the ticks of a diagram; the captions of the title block.
inline constexpr double kTextSize = 3.5;
inline constexpr double kSmallTextSize = 3.0;
inline constexpr double kCaptionSize = 2.5;

// The outline a label is given, in font sizes: a capital letter advances
// kCapitalAdvance, any other character kAdvance; it reaches kAscent above the
// baseline and kDescent below. That holds the ink of ordinary labels in every
// font of kFontFamily (a digit of DejaVu Sans, the widest, is 0.636); only a
// run of the widest capitals (Ж, Ш, Щ, Ю, М) goes beyond it.
inline constexpr double kAdvance = 0.64;
inline constexpr double kCapitalAdvance = 0.75;
inline constexpr double kAscent = 0.8;
inline constexpr double kDescent = 0.25;
// The clear space kept between a placed label and any other label.
inline constexpr double kLabelGap = 0.5;

// An arrowhead of a dimension or a leader: its length and half its width.
inline constexpr double kArrowLength = 3.0;
inline constexpr double kArrowHalfWidth = 0.5;

struct Point {
  double x = 0;
  double y = 0;
};

inline Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
inline Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
inline Point operator*(Point a, double k) { return {a.x * k, a.y * k}; }

// The unit vector at `degrees` from the direction to the right, counted
// anticlockwise as seen on the sheet (90 points up). Its own series, not the
// system's sin and cos, so that it is the same to the last bit everywhere;
// exact at the multiples of 90 degrees.
Point direction_at(double degrees);

// An upright rectangle of the page.
struct Box {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;

  double width() const { return right - left; }
  double height() const { return bottom - top; }
  bool contains(const Box& other) const;
  Box inflated(double by) const { return {left - by, top - by, right + by, bottom + by}; }
};

// A rectangle turned with its text: its corners in order round it.
struct Quad {
  std::array<Point, 4> corners;

  Box bounds() const;
};

// True when the interiors of two outlines share a point.
bool overlap(const Quad& a, const Quad& b);

enum class Anchor { start, middle, end };

// A text on the page. `at` is the anchor on the baseline; the text reads
// along `direction`, a unit vector ({1, 0}: left to right; {0, -1}: from the
// bottom up).
struct Label {
  std::string text;  // UTF-8
  Point at;
  double size = kTextSize;
  Anchor anchor = Anchor::start;
  Point direction{1, 0};
};

// A label on the sheet and its outline.
struct PlacedLabel {
  std::string text;
  Quad outline;
};

// The width `text` is given at font size `size`.
double text_width(std::string_view text, double size);
// `text` as it fits `width` at `size`: whole when it fits, else cut and ended
// by "…".
std::string fitted_text(std::string_view text, double width, double size);
// The outline a label is given.
Quad outline(const Label& label);

// Shifts to try for a label, in order: none, then step, -step, 2 step,
// -2 step, ... up to `count` steps each way.
std::vector<Point> shifts_along(Point step, int count);

enum class Stroke {
  thick,     // what is cut
  thin,      // what is seen, dimensions, leaders
  dashed,    // thin, what is hidden or a reference line
  dash_dot,  // thin, axes
};

// Hatching of a section. Sections of adjoining parts take opposite slopes.
enum class Hatch {
  rising,    // thin lines at 45 degrees, rising to the right
  falling,   // thin lines at 45 degrees, falling to the right
  concrete,  // rising lines with the dots and small triangles of concrete
};

enum class Side { left, right };

// The end of a leader: an arrow where it points at a line, a dot where it
// points into an area.
enum class LeaderEnd { arrow, dot };

// The fields of the title block; any may be empty.
struct TitleFields {
  std::string title;  // the program's title
  std::string student;
  std::string group;
  std::string date;
  std::string scale;  // scale_note()
  std::string verdict;
};

// A drawing scale 1:denominator.
struct Scale {
  int denominator = 1;
  // Millimetres on paper of `metres` of the design.
  double mm(double metres) const { return metres * 1000.0 / denominator; }
};

// The scales a drawing may take, largest first.
inline constexpr std::array<int, 19> kStandardScales = {
    1, 2, 5, 10, 15, 20, 25, 40, 50, 75, 100, 200, 400, 500, 800, 1000, 2000, 5000, 10000};

// The largest standard scale at which `width_m` × `height_m` metres fit in
// `width_mm` × `height_mm` of paper; none when not even the smallest does.
std::optional<Scale> fitting_scale(double width_m, double height_m, double width_mm,
                                   double height_mm);

// "М 1:50" for a scale of 1:50; "Схема" without a scale.
std::string scale_note(std::optional<Scale> scale);

// A sheet being drawn on, and the record of what is on it.
class Drawing {
 public:
  // A sheet with a white ground and its frame: 20 mm from the left edge, kept
  // for binding, and 5 mm from the others.
  explicit Drawing(const Page& page);

  const Page& page() const { return page_; }
  Box sheet() const { return {0, 0, page_.width, page_.height}; }
  // The field inside the frame.
  Box frame() const;
  // Where title_block() draws, in the frame's lower right corner.
  Box title_block_area() const;

  void line(Point a, Point b, Stroke stroke);
  void polyline(const std::vector<Point>& points, Stroke stroke, bool closed = false);
  void rectangle(const Box& box, Stroke stroke);
  // Separate segments, drawn alike as one element.
  void segments(const std::vector<std::array<Point, 2>>& segments, Stroke stroke);
  void circle(Point centre, double radius, Stroke stroke);
  // The arc of the circle about `centre` from `from_degrees` anticlockwise to
  // `to_degrees` (angles as direction_at() counts them).
  void arc(Point centre, double radius, double from_degrees, double to_degrees, Stroke stroke);
  // A filled arrowhead with its tip at `tip`, pointing away from `from`.
  void arrowhead(Point tip, Point from);
  // Hatches a convex polygon, its corners in order, `spacing` mm apart (at
  // least 0.5). The lines keep their places on the sheet, so that two
  // sections hatched alike join; what lies off the sheet is not hatched.
  void hatch(const std::vector<Point>& polygon, Hatch hatch, double spacing = 2.0);
  // The marks of natural ground along its surface a→b: groups of three short
  // strokes on the side to the right of a→b as seen on the sheet (below a
  // surface drawn from left to right).
  void ground_marks(Point a, Point b);

  // Places a label at the first of `shifts` where it stays inside the frame,
  // keeps kLabelGap clear of every label placed so far and of every reserved
  // area; gives its outline, or nothing (and draws nothing) when none serves
  // or the text is empty.
  std::optional<Quad> label(const Label& label, const std::vector<Point>& shifts = {{0, 0}});
  // Keeps later labels out of `box`.
  void reserve(const Box& box) { reserved_.push_back(box); }

  // The dimension of the distance a–b: extension lines from a and b, the
  // dimension line `offset` from them with an arrow at each end and `value`
  // over it, at its middle. The dimension line reads from left to right, or
  // from the bottom up where it stands upright; `offset` > 0 puts it on the
  // side its value stands (above, or left of an upright one), offset < 0 on
  // the other; with offset 0 it lies on a–b, between the lines it measures.
  // Where the arrows do not fit between the ends they point in from outside;
  // where the value does not, it stands beyond an end. Gives false (and
  // draws nothing) when the value finds no place.
  bool dimension(Point a, Point b, double offset, std::string_view value);

  // The dimension of an angle: the arc about `centre` from `from_degrees`
  // anticlockwise to `to_degrees` with an arrow at each end (pointing in from
  // outside where the arc is too short for both), and `value` upright beyond
  // the arc's middle, moved outward while its place is taken. The sides of
  // the angle are the caller's. Gives false (and draws nothing) when the value
  // finds no place.
  bool angle_dimension(Point centre, double radius, double from_degrees, double to_degrees,
                       std::string_view value);

  // A level mark on the level through `at`: a short stretch of the level, a
  // triangle with its tip on it and its sides at 45 degrees, a line up from
  // the triangle and a shelf toward `side` with `value` over it, or toward the
  // other side where the value finds no place there. Gives false (and draws
  // nothing) when it finds none on either.
  bool level_mark(Point at, std::string_view value, Side side);

  // A leader from `target` to `knee` and a shelf from there away from the
  // target, with `text` over it. Gives false (and draws nothing) when the
  // text finds no place.
  bool leader(Point target, Point knee, std::string_view text, LeaderEnd end);

  // The title block at title_block_area(). A text too long for its cell is
  // set smaller, then over two lines; cut short with "…" only as a last resort.
  void title_block(const TitleFields& fields);

  // The labels placed, in order.
  const std::vector<PlacedLabel>& labels() const { return labels_; }
  // The bounds of every element drawn, strokes included.
  const std::vector<Box>& extents() const { return extents_; }
  // What a test checks: a line for each element that leaves the sheet and
  // for each pair of labels that overlap; empty for a sound drawing.
  std::vector<std::string> layout_faults() const;

  // Gives the document; the drawing is done with.
  std::string finish() { return svg_.finish(); }

 private:
  void path(const std::string& d, Stroke stroke, const Box& bounds);
  void fill_polygon(const std::vector<Point>& points);
  void dot(Point at, double radius);
  bool fits(const Quad& q) const;
  void put_label(const Label& label);
  void record(const Box& box) { extents_.push_back(box); }

  Page page_;
  SvgWriter svg_;
  std::vector<PlacedLabel> labels_;
  std::vector<Box> reserved_;
  std::vector<Box> extents_;
};

// A diagram's field: the data rectangle x_min..x_max × y_min..y_max mapped
// onto `paper`, y upwards.
struct PlotArea {
  Box paper;
  double x_min = 0;
  double x_max = 1;
  double y_min = 0;
  double y_max = 1;

  Point at(double x, double y) const;
};

struct Tick {
  double value = 0;
  std::string text;
};

// The axes along the area's left and bottom edges, with an arrow at each
// far end, a tick and its text at each value, and each axis's title by its
// arrow. Gives false when some text found no place.
bool axes(Drawing& drawing, const PlotArea& area, const std::vector<Tick>& x_ticks,
          const std::vector<Tick>& y_ticks, std::string_view x_title, std::string_view y_title);

// The curve through the data points (x, y), in order.
void curve(Drawing& drawing, const PlotArea& area, const std::vector<Point>& points,
           Stroke stroke = Stroke::thick);

// A diagram of a quantity along the base a→b: the ordinates `at_a` and
// `at_b` (mm) stand across the base on the side to the right of a→b as seen
// on the sheet (below a base drawn from left to right), a negative one on the
// other side; its outline thick, hatched by thin lines across the base, and
// each end's value beyond its ordinate. Gives false when a value found no place.
bool diagram(Drawing& drawing, Point a, Point b, double at_a, double at_b, std::string_view value_a,
             std::string_view value_b);

struct Bar {
  double value = 0;  // not negative
  std::string caption;
  std::string value_text;
};

// Bars across `area` from a common zero line at its left edge, one under
// another, each as long as its value on one scale on which the largest fills
// the area's width less room for its value; each caption over its bar and its
// value beyond its end (left out where it finds no place: labels() tells).
// Gives the scale, millimetres per unit of value.
double bars(Drawing& drawing, const Box& area, const std::vector<Bar>& bars);

}  // namespace site_report
