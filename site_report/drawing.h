// The drawing of the design a listing describes, as a whole SVG document.
#pragma once

#include <string>

#include "listing_values.h"

namespace site_report {

// The SVG document (UTF-8) of the listing's drawing: an A4 page whose bytes
// are the same on every system.
std::string draw_svg(const Listing& listing);

}  // namespace site_report
