#include "rtf_writer.h"

#include <algorithm>

#include "cp866.h"

namespace site_report {
namespace {

// A4 in twips, and the margins of a note's page: 3 cm on the left for the
// binding, 1 cm on the right, 2 cm above and below.
constexpr int kA4Short = 11906;
constexpr int kA4Long = 16838;
constexpr int kMarginLeft = 1701;
constexpr int kMarginRight = 567;
constexpr int kMarginTopBottom = 1134;

// The font's characters are 1229/2048 of its size wide; a half-point is 10
// twips, so one character of a size of h half-points takes h * 6.001 twips.
constexpr double kTwipsPerHalfPoint = 10.0 * 1229.0 / 2048.0;
// A little room is left, so a line of exactly the widest length never wraps
// on a renderer that rounds widths up.
constexpr double kRoom = 0.98;
constexpr int kLargest = 24;           // 12 pt: no listing is set larger
constexpr int kSmallestStanding = 14;  // 7 pt: below it the page lies
constexpr int kSmallest = 2;

int font_for(int text_width, std::size_t columns) {
  if (columns == 0) return kLargest;
  const double fits = text_width * kRoom / (kTwipsPerHalfPoint * static_cast<double>(columns));
  return std::clamp(static_cast<int>(fits), kSmallest, kLargest);
}

void append_int(std::string& out, int value) { out += std::to_string(value); }

}  // namespace

RtfPage rtf_page(std::size_t columns) {
  RtfPage page;
  page.margin_left = kMarginLeft;
  page.margin_right = kMarginRight;
  page.margin_top = kMarginTopBottom;
  page.margin_bottom = kMarginTopBottom;
  page.paper_width = kA4Short;
  page.paper_height = kA4Long;
  page.font_half_points = font_for(kA4Short - kMarginLeft - kMarginRight, columns);
  if (page.font_half_points < kSmallestStanding) {
    page.landscape = true;
    page.paper_width = kA4Long;
    page.paper_height = kA4Short;
    page.font_half_points = font_for(kA4Long - kMarginLeft - kMarginRight, columns);
  }
  return page;
}

std::string listing_rtf(const std::vector<std::string>& lines) {
  std::size_t columns = 0;
  std::size_t size = 0;
  for (const std::string& line : lines) {
    columns = std::max(columns, line.size());
    size += line.size();
  }
  const RtfPage page = rtf_page(columns);

  std::string out;
  out.reserve(512 + size * 4 + lines.size() * 8);
  out +=
      "{\\rtf1\\ansi\\ansicpg1251\\deff0\\uc1"
      "{\\fonttbl{\\f0\\fmodern\\fcharset204\\fprq1 Courier New{\\*\\falt Courier};}}\n";
  out += "\\paperw";
  append_int(out, page.paper_width);
  out += "\\paperh";
  append_int(out, page.paper_height);
  out += "\\margl";
  append_int(out, page.margin_left);
  out += "\\margr";
  append_int(out, page.margin_right);
  out += "\\margt";
  append_int(out, page.margin_top);
  out += "\\margb";
  append_int(out, page.margin_bottom);
  if (page.landscape) out += "\\landscape";
  out += "\n\\pard\\plain\\nowidctlpar\\sb0\\sa0\\f0\\fs";
  append_int(out, page.font_half_points);
  out += ' ';
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += "\\par\n";
    for (const char ch : lines[i]) {
      const auto byte = static_cast<unsigned char>(ch);
      if (byte == '\\' || byte == '{' || byte == '}') {
        out += '\\';
        out += ch;
      } else if (byte == '\t') {
        out += "\\tab ";
      } else if (byte < 0x20 || byte == 0x7f) {
        out += '?';
      } else if (byte < 0x80) {
        out += ch;
      } else {
        out += "\\u";
        append_int(out, static_cast<int>(textio::cp866_to_unicode(byte)));
        out += '?';
      }
    }
  }
  out += "\\par\n}\n";
  return out;
}

}  // namespace site_report
