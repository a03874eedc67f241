// The drawing of a listing: the program's own drawing, or, for a program not
// drawn yet, an empty A4 sheet with the program and the file it was made from.
#include <string>

#include "drawing.h"
#include "drawing_crawlgnd.h"
#include "drawing_mastl.h"
#include "drawing_slabfire.h"

namespace site_report {
namespace {

const char* program_name(Program program) {
  switch (program) {
    case Program::kSole1:
      return "SOLE1";
    case Program::kMastl:
      return "MASTL";
    case Program::kSlabfire:
      return "SLABFIRE";
    case Program::kCrawlgnd:
      return "CRAWLGND";
  }
  return "";
}

// The text with the characters XML reserves escaped.
std::string xml_text(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace

std::string draw_svg(const Listing& listing) {
  if (const auto* slab = std::get_if<SlabfireListing>(&listing.values)) {
    return draw_slabfire(listing, *slab);
  }
  if (const auto* crane = std::get_if<CrawlgndListing>(&listing.values)) {
    return draw_crawlgnd(listing, *crane);
  }
  if (const auto* masts = std::get_if<MastlListing>(&listing.values)) {
    return draw_mastl(listing, *masts);
  }
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"210mm\" height=\"297mm\" "
      "viewBox=\"0 0 210 297\">\n"
      "<rect x=\"20\" y=\"5\" width=\"185\" height=\"287\" fill=\"none\" stroke=\"black\" "
      "stroke-width=\"0.7\"/>\n"
      "<text x=\"30\" y=\"30\" font-family=\"DejaVu Sans, Arial, sans-serif\" "
      "font-size=\"5\">";
  svg += program_name(listing.program);
  svg += ' ';
  svg += xml_text(listing.file_name);
  svg += "</text>\n</svg>\n";
  return svg;
}

}  // namespace site_report
