/*
 * Fills the footing case from the task's records and remembers where they stood, so that a later
 * fault can be traced back to a line. read_task checks the header's counts before they size the
 * loops over layers and loads, and stops at the first fault. task_place works afterwards from the
 * same case and places, turning a fault into a position or into nothing.
 */
#include "sole1_task_reader.h"

namespace sole1 {

Fault read_task(FreeFormReader& reader, FootingCase& c, TaskPlaces& places) {
  const FreeFormItem header[] = {&c.KF, &c.ZG, &c.ZF, &c.ZB, &c.HS, &c.HCF, &c.NL, &c.NR, &c.JR};
  // A count the header leaves unchanged is named where the header starts.
  TextPosition header_places[std::size(header)];
  for (TextPosition& place : header_places) place.line = 0;
  Fault fault = read_fault(reader.read(header, header_places));
  if (fault != Fault::kNone) return fault;
  for (TextPosition& place : header_places) {
    if (place.line == 0) place = reader.read_start();
  }
  // These indices follow the order of the header list above, so a change to that list must change
  // them too.
  places.NL = header_places[6];
  places.NR = header_places[7];
  places.JR = header_places[8];
  if (c.NL > kTableRows) return Fault::kTooManyLayers;
  if (c.NR > kTableRows) return Fault::kTooManyLoadRows;
  // This also refuses NR = 0, since no JR satisfies both bounds; NL = 0 passes and skips the layer
  // loop.
  if (c.JR < 1 || c.JR > c.NR) return Fault::kLoadRowOutside;

  for (int i = 0; i < c.NL; ++i) {
    Layer& layer = c.layers[static_cast<std::size_t>(i)];
    const FreeFormItem record[] = {&layer.H,  &layer.GAM, &layer.VV,  &layer.C,
                                   &layer.R0, &layer.GC1, &layer.GC2, &layer.GC};
    fault = read_fault(reader.read(record));
    if (fault != Fault::kNone) return fault;
    places.layer_lines[static_cast<std::size_t>(i)] = reader.read_start().line;
  }
  for (int i = 0; i < c.NR; ++i) {
    LoadRow& load = c.loads[static_cast<std::size_t>(i)];
    const FreeFormItem record[] = {&load.N, &load.MX, &load.MY, &load.QX, &load.QY};
    fault = read_fault(reader.read(record));
    if (fault != Fault::kNone) return fault;
    places.load_lines[static_cast<std::size_t>(i)] = reader.read_start().line;
  }
  return Fault::kNone;
}

std::optional<TextPosition> task_place(Fault fault, const FootingCase& c,
                                       const TaskPlaces& places) {
  const auto line = [](long number) -> std::optional<TextPosition> {
    // A line still at its initial 0 belongs to a record that was not read, so it gives no place.
    if (number < 1) return std::nullopt;
    return TextPosition{number, 0};
  };
  const auto layer_line = [&](std::int32_t layer) -> std::optional<TextPosition> {
    if (layer < 1 || layer > c.NL || layer > kTableRows) return std::nullopt;
    return line(places.layer_lines[static_cast<std::size_t>(layer - 1)]);
  };
  const auto load_line = [&]() -> std::optional<TextPosition> {
    // The table bound matters because a refused header leaves its oversized NR in the case.
    if (c.JR < 1 || c.JR > c.NR || c.JR > kTableRows) return std::nullopt;
    return line(places.load_lines[static_cast<std::size_t>(c.JR - 1)]);
  };
  // The typed dimensions take part in the weak-layer stress, and in any value
  // that is not finite: those name no line.
  switch (fault) {
    case Fault::kTooManyLayers:
      return places.NL;
    case Fault::kTooManyLoadRows:
      return places.NR;
    case Fault::kLoadRowOutside:
      return places.JR;
    case Fault::kLayersEndAboveBase:
      // The layers end with the last one; without layers, NL says so.
      if (c.NL < 1) return places.NL;
      return layer_line(c.NL < kTableRows ? c.NL : kTableRows);
    case Fault::kBearingAngle:
    case Fault::kNoNetPressure:
    case Fault::kSearchNotWithin:
    case Fault::kNoWeakLayer:
      return layer_line(c.K);
    case Fault::kWeakLayerAngle:
      // Layers count from 1: with K = 2 this names layer 3, stored at index 2, and gives nothing
      // when K equals NL.
      return layer_line(c.K + 1);
    case Fault::kNoNeededArea:
      return load_line();
    default:
      return std::nullopt;
  }
}

}  // namespace sole1
