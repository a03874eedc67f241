// The footing's sheet. The section stands on the left: the soil layers to a
// depth below the base, the footing on its base, the levels and depths, the
// loads at the column's top, and under the section the diagram of the
// pressures along x with the lines of R and 1.2·R. On the right: the plan of
// the base with B and L, the table of the layers and the notes with the
// report's other values. The section, and the plan, are to a stated scale
// when the report gives the base and its depth; a value printed as asterisks
// makes the section a scheme.
#include "drawing_sole1.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace site_report {
namespace {

// The sheet's zones (mm from its top left corner).
constexpr double kSoilLeft = 52;
constexpr double kSoilRight = 158;
constexpr double kAxis = (kSoilLeft + kSoilRight) / 2;
constexpr double kGround = 42;
// The paper the base's width and the depth shown may take.
constexpr double kBaseRoom = 68;
constexpr double kDepthRoom = 120;
// The diagram's largest ordinate.
constexpr double kDiagramDepth = 18;
// The right column: the plan, the table and the notes.
constexpr double kInfoLeft = 190;
constexpr double kInfoRight = 290;
constexpr double kPlanWidthRoom = 66;
constexpr double kInfoBottom = 168;
constexpr double kNoteStep = 4.6;

// The nominal parts the report does not size: the column's side and the
// slab's thickness (m).
constexpr double kColumnSide = 0.4;
constexpr double kSlabThickness = 0.3;

std::string with_unit(const std::string& name, const Number& n, const char* unit) {
  return name + " = " + n.text + (unit[0] ? " " : "") + unit;
}

// A length of the design in metres, and whether the report gives it.
double metres(const Number& n, double fallback, bool& known) {
  if (!n.known || !std::isfinite(n.value) || n.value <= 0) {
    known = false;
    return fallback;
  }
  return n.value;
}

// The sign between a value and its limit as they compare.
const char* at_most(const Number& value, double limit) {
  return value.known && value.value <= limit ? " ≤ " : " > ";
}

// What the sheet says when the layers of SOLE1.DAN are not shown.
std::string missing_task_note(Sole1TaskState state) {
  const std::string lead = "Слои грунта по SOLE1.DAN не показаны: ";
  switch (state) {
    case Sole1TaskState::kAbsent:
      return lead + "файла нет";
    case Sole1TaskState::kUnreadable:
      return lead + "файл не читается";
    case Sole1TaskState::kDiffers:
      return lead + "задание изменено после расчета";
    case Sole1TaskState::kAgrees:
      break;
  }
  return "";
}

// The verdict the report's numbers give: the pressures within R, 1.2·R and
// 1.5·R and none below nought, and the weak layer when it was checked.
std::string verdict(const Sole1Report& r) {
  const double R = r.R.value;
  const auto le = [](const Number& n, double limit) { return n.known && n.value <= limit; };
  const auto ge0 = [](const Number& n) { return n.known && n.value >= 0; };
  const bool holds = r.R.known && le(r.PSR, R) && le(r.PMAXX, 1.2 * R) && le(r.PMAXY, 1.2 * R) &&
                     ge0(r.PMINX) && ge0(r.PMINY) && le(r.PMAXC, 1.5 * R) && ge0(r.PMINC);
  std::string text = holds ? "Давления под подошвой в пределах R, 1.2·R и 1.5·R"
                           : "Давления под подошвой выходят за пределы R, 1.2·R, 1.5·R";
  if (r.weak_layer_checked) {
    const bool weak = r.SIGZ.known && r.RZ.known && r.SIGZ.value < r.RZ.value;
    text += weak ? "; слабый слой проходит (σz < Rz)" : "; слабый слой не проходит (σz ≥ Rz)";
  }
  return text;
}

// A break line across a part cut short, from a to b, with its zigzag at the middle.
void break_line(Drawing& d, Point a, Point b) {
  const Point m = (a + b) * 0.5;
  const double len = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
  if (len < 6) {
    d.line(a, b, Stroke::thin);
    return;
  }
  const Point u = (b - a) * (1 / len);
  const Point n{-u.y, u.x};
  d.polyline({a, m - u * 1.5, m - u * 0.5 + n * 2, m + u * 0.5 - n * 2, m + u * 1.5, b},
             Stroke::thin);
}

class Sheet {
 public:
  Sheet(Drawing& d, const Listing& listing, const Sole1Report& r)
      : d_(d),
        listing_(listing),
        r_(r),
        task_(r.task_state == Sole1TaskState::kAgrees ? r.task : std::nullopt) {}

