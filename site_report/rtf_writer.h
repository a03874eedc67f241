// The listing's text as an RTF document for a Word or LibreOffice note: line
// for line in a monospaced font with Cyrillic, on an A4 page whose margins and
// font size let the widest line fit without wrapping.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace site_report {

// The page of a document: A4 standing or, for lines too wide for a readable
// font across it, lying; sizes in twips, the font in half-points.
struct RtfPage {
  bool landscape = false;
  int paper_width = 0;
  int paper_height = 0;
  int margin_left = 0;
  int margin_right = 0;
  int margin_top = 0;
  int margin_bottom = 0;
  int font_half_points = 0;
};

// The page for a listing whose widest line has `columns` characters.
RtfPage rtf_page(std::size_t columns);

// The document of the CP866 lines: pure ASCII, every character outside ASCII
// written as \uN?, numbers in the C locale.
std::string listing_rtf(const std::vector<std::string>& lines);

}  // namespace site_report
