/*
 * Lays out a finished footing case as the text of the report, computing nothing and checking no
 * value. The first function builds the lines in file order, pairing fixed texts with numbers set
 * in fixed-width fields; the second joins them into the bytes to be written. The caller chooses
 * the weak-layer block by a flag, so the case must already hold the results of the last trial
 * base.
 */
#include "sole1_report.h"

#include "cp866.h"
#include "sole1_forms.h"
#include "sole1_texts.h"

namespace sole1 {
namespace {

// `n` must not be negative: the cast would turn it into a huge size.
std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

}  // namespace

std::vector<std::string> report_lines(const FootingCase& c, bool weak_layer_block) {
  namespace t = texts;
  const std::string rule(t::kRule);
  std::vector<std::string> lines;
  lines.push_back(std::string(t::kInputTitle));
  lines.push_back(rule);
  lines.push_back(std::string(t::kInputLabels));
  lines.push_back(std::string(t::kInputUnits));
  lines.push_back(rule);
  // Widths and gaps add up to 80 characters and keep each number under its label. A value too wide
  // becomes asterisks, so the columns after it do not shift.
  lines.push_back(fixed_field(c.GC1, 4, 2) + blanks(3) + fixed_field(c.GC2, 4, 2) + blanks(3) +
                  fixed_field(c.GC, 4, 2) + blanks(3) + fixed_field(c.D1, 4, 2) + blanks(3) +
                  fixed_field(c.D2, 4, 2) + blanks(3) + fixed_field(c.D, 4, 2) + blanks(3) +
                  fixed_field(c.G1, 6, 3) + blanks(3) + fixed_field(c.G2, 6, 3) + blanks(3) +
                  fixed_field(c.VV, 5, 2) + blanks(2) + fixed_field(c.C, 5, 2) + blanks(2) +
                  fixed_field(c.R0, 6, 2));
  lines.push_back(rule);
  lines.push_back(std::string(t::kLoadTitle));
  lines.push_back(rule);
  lines.push_back(std::string(t::kLoadLabels));
  lines.push_back(std::string(t::kLoadUnits));
  lines.push_back(rule);
  lines.push_back(blanks(3) + fixed_field(c.N, 7, 2) + blanks(7) + fixed_field(c.QX, 7, 2) +
                  blanks(8) + fixed_field(c.MX, 7, 2) + blanks(8) + fixed_field(c.QY, 7, 2) +
                  blanks(8) + fixed_field(c.MY, 7, 2));
  lines.push_back(rule);
  lines.push_back(std::string(t::kResultTitle));
  lines.push_back(std::string(t::kBaseB) + fixed_field(c.B, 4, 2) + std::string(t::kBaseL) +
                  fixed_field(c.L, 4, 2) + std::string(t::kMetre));
  lines.push_back(std::string(t::kResistance) + fixed_field(c.R, 8, 2) +
                  std::string(t::kKiloPascal));
  lines.push_back(std::string(t::kPressureTitle));
  lines.push_back(std::string(t::kPressureLabels));
  // One leading blank, then seven fields of 8 with six gaps of 3: 1 + 56 + 18 = 75 characters.
  std::string pressures = blanks(1);
  const float values[] = {c.PSR, c.PMAXX, c.PMAXY, c.PMINX, c.PMINY, c.PMAXC, c.PMINC};
  for (std::size_t i = 0; i < std::size(values); ++i) {
    if (i > 0) pressures += blanks(3);
    pressures += fixed_field(values[i], 8, 3);
  }
  lines.push_back(pressures);
  // The verdict is a fixed text, not a comparison of SIGZ with RZ; the run asks for this block
  // only after it has found SIGZ < RZ.
  if (weak_layer_block) {
    lines.push_back(std::string(t::kWeakLayerStress) + free_field(c.SIGZ));
    lines.push_back(std::string(t::kWeakLayerResistance) + free_field(c.RZ));
    lines.push_back(std::string(t::kWeakLayerVerdict));
  }
  return lines;
}

std::string report_text(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

}  // namespace sole1