  void draw() {
    measure();
    d_.title_block({title(), listing_.heading.student, listing_.heading.group,
                    listing_.heading.date, scale_note(scale_), verdict(r_)});
    // The right column first, so that the section's labels keep off it.
    plan();
    notes(layer_table());
    heading();
    soil(false);
    footing();
    levels();
    loads();
    weak_layer();
    soil(true);
    pressure_diagram();
  }

 private:
  std::string title() const {
    if (task_) {
      return task_->KF == 2 ? "SOLE1 — фундамент под колонну" : "SOLE1 — ленточный фундамент";
    }
    return "SOLE1 — фундамент мелкого заложения";
  }

  // The design's sizes and their places on the sheet.
  void measure() {
    bool known = true;
    L_ = metres(r_.L, 0, known);
    B_ = metres(r_.B, 0, known);
    if (L_ == 0) L_ = B_ > 0 ? B_ : 2;
    if (B_ == 0) B_ = L_;
    D2_ = metres(r_.D2, 2, known);
    if (!r_.D.known) {
      known = false;
      D_ = D2_ / 2;
    } else {
      D_ = std::clamp(r_.D.value, 0.0, D2_);
    }
    basement_ = D_ > 1e-9;
    below_ = std::max(L_, 1.0);
    if (task_ && r_.weak_layer_checked) below_ = std::max(below_, task_->Z + 0.6);
    double depth = D2_ + below_;
    if (known) scale_ = fitting_scale(L_, depth, kBaseRoom, kDepthRoom);
    k_ = scale_ ? scale_->mm(1) : std::min(kBaseRoom / L_, kDepthRoom / depth);
    // With the layers known, the section goes as deep as its room allows,
    // down to the bottom of the last layer.
    if (task_) {
      double total = 0;
      for (const Sole1Layer& l : task_->layers) total += std::max(0.0, l.H.value);
      below_ = std::max(below_, std::min(kDepthRoom / k_, total) - D2_);
    }

    depth = D2_ + below_;
    base_left_ = kAxis - L_ * k_ / 2;
    base_right_ = kAxis + L_ * k_ / 2;
    base_y_ = kGround + D2_ * k_;
    bottom_ = kGround + depth * k_;
    floor_y_ = kGround + D_ * k_;
    slab_ = std::min({kSlabThickness * k_, 0.4 * D2_ * k_, 0.3 * L_ * k_});
    column_ = std::clamp(kColumnSide * k_, 3.0, std::max(3.0, 0.4 * L_ * k_));
    column_top_ = kGround - 12;
  }

  void heading() { d_.label({"Разрез 1-1", {kAxis, 12}, 5, Anchor::middle}); }

  // The layers of SOLE1.DAN down to the depth shown, their thicknesses in a
  // chain left of the section; without the task, the bearing layer alone.
  // First the lines, then (`names`) the layers' names between them.
  void soil(bool names) {
    double top = 0;
    int index = 0;
    const double depth = D2_ + below_;
    if (task_) {
      for (const Sole1Layer& layer : task_->layers) {
        ++index;
        if (top >= depth - 1e-9) break;
        const double bottom = top + std::max(0.0, layer.H.value);
        const double y_top = kGround + top * k_;
        const bool cut = bottom > depth + 1e-9;
        const double y_bottom = kGround + std::min(bottom, depth) * k_;
        const bool roof = r_.weak_layer_checked && index == task_->K;
        if (!cut && !names) {
          if (!roof) soil_line(y_bottom, Stroke::thin);
          d_.dimension({kSoilLeft, y_top}, {kSoilLeft, y_bottom}, 7, layer.H.text);
        }
        if (!names) {
          top = bottom;
          continue;
        }
        std::string name = "Слой " + std::to_string(index);
        if (index == task_->K) name += " (несущий)";
        if (index == task_->K + 1 && r_.weak_layer_checked) name += " (слабый)";
        const double mid = (y_top + y_bottom) / 2 + 1.2;
        const int room = std::max(1, static_cast<int>((y_bottom - y_top) / 2) - 2);
        d_.label({name, {kSoilLeft + 2, mid}, kSmallTextSize}, shifts_along({0, 1}, room));
        top = bottom;
      }
    } else if (names) {
      d_.label({"Несущий слой", {kSoilLeft + 2, base_y_ + 13}, kSmallTextSize},
               shifts_along({0, 1}, 4));
    }
    if (!names) {
      // The section ends below: a break line.
      break_line(d_, {kSoilLeft, bottom_}, {kSoilRight, bottom_});
    } else if (top < depth - 1e-9 && task_) {
      d_.label({"нет данных о грунте", {kSoilLeft + 2, kGround + top * k_ + 5}, kSmallTextSize});
    }
  }

