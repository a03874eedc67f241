// The drawing of SLABFIRE's listing: the slab's section heated from below,
// to scale by its thickness, and the standard fire's temperature against time
// with the computed and the required fire-resistance limits and the margin.
#pragma once

#include <string>
#include <vector>

#include "drawing_kit.h"
#include "listing_values.h"

namespace site_report {

// The SVG document of the slab's drawing.
std::string draw_slabfire(const Listing& listing, const SlabfireListing& values);

// The same drawing with what a test looks at: its labels and its layout
// faults (Drawing::layout_faults()).
struct SlabfireSheet {
  std::string svg;
  std::vector<PlacedLabel> labels;
  std::vector<std::string> faults;
};
SlabfireSheet draw_slabfire_sheet(const Listing& listing, const SlabfireListing& values);

// The decimal logarithm of x > 0 by a series of plain arithmetic, the same to
// the last bit on every system; 0 for any other x.
double decimal_logarithm(double x);

// The gas temperature of the standard fire, °C, `minutes` after it starts:
// 345·lg(8t + 1) + 20.
double standard_fire_temperature(double minutes);

}  // namespace site_report
