// An SVG document written by hand, element by element. Numbers come in a
// fixed form that does not depend on the locale, the compiler or the system,
// and texts are escaped, so a drawing's bytes are the same everywhere.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace site_report {

// The fonts a label asks for, in order. Liberation Sans and Arial share their
// widths, so Linux and Windows set a label alike; DejaVu Sans, a little wider,
// is on nearly every other system; all of them have Cyrillic.
inline constexpr std::string_view kFontFamily = "Liberation Sans, Arial, DejaVu Sans, sans-serif";

// Decimals of a coordinate or a length on the page: a hundredth of a millimetre.
inline constexpr int kCoordinateDecimals = 2;

// `value` with exactly `decimals` digits after a point (no point for 0
// decimals): the nearest such number to the binary value, a tie going to the
// even digit. Never "-0": a value that rounds to zero is written unsigned. A
// value that is not finite is written as 0, so the document stays readable.
std::string fixed_number(double value, int decimals);

// Characters of UTF-8 text, one after another. A byte that does not belong to
// a well-formed sequence (a stray continuation, a cut or overlong sequence, a
// surrogate or a code beyond U+10FFFF) is one character of its own, reported
// as kMalformed.
class Utf8Reader {
 public:
  static constexpr char32_t kMalformed = 0xFFFFFFFF;
  explicit Utf8Reader(std::string_view text) : text_(text) {}
  bool done() const { return pos_ >= text_.size(); }
  // The next character's code; `bytes` is set to the bytes it takes.
  char32_t next(std::string_view* bytes = nullptr);

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

// The number of characters of UTF-8 text, a malformed byte counting as one.
int character_count(std::string_view text);

// `text` as XML character data or an attribute value: & < > " ' as entities.
// A malformed byte and a control character that XML does not allow (all
// below U+0020 but tab, line feed and carriage return) become "?".
std::string xml_escaped(std::string_view text);

// An A4 sheet; the document's unit is one millimetre of it.
struct Page {
  double width = 210;
  double height = 297;

  static Page a4_portrait() { return {210, 297}; }
  static Page a4_landscape() { return {297, 210}; }
};

struct Attribute {
  std::string_view name;
  std::string value;  // unescaped: the writer escapes it
};
using Attributes = std::vector<Attribute>;

// An attribute holding a number in the fixed form.
Attribute number(std::string_view name, double value, int decimals = kCoordinateDecimals);

// Writes the document as it is built: one element to a line, each line ended
// by a line feed alone.
class SvgWriter {
 public:
  // Begins the document: the XML declaration and the svg element whose size
  // is the page in millimetres and whose view box counts in millimetres,
  // asking for `font_family` for every text in it.
  explicit SvgWriter(const Page& page, std::string_view font_family = kFontFamily);

  // An element holding others, open until close().
  void open(std::string_view tag, const Attributes& attributes);
  void close();
  // An element without content.
  void element(std::string_view tag, const Attributes& attributes);
  // An element holding only `content`, a text.
  void text_element(std::string_view tag, const Attributes& attributes, std::string_view content);

  // Closes whatever is open, the svg element last, and gives the document.
  std::string finish();

 private:
  void start_tag(std::string_view tag, const Attributes& attributes);

  std::string out_;
  std::vector<std::string> open_;
};

}  // namespace site_report