  void footing() {
    const double slab_top = base_y_ - slab_;
    const double cl = kAxis - column_ / 2, cr = kAxis + column_ / 2;
    // The ground, outside on the left, and on the right the basement floor
    // or the ground again.
    level_line(kSoilLeft, cl, kGround, Stroke::thick);
    d_.ground_marks({kSoilLeft, kGround}, {cl - 1, kGround});
    if (basement_) {
      const double hcf = task_ ? std::max(0.0, task_->HCF.value) * k_ : 0;
      if (hcf > 0.3) {
        const std::vector<Point> floor{{cr, floor_y_},
                                       {kSoilRight, floor_y_},
                                       {kSoilRight, floor_y_ + hcf},
                                       {cr, floor_y_ + hcf}};
        d_.hatch(floor, Hatch::concrete, 1.5);
        d_.polyline(floor, Stroke::thick, true);
        d_.reserve({cr, floor_y_, kSoilRight, floor_y_ + hcf});
      } else {
        level_line(cr, kSoilRight, floor_y_, Stroke::thick);
      }
    } else {
      level_line(cr, kSoilRight, kGround, Stroke::thick);
      d_.ground_marks({cr + 1, kGround}, {kSoilRight, kGround});
    }
    const std::vector<Point> slab{{base_left_, slab_top},
                                  {base_right_, slab_top},
                                  {base_right_, base_y_},
                                  {base_left_, base_y_}};
    const std::vector<Point> stem{
        {cl, column_top_}, {cr, column_top_}, {cr, slab_top}, {cl, slab_top}};
    d_.hatch(slab, Hatch::concrete, 1.5);
    d_.hatch(stem, Hatch::concrete, 1.5);
    d_.polyline(slab, Stroke::thick, true);
    d_.line(stem[3], stem[0], Stroke::thick);
    d_.line(stem[1], stem[2], Stroke::thick);
    break_line(d_, {cl - 1.5, column_top_}, {cr + 1.5, column_top_});
    d_.line({kAxis, column_top_ - 3}, {kAxis, base_y_ + 4}, Stroke::dash_dot);
    d_.reserve(Box{cl, column_top_, cr, base_y_});
    d_.reserve(Box{base_left_, slab_top, base_right_, base_y_});
    // L under the base.
    d_.dimension({base_left_, base_y_}, {base_right_, base_y_}, -6, r_.L.text);
    d_.reserve({base_left_, base_y_, base_right_, base_y_ + 8.5});
  }

  // The level marks of the ground, the base and the basement floor, the
  // depth of the base left of the section and the basement's on its right.
  void levels() {
    const std::string ground = task_ ? task_->ZG.text : "±0.00";
    const std::string base = task_ ? task_->ZF.text : "-" + r_.D2.text;
    d_.level_mark({kSoilLeft + 6, kGround}, ground, Side::right);
    // The base's level drawn out to the chain on the left, and its mark on the right.
    level_line(kSoilLeft - 16, base_left_, base_y_, Stroke::dashed);
    d_.level_mark({base_left_ - 8, base_y_}, base, Side::left);
    d_.dimension({kSoilLeft - 14, kGround}, {kSoilLeft - 14, base_y_}, 2, r_.D2.text);
    if (basement_) {
      const std::string floor = task_ ? task_->ZB.text : "-" + r_.D.text;
      d_.level_mark({kSoilRight - 6, floor_y_}, floor, Side::left);
      d_.label({"Подвал",
                {(kAxis + column_ / 2 + kSoilRight) / 2, floor_y_ - 2},
                kSmallTextSize,
                Anchor::middle},
               shifts_along({-1, 0}, 10));
      d_.line({kSoilRight, kGround}, {kSoilRight + 3, kGround}, Stroke::thin);
      d_.dimension({kSoilRight, kGround}, {kSoilRight, floor_y_}, -6, r_.D.text);
      if (task_) {
        const double hcf = std::max(0.0, task_->HCF.value), hs = std::max(0.0, task_->HS.value);
        const double under = floor_y_ + hcf * k_, hs_end = under + hs * k_;
        if (hcf * k_ > 0.3)
          d_.dimension({kSoilRight, floor_y_}, {kSoilRight, under}, -6, task_->HCF.text);
        if (hs * k_ > 0.3) {
          d_.line({base_right_, hs_end}, {kSoilRight, hs_end}, Stroke::thin);
          d_.dimension({kSoilRight, under}, {kSoilRight, hs_end}, -6, task_->HS.text);
        }
      }
    }
  }

