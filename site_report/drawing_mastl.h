// The drawing of a floodlighting listing: the site in plan with its three
// masts, the control points and the floodlights' fans; an inset with a mast
// seen from the side; the lamp and the specific power.
#pragma once

#include <string>
#include <vector>

#include "drawing_kit.h"
#include "listing_values.h"

namespace site_report {

// Where the plan of the site is drawn on the landscape sheet: the box the
// masts and the site fit into (their labels and dimensions go round it).
inline constexpr Box kMastlPlanArea{34, 17, 234, 168};

// The SVG document of the listing's drawing (A4 landscape).
std::string draw_mastl(const Listing& listing, const MastlListing& values);
// The same, and what Drawing::layout_faults() finds on it.
std::string draw_mastl(const Listing& listing, const MastlListing& values,
                       std::vector<std::string>* faults);

}  // namespace site_report
