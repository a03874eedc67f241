// The drawing of a footing report: the section through the footing along L
// with its soil, levels and the pressure diagram under the base, the plan of
// the base and the table of the soil layers, on an A4 landscape sheet.
#pragma once

#include <string>

#include "drawing_kit.h"
#include "listing_values.h"

namespace site_report {

// Draws the footing's sheet on `drawing`, an A4 landscape sheet. The soil
// layers and the levels come from the report's SOLE1.DAN when it agrees with
// the report (task_state kAgrees); otherwise the sheet shows what the report
// holds and says why the layers are missing.
void draw_sole1_sheet(Drawing& drawing, const Listing& listing, const Sole1Report& report);

// The SVG document (UTF-8) of that sheet.
std::string draw_sole1(const Listing& listing, const Sole1Report& report);

}  // namespace site_report