  // The loads at the column's top: N down the axis, QX across and MX turning.
  void loads() {
    const Point tip{kAxis, column_top_ - 3};
    d_.line({kAxis, column_top_ - 14}, tip, Stroke::thick);
    d_.arrowhead(tip, {kAxis, column_top_ - 14});
    d_.label({with_unit("N", r_.N, "кН"), {kAxis + 2, column_top_ - 9.5}, kSmallTextSize});
    std::string moment = with_unit("MX", r_.MX, "кН·м") + ", " + with_unit("QX", r_.QX, "кН");
    d_.label({moment, {kAxis + 2, column_top_ - 5}, kSmallTextSize});
  }

  // The roof of the weak layer, with the stress on it against its resistance.
  void weak_layer() {
    if (!r_.weak_layer_checked || !task_) return;
    const double y = base_y_ + task_->Z * k_;
    soil_line(y, Stroke::dashed);
    const std::string text = "σz = " + r_.SIGZ.text +
                             (r_.SIGZ.value < r_.RZ.value ? " < " : " ≥ ") + "Rz = " + r_.RZ.text +
                             " кПа";
    d_.label({text, {kAxis, y + 4}, kSmallTextSize, Anchor::middle}, shifts_along({0, 1}, 20));
    if (!d_.label({"Кровля слабого слоя", {kSoilRight - 1, y - 1}, kSmallTextSize, Anchor::end},
                  shifts_along({0, -1}, 3))) {
      d_.label({"Кровля слабого слоя", {kSoilRight - 1, y + 3.5}, kSmallTextSize, Anchor::end},
               shifts_along({0, 1}, 8));
    }
  }

  // The pressures along x under the base, to one scale of kPa with the lines
  // of R and 1.2·R.
  void pressure_diagram() {
    const double y0 = bottom_ + 14;
    d_.label({"Эпюра давлений под подошвой вдоль L, кПа",
              {kAxis, bottom_ + 7},
              kSmallTextSize,
              Anchor::middle});
    const double R = r_.R.known ? r_.R.value : 0;
    double largest =
        std::max({std::abs(r_.PMINX.value), std::abs(r_.PMAXX.value), 1.2 * std::abs(R)});
    if (largest <= 0) largest = 1;
    const double kpa = kDiagramDepth / largest;
    const Point a{base_left_, y0}, b{base_right_, y0};
    d_.line(a - Point{4, 0}, b + Point{4, 0}, Stroke::thin);
    if (r_.R.known) {
      for (const auto& [factor, name] : {std::pair{1.0, std::string("R = ") + r_.R.text},
                                         std::pair{1.2, std::string("1.2·R")}}) {
        const double y = y0 + factor * R * kpa;
        level_line(base_left_ - 6, base_right_ + 6, y, Stroke::dashed);
        d_.label({name, {base_left_ - 7, y + 1.2}, kSmallTextSize, Anchor::end},
                 shifts_along({0, 1}, 3));
      }
    }
    diagram(d_, a, b, r_.PMINX.value * kpa, r_.PMAXX.value * kpa, r_.PMINX.text, r_.PMAXX.text);
  }

