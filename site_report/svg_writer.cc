/*
 * Builds an SVG document as one growing string and turns numbers and texts into forms that can
 * stand in it. The constructor writes the XML declaration and opens the root element; open() and
 * close() then keep a stack of tag names so that elements nest, and finish() empties the stack and
 * hands the string over. Attribute values and text contents pass through xml_escaped(), which
 * walks them with Utf8Reader, while tag and attribute names are written just as given.
 */
#include "svg_writer.h"

#include <cmath>

#include "decimal.h"

namespace site_report {

std::string fixed_number(double value, int decimals) {
  if (!std::isfinite(value)) value = 0;
  // Out-of-range requests are clamped, not refused: -1 decimals gives none and 40 gives 30, which
  // bounds the length of the result.
  if (decimals < 0) decimals = 0;
  if (decimals > 30) decimals = 30;
  // The exact value rounded to the decimals, an exact half to the even digit.
  textio::Decimal d = textio::exact_decimal(textio::ExtendedReal(value));
  textio::round_half_even(d, -decimals);
  const std::string magnitude = textio::fixed_magnitude(d, decimals, true);
  // No "-0": a value that rounds to zero loses its sign.
  return d.negative && !d.is_zero() ? "-" + magnitude : magnitude;
}

// Call it only while done() is false: the lead byte is read without a bounds check.
char32_t Utf8Reader::next(std::string_view* bytes) {
  const size_t start = pos_;
  // Plain char may be signed, and a byte such as 0xD0 would then be negative and miss the range
  // tests below.
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text_[i]); };
  const unsigned char lead = byte(pos_++);
  char32_t code = kMalformed;
  int more = 0;
  char32_t least = 0;
  if (lead < 0x80) {
    code = lead;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    code = lead & 0x1F;
    more = 1;
    least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    code = lead & 0x0F;
    more = 2;
    least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    code = lead & 0x07;
    more = 3;
    least = 0x10000;
  }
  if (more > 0) {
    size_t i = pos_;
    for (int k = 0; k < more; ++k, ++i) {
      if (i >= text_.size() || (byte(i) & 0xC0) != 0x80) {
        code = kMalformed;
        break;
      }
      // Each continuation byte adds six bits: for D0 96 the lead leaves 0x10, and 0x10 << 6 | 0x16
      // is 0x416, the letter Ж.
      code = (code << 6) | (byte(i) & 0x3F);
    }
    // The lead byte alone does not rule out a bad code: E0 80 AF decodes to 0x2F, below the 0x800
    // that three bytes must reach.
    if (code != kMalformed &&
        (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))) {
      code = kMalformed;
    }
    // Only a well-formed sequence moves past its continuation bytes. Otherwise pos_ stays one past
    // the lead, so the next call starts at the very next byte and no good character is swallowed.
    if (code != kMalformed) pos_ = i;
  }
  if (bytes) *bytes = text_.substr(start, pos_ - start);
  return code;
}

int character_count(std::string_view text) {
  int count = 0;
  for (Utf8Reader reader(text); !reader.done(); reader.next()) ++count;
  return count;
}

std::string xml_escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (Utf8Reader reader(text); !reader.done();) {
    std::string_view bytes;
    const char32_t c = reader.next(&bytes);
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
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        if (c == Utf8Reader::kMalformed || (c < 0x20 && c != '\t' && c != '\n' && c != '\r')) {
          out += '?';
        } else {
          out += bytes;
        }
    }
  }
  return out;
}

// The attribute keeps a view of `name`, not a copy, so the name must outlive it; a string literal
// does.
Attribute number(std::string_view name, double value, int decimals) {
  return {name, fixed_number(value, decimals)};
}

SvgWriter::SvgWriter(const Page& page, std::string_view font_family) {
  out_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  const std::string width = fixed_number(page.width, kCoordinateDecimals);
  const std::string height = fixed_number(page.height, kCoordinateDecimals);
  open("svg", {{"xmlns", "http://www.w3.org/2000/svg"},
               {"width", width + "mm"},
               {"height", height + "mm"},
               {"viewBox", "0 0 " + width + " " + height},
               {"font-family", std::string(font_family)},
               {"stroke-linecap", "round"},
               {"stroke-linejoin", "round"}});
}

// Leaves the tag without its end, since the callers differ there: ">" before content, "/>" for an
// empty element.
void SvgWriter::start_tag(std::string_view tag, const Attributes& attributes) {
  out_ += '<';
  out_ += tag;
  for (const Attribute& a : attributes) {
    out_ += ' ';
    out_ += a.name;
    out_ += "=\"";
    out_ += xml_escaped(a.value);
    out_ += '"';
  }
}

void SvgWriter::open(std::string_view tag, const Attributes& attributes) {
  start_tag(tag, attributes);
  out_ += ">\n";
  open_.emplace_back(tag);
}

void SvgWriter::close() {
  if (open_.empty()) return;
  out_ += "</" + open_.back() + ">\n";
  open_.pop_back();
}

void SvgWriter::element(std::string_view tag, const Attributes& attributes) {
  start_tag(tag, attributes);
  out_ += "/>\n";
}

void SvgWriter::text_element(std::string_view tag, const Attributes& attributes,
                             std::string_view content) {
  start_tag(tag, attributes);
  out_ += '>';
  out_ += xml_escaped(content);
  out_ += "</";
  out_ += tag;
  out_ += ">\n";
}

// The string is moved out, so this is the last call on a writer.
std::string SvgWriter::finish() {
  while (!open_.empty()) close();
  return std::move(out_);
}

}  // namespace site_report
