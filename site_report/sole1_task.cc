// The SOLE1.DAN beside a report, read and analysed as SOLE1 does, and held
// against what the report prints.
#include <string>

#include "decimal.h"
#include "listing_reader.h"
#include "sole1_design.h"
#include "sole1_forms.h"
#include "sole1_free_form.h"
#include "sole1_task_reader.h"

namespace site_report {
namespace {

// A task value: the shortest decimal that reads back as the value.
Number task_number(float x) {
  Number n;
  n.text = textio::shortest_text(x);
  n.value = x;
  return n;
}

// True when `x` in SOLE1's fixed form prints as the report's field.
bool prints_as(float x, int width, int decimals, const Number& field) {
  const std::string text = sole1::fixed_field(x, width, decimals);
  const std::size_t first = text.find_first_not_of(' ');
  return first != std::string::npos && text.substr(first) == field.text;
}

}  // namespace

void read_sole1_task(Sole1Report& report, std::string_view task_bytes) {
  report.task.reset();
  report.task_state = Sole1TaskState::kUnreadable;
  sole1::TextCharSource source{std::string(task_bytes)};
  sole1::FreeFormReader reader(source);
  sole1::FootingCase c;
  sole1::TaskPlaces places;
  if (sole1::read_task(reader, c, places) != sole1::Fault::kNone) return;
  if (sole1::layer_analysis(c) != sole1::Fault::kNone) return;
  if (sole1::take_design_values(c) != sole1::Fault::kNone) return;
  // The minimal base replaces D1 by D2 without a basement, as the report has it.
  if (sole1::minimal_base(c) != sole1::Fault::kNone) return;

  const Sole1Report& r = report;
  const bool agrees =
      prints_as(c.GC1, 4, 2, r.GC1) && prints_as(c.GC2, 4, 2, r.GC2) &&
      prints_as(c.GC, 4, 2, r.GC) && prints_as(c.D1, 4, 2, r.D1) && prints_as(c.D2, 4, 2, r.D2) &&
      prints_as(c.D, 4, 2, r.D) && prints_as(c.G1, 6, 3, r.G1) && prints_as(c.G2, 6, 3, r.G2) &&
      prints_as(c.VV, 5, 2, r.VV) && prints_as(c.C, 5, 2, r.C) && prints_as(c.R0, 6, 2, r.R0) &&
      prints_as(c.N, 7, 2, r.N) && prints_as(c.QX, 7, 2, r.QX) && prints_as(c.MX, 7, 2, r.MX) &&
      prints_as(c.QY, 7, 2, r.QY) && prints_as(c.MY, 7, 2, r.MY);
  if (!agrees) {
    report.task_state = Sole1TaskState::kDiffers;
    return;
  }
  Sole1Task task;
  task.KF = c.KF;
  task.ZG = task_number(c.ZG);
  task.ZF = task_number(c.ZF);
  task.ZB = task_number(c.ZB);
  task.HS = task_number(c.HS);
  task.HCF = task_number(c.HCF);
  task.JR = c.JR;
  for (int i = 0; i < c.NL; ++i) {
    const sole1::Layer& l = c.layers[static_cast<std::size_t>(i)];
    task.layers.push_back({task_number(l.H), task_number(l.GAM), task_number(l.VV),
                           task_number(l.C), task_number(l.R0), task_number(l.GC1),
                           task_number(l.GC2), task_number(l.GC)});
  }
  for (int i = 0; i < c.NR; ++i) {
    const sole1::LoadRow& l = c.loads[static_cast<std::size_t>(i)];
    task.loads.push_back({task_number(l.N), task_number(l.MX), task_number(l.MY), task_number(l.QX),
                          task_number(l.QY)});
  }
  task.K = c.K;
  task.Z = c.Z;
  task.D2 = c.D2;
  task.D = c.D;
  report.task = std::move(task);
  report.task_state = Sole1TaskState::kAgrees;
}

}  // namespace site_report