  // The plan of the base with the column, B and L, and the cut 1-1.
  void plan() {
    d_.label({"План подошвы", {kInfoLeft, 12}, kTextSize});
    // The plan takes what the table and the notes leave.
    const double rows = task_ ? task_->layers.size() + 1.0 : 4.0;
    const double room_height = std::clamp(
        kInfoBottom - 20 - 12 - 14 - 5 * rows - kNoteStep * note_lines().size(), 20.0, 60.0);
    // Its own scale: the largest at which the base fits, when B and L are known.
    std::optional<Scale> own;
    if (r_.B.known && r_.L.known && r_.B.value > 0 && r_.L.value > 0) {
      own = fitting_scale(L_, B_, kPlanWidthRoom, room_height);
    }
    const double k = own ? own->mm(1) : std::min(kPlanWidthRoom / L_, room_height / B_);
    d_.label({scale_note(own), {kInfoLeft + 30, 12}, kTextSize});
    const double cx = kInfoLeft + 6 + kPlanWidthRoom / 2, cy = 20 + B_ * k / 2;
    const double w = L_ * k, h = B_ * k;
    const Box base{cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2};
    d_.rectangle(base, Stroke::thick);
    const double c = std::clamp(kColumnSide * k, 2.0, std::max(2.0, 0.4 * std::min(w, h)));
    const std::vector<Point> column{{cx - c / 2, cy - c / 2},
                                    {cx + c / 2, cy - c / 2},
                                    {cx + c / 2, cy + c / 2},
                                    {cx - c / 2, cy + c / 2}};
    d_.hatch(column, Hatch::concrete, 1);
    d_.polyline(column, Stroke::thick, true);
    d_.line({base.left - 4, cy}, {base.right + 4, cy}, Stroke::dash_dot);
    d_.line({cx, base.top - 2}, {cx, base.bottom + 2}, Stroke::dash_dot);
    // The cut along L: its strokes beyond the base and their numbers.
    for (const double x : {base.left - 9, base.right + 4}) {
      d_.line({x, cy}, {x + 5, cy}, Stroke::thick);
      d_.label({"1", {x + 2.5, cy - 1.5}, kTextSize, Anchor::middle});
    }
    d_.reserve(base);
    d_.dimension({base.left, base.bottom}, {base.right, base.bottom}, -7, r_.L.text);
    d_.dimension({base.right, base.top}, {base.right, base.bottom}, -10, r_.B.text);
    plan_bottom_ = base.bottom + 12;
  }

  // The table of the layers; gives the place below it.
  double layer_table() {
    const double s = kSmallTextSize;
    std::vector<std::vector<std::string>> rows;
    rows.push_back({"Слой", "h, м", "γ, кН/м³", "φ, °", "c, кПа", "R0, кПа"});
    if (task_) {
      int i = 0;
      for (const Sole1Layer& l : task_->layers) {
        rows.push_back({std::to_string(++i), l.H.text, l.GAM.text, l.VV.text, l.C.text, l.R0.text});
      }
    } else {
      rows.push_back({"несущий", "—", r_.G1.text, r_.VV.text, r_.C.text, r_.R0.text});
    }
    double top = std::max(plan_bottom_ + 8, 62.0);
    d_.label({task_ ? "Грунты основания (SOLE1.DAN)" : "Несущий слой (SOLE1.REZ)",
              {kInfoLeft, top - 2},
              kTextSize});
    if (!task_) {
      // The note over two lines, parted after its colon.
      const std::string note = missing_task_note(r_.task_state);
      const size_t colon = note.find(": ");
      d_.label({note.substr(0, colon + 1), {kInfoLeft, top + 3}, kSmallTextSize});
      d_.label({note.substr(colon + 2), {kInfoLeft, top + 3 + kNoteStep}, kSmallTextSize});
      top += 3 + 2 * kNoteStep;
    }
    std::vector<double> widths(rows[0].size(), 0);
    for (const auto& row : rows) {
      for (size_t c = 0; c < row.size(); ++c)
        widths[c] = std::max(widths[c], text_width(row[c], s) + 2);
    }
    double total = 0;
    for (double w : widths) total += w;
    // Widen the columns alike to the column's width.
    const double spare = std::max(0.0, (kInfoRight - kInfoLeft) - total) / widths.size();
    for (double& w : widths) w += spare;
    const double row_height = 5;
    const double bottom = top + row_height * rows.size();
    double x = kInfoLeft;
    for (size_t c = 0; c < widths.size(); ++c) {
      for (size_t i = 0; i < rows.size(); ++i) {
        d_.label(
            {rows[i][c], {x + widths[c] / 2, top + row_height * (i + 1) - 1.4}, s, Anchor::middle});
      }
      if (c > 0) d_.line({x, top}, {x, bottom}, Stroke::thin);
      x += widths[c];
    }
    d_.rectangle({kInfoLeft, top, x, bottom}, Stroke::thick);
    d_.line({kInfoLeft, top + row_height}, {x, top + row_height}, Stroke::thick);
    for (size_t i = 2; i < rows.size(); ++i) {
      d_.line({kInfoLeft, top + row_height * i}, {x, top + row_height * i}, Stroke::thin);
    }
    return bottom + 6;
  }

