/*
 * Pins the exact bytes that the SVG writer and its helpers produce. The helpers are checked first,
 * through tables of inputs and expected results: number formatting, escaping and character
 * counting. The last two tests build small documents and compare the whole string, so a change in
 * spacing, attribute order or line ends fails them too.
 */
#include "svg_writer.h"

#include <gtest/gtest.h>

#include <limits>

namespace site_report {
namespace {

TEST(FixedNumber, RoundsTheBinaryValueToTheStatedDecimals) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  };
  const Case kCases[] = {
      {0, 2, "0.00"},
      {210, 2, "210.00"},
      {12.345678, 2, "12.35"},
      {-3.5, 1, "-3.5"},
      // 2.675 is stored as 2.67499999999999982236431605997495353221893310546875.
      {2.675, 2, "2.67"},
      // Exact ties go to the even digit.
      {0.125, 2, "0.12"},
      {0.375, 2, "0.38"},
      {12.5, 0, "12"},
      {13.5, 0, "14"},
      {1e6, 1, "1000000.0"},
      {0.70710678118654752, 4, "0.7071"},
      // No "-0": a value that rounds to zero loses its sign.
      {-0.0, 2, "0.00"},
      {-0.004, 2, "0.00"},
      {-0.4, 0, "0"},
      {-0.006, 2, "-0.01"},
      // Not a number and the infinities cannot stand in a coordinate.
      {std::numeric_limits<double>::quiet_NaN(), 2, "0.00"},
      {std::numeric_limits<double>::infinity(), 2, "0.00"},
      {-std::numeric_limits<double>::infinity(), 0, "0"},
  };
  for (const Case& c : kCases) {
    // fixed_number() returns a std::string, so the comparison with the const char* goes by
    // content, not by address. The streamed value and decimals tell which row failed.
    EXPECT_EQ(fixed_number(c.value, c.decimals), c.text) << c.value << " to " << c.decimals;
  }
}

// The largest double, about 1.8e308, has 309 digits before the point; the other three characters
// are the point and two zeros. No digit may be cut off or replaced by an exponent.
TEST(FixedNumber, HoldsTheLargestDouble) {
  const std::string text = fixed_number(std::numeric_limits<double>::max(), 2);
  EXPECT_EQ(text.size(), 309u + 3u);
  EXPECT_EQ(text.substr(text.size() - 3), ".00");
}

TEST(XmlEscaped, WritesMarkupAsEntitiesAndKeepsUtf8) {
  struct Case {
    const char* text;
    const char* escaped;
  };
  // A \x escape takes in every hex digit after it, so a new row must not put 0-9 or a-f right
  // behind one; \x01z works because z is not a hex digit. In the malformed rows each rejected byte
  // gives its own "?": ED A0 80 decodes to the surrogate 0xD800, the reader steps over ED alone,
  // and A0 and 80 then fail as stray continuations.
  const Case kCases[] = {
      {"a&b<c>\"d'e", "a&amp;b&lt;c&gt;&quot;d&apos;e"},
      {"&amp;", "&amp;amp;"},
      {"Вывод: Pmax ≤ 1.2·R", "Вывод: Pmax ≤ 1.2·R"},
      {"±0.000 °C", "±0.000 °C"},
      {"tab\tline\nreturn\r", "tab\tline\nreturn\r"},
      // Control characters that XML does not allow.
      {"a\x01z\x1f", "a?z?"},
      // Malformed UTF-8: a stray continuation, a lead byte cut short, an
      // overlong form, a surrogate, a code beyond U+10FFFF, a byte never used.
      {"\x80", "?"},
      {"x\xd0", "x?"},
      {"\xd0x", "?x"},
      {"\xc0\xaf", "??"},
      {"\xed\xa0\x80", "???"},
      {"\xf4\x90\x80\x80", "????"},
      {"\xff", "?"},
  };
  for (const Case& c : kCases) EXPECT_EQ(xml_escaped(c.text), c.escaped) << c.text;
}

TEST(CharacterCount, CountsCharactersNotBytes) {
  struct Case {
    const char* text;
    int count;
  };
  // Four bytes that form one character count once, while FF FE counts twice, as neither byte can
  // start a sequence. In the last row the whole Ж counts one and the lead byte cut off by the end
  // of the text counts another.
  const Case kCases[] = {
      {"", 0},         {"1:50", 4},   {"Схема", 5},
      {"М 1:50", 6},   {"±0.000", 6}, {"\xf0\x9f\x93\x90", 1},
      {"\xff\xfe", 2}, {"Ж\xd0", 2},
  };
  for (const Case& c : kCases) EXPECT_EQ(character_count(c.text), c.count) << c.text;
}

TEST(SvgWriter, WritesAWholeSmallDrawing) {
  SvgWriter svg(Page{100, 50.5});
  svg.element("rect", {number("width", 100), number("height", 50.5), {"fill", "#fff"}});
  svg.open("g", {{"stroke", "#000"}, number("stroke-width", 0.25)});
  svg.element("path", {{"d", "M1.00 2.00L3.00 4.00"}});
  // Coordinates are rounded on the way in: 10.004 becomes 10.00, and 20.005, stored slightly below
  // its decimal form, becomes 20.00 and not 20.01.
  svg.text_element("text", {number("x", 10.004), number("y", 20.005), number("font-size", 3.5)},
                   "Фундамент & <подошва> \"B\" 'L'");
  // The explicit 1 overrides the default of two decimals, hence r="0.2" in the result.
  svg.element("circle", {number("r", 0.2, 1)});
  // finish() closes the group and the document.
  EXPECT_EQ(svg.finish(),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100.00mm\" height=\"50.50mm\" "
            "viewBox=\"0 0 100.00 50.50\" "
            "font-family=\"Liberation Sans, Arial, DejaVu Sans, sans-serif\" "
            "stroke-linecap=\"round\" stroke-linejoin=\"round\">\n"
            "<rect width=\"100.00\" height=\"50.50\" fill=\"#fff\"/>\n"
            "<g stroke=\"#000\" stroke-width=\"0.25\">\n"
            "<path d=\"M1.00 2.00L3.00 4.00\"/>\n"
            "<text x=\"10.00\" y=\"20.00\" font-size=\"3.50\">"
            "Фундамент &amp; &lt;подошва&gt; &quot;B&quot; &apos;L&apos;</text>\n"
            "<circle r=\"0.2\"/>\n"
            "</g>\n"
            "</svg>\n");
}

TEST(SvgWriter, EscapesAttributeValuesAndClosesInOrder) {
  // The font name is an attribute value like any other, so its ampersand has to come out as an
  // entity.
  SvgWriter svg(Page::a4_portrait(), "A&B");
  svg.open("g", {});
  svg.open("g", {{"id", "a\"b"}});
  svg.close();
  svg.close();
  svg.close();  // the svg element
  svg.close();  // nothing is open any more
  // The root is already closed here, so finish() adds nothing: a second closing svg tag would show
  // up in this comparison.
  EXPECT_EQ(svg.finish(),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"210.00mm\" height=\"297.00mm\" "
            "viewBox=\"0 0 210.00 297.00\" font-family=\"A&amp;B\" "
            "stroke-linecap=\"round\" stroke-linejoin=\"round\">\n"
            "<g>\n<g id=\"a&quot;b\">\n</g>\n</g>\n</svg>\n");
}

}  // namespace
}  // namespace site_report
