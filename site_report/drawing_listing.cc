// The drawing of a listing: the drawing of the program that wrote it.
#include <string>
#include <variant>

#include "drawing.h"
#include "drawing_crawlgnd.h"
#include "drawing_mastl.h"
#include "drawing_slabfire.h"
#include "drawing_sole1.h"

namespace site_report {

// Picks the drawing by the type that listing.values holds and returns its SVG text; the whole
// listing goes along because a drawing such as MASTL's takes its title block from the heading.
std::string draw_svg(const Listing& listing) {
  // std::visit needs a call for every alternative of the variant, so a new kind of listing without
  // an overload here stops the build.
  struct Draw {
    const Listing& listing;
    std::string operator()(const Sole1Report& values) const { return draw_sole1(listing, values); }
    std::string operator()(const MastlListing& values) const { return draw_mastl(listing, values); }
    std::string operator()(const SlabfireListing& values) const {
      return draw_slabfire(listing, values);
    }
    std::string operator()(const CrawlgndListing& values) const {
      return draw_crawlgnd(listing, values);
    }
  };
  return std::visit(Draw{listing}, listing.values);
}

}  // namespace site_report
