// The drawing of CRAWLGND's listing: the loaded track in plan with the
// resultant's eccentricities and the reduced area they leave, a longitudinal
// section of the track on its soil, the pressure force against the limit
// force on one scale, and the verdict.
#pragma once

#include <string>

#include "drawing_kit.h"
#include "listing_values.h"

namespace site_report {

// The sheet, drawn and not yet finished: what a test reads its labels and
// layout faults from before it takes the document.
Drawing crawlgnd_sheet(const Listing& listing, const CrawlgndListing& values);

// The SVG document of the sheet.
std::string draw_crawlgnd(const Listing& listing, const CrawlgndListing& values);

}  // namespace site_report