  // The report's values the section and the diagram do not show.
  std::vector<std::string> note_lines() const {
    const double R = r_.R.value;
    std::vector<std::string> lines = {
        with_unit("D1", r_.D1, "м") + ", " + with_unit("D2", r_.D2, "м") + ", " +
            with_unit("D", r_.D, "м"),
        with_unit("G1", r_.G1, "кН/м³") + ", " + with_unit("G2", r_.G2, "кН/м³"),
        with_unit("Pср", r_.PSR, "кПа") + at_most(r_.PSR, R) + with_unit("R", r_.R, "кПа"),
        "вдоль y: Pmax = " + r_.PMAXY.text + at_most(r_.PMAXY, 1.2 * R) +
            "1.2·R, Pmin = " + r_.PMINY.text + " кПа",
        "углы: Pmax = " + r_.PMAXC.text + at_most(r_.PMAXC, 1.5 * R) +
            "1.5·R, Pmin = " + r_.PMINC.text + " кПа",
        with_unit("MY", r_.MY, "кН·м") + ", " + with_unit("QY", r_.QY, "кН") + " (вдоль B)",
    };
    if (r_.weak_layer_checked) {
      lines.push_back("Слабый слой: σz = " + r_.SIGZ.text + ", Rz = " + r_.RZ.text + " кПа");
    }
    return lines;
  }

  void notes(double y) {
    for (const std::string& line : note_lines()) {
      d_.label({line, {kInfoLeft, y}, kSmallTextSize});
      y += kNoteStep;
    }
  }

  // A line across the soil at `y`, broken where the footing or the basement
  // stands.
  void soil_line(double y, Stroke stroke) {
    double left = kSoilRight, right = kSoilLeft;  // the footing's part at y, if any
    if (y > base_y_ - slab_ - 1e-9 && y < base_y_ + 1e-9) {
      left = base_left_;
      right = base_right_;
    } else if (y < base_y_) {
      left = kAxis - column_ / 2;
      right = kAxis + column_ / 2;
    }
    if (left > right) {
      left = right = kAxis;
    }
    // Above the floor's underside, the basement has no soil.
    const bool basement_above = basement_ && y < floor_y_ + floor_thickness() + 1e-9;
    level_line(kSoilLeft, left, y, stroke);
    if (!basement_above) level_line(right, kSoilRight, y, stroke);
  }

  // The basement floor's thickness on the sheet; nought where not known.
  double floor_thickness() const {
    const double hcf = task_ ? std::max(0.0, task_->HCF.value) * k_ : 0;
    return hcf > 0.3 ? hcf : 0;
  }

  // A level line across the section that labels keep off.
  void level_line(double x1, double x2, double y, Stroke stroke) {
    d_.line({x1, y}, {x2, y}, stroke);
    d_.reserve({std::min(x1, x2), y - 0.4, std::max(x1, x2), y + 0.4});
  }

  Drawing& d_;
  const Listing& listing_;
  const Sole1Report& r_;
  const std::optional<Sole1Task> task_;
  std::optional<Scale> scale_;
  double L_ = 0, B_ = 0, D2_ = 0, D_ = 0, below_ = 0, k_ = 1;
  bool basement_ = false;
  double base_left_ = 0, base_right_ = 0, base_y_ = 0, bottom_ = 0, floor_y_ = 0;
  double slab_ = 0, column_ = 0, column_top_ = 0, plan_bottom_ = 0;
};

}  // namespace

void draw_sole1_sheet(Drawing& drawing, const Listing& listing, const Sole1Report& report) {
  Sheet(drawing, listing, report).draw();
}

std::string draw_sole1(const Listing& listing, const Sole1Report& report) {
  Drawing drawing(Page::a4_landscape());
  draw_sole1_sheet(drawing, listing, report);
  return drawing.finish();
}

}  // namespace site_report
