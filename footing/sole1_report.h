// The report SOLE1.REZ: 20 lines, or 23 with the weak-layer block.
#pragma once

#include <string>
#include <vector>

#include "sole1_case.h"

namespace sole1 {

// The report's lines in CP866, without line ends.
std::vector<std::string> report_lines(const FootingCase& c, bool weak_layer_block);

// The lines joined, each ended by CR LF.
std::string report_text(const std::vector<std::string>& lines);

}  // namespace sole1
