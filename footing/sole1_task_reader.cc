#include "sole1_task_reader.h"

namespace sole1 {

Fault read_task(FreeFormReader& reader, FootingCase& c) {
  const FreeFormItem header[] = {&c.KF, &c.ZG, &c.ZF, &c.ZB, &c.HS, &c.HCF, &c.NL, &c.NR, &c.JR};
  Fault fault = read_fault(reader.read(header));
  if (fault != Fault::kNone) return fault;
  if (c.NL > kTableRows) return Fault::kTooManyLayers;
  if (c.NR > kTableRows) return Fault::kTooManyLoadRows;
  if (c.JR < 1 || c.JR > c.NR) return Fault::kLoadRowOutside;

  for (int i = 0; i < c.NL; ++i) {
    Layer& layer = c.layers[static_cast<std::size_t>(i)];
    const FreeFormItem record[] = {&layer.H,  &layer.GAM, &layer.VV,  &layer.C,
                                   &layer.R0, &layer.GC1, &layer.GC2, &layer.GC};
    fault = read_fault(reader.read(record));
    if (fault != Fault::kNone) return fault;
  }
  for (int i = 0; i < c.NR; ++i) {
    LoadRow& load = c.loads[static_cast<std::size_t>(i)];
    const FreeFormItem record[] = {&load.N, &load.MX, &load.MY, &load.QX, &load.QY};
    fault = read_fault(reader.read(record));
    if (fault != Fault::kNone) return fault;
  }
  return Fault::kNone;
}

}  // namespace sole1
