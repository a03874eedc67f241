/*
 * Splits the raw bytes of a CP866 listing into lines, tells from its opening lines which program
 * printed it, and checks each line against that program's fixed layout while storing the numbers
 * found. One LineReader carries the position through a run: the read_* functions call it once per
 * printed line, in print order, so adding, dropping or moving a call shifts all that follow.
 * Layouts are written in UTF-8 and converted to CP866 before matching, so that one byte is one
 * printed column. Free text such as names and dates is taken as a raw line, cut up by hand and
 * converted back to UTF-8. The first mismatch throws a ReadError with the line number and the
 * expected text, so no partly filled Listing is returned.
 */
#include "listing_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <optional>

#include "cp866.h"
#include "number_token.h"

namespace site_report {

using textio::cp;

// Builds the message in CP866, so expected_ must already be in that encoding; the callers here
// convert it before they construct the error. The last clause is added when the lines ran out
// rather than differed.
std::string ReadError::make_message() const {
  std::string text = cp("строка ") + std::to_string(line_) + cp(": ожидалось ") + expected_;
  if (listing_ended_) text += cp(", а листинг кончился");
  return text;
}

// Splits at LF and drops one CR before it, so CRLF and LF files give the same lines. The text
// stays in CP866. Empty input gives no lines at all, which read_listing reports as a listing that
// has ended.
std::vector<std::string> listing_lines(std::string_view bytes) {
  // A Ctrl-Z ends the text, as DOS editors marked a file's end.
  if (const auto sub = bytes.find('\x1a'); sub != std::string_view::npos) {
    // The cut is made only when nothing but further Ctrl-Z, CR or LF bytes follow the first one.
    // With other text after it, the byte stays in its line.
    if (bytes.find_first_not_of("\x1a\r\n", sub) == std::string_view::npos) {
      bytes = bytes.substr(0, sub);
    }
  }
  std::vector<std::string> lines;
  std::size_t start = 0;
  // A final line break adds no empty line: for "a\n" start becomes 2, the size, and the loop stops
  // after "a". A last line without a break is taken up to the end of the bytes.
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::size_t text_end = end;
    if (text_end > start && bytes[text_end - 1] == '\r') --text_end;
    lines.emplace_back(bytes.substr(start, text_end - start));
    start = end + 1;
  }
  return lines;
}

namespace {

// The fixed lines that tell which program wrote a listing.
namespace layout {
// Each title serves twice: read_listing picks the program by it, and the reader expects it again
// as a line of the layout. Trailing blanks are trimmed in both comparisons, but the leading ones
// must match exactly.
constexpr std::string_view kSole1Title = "                      ИСХОДНАЯ     ИНФОРМАЦИЯ  ";
constexpr std::string_view kMastlTitle =
    "_____________ Раздел Охрана труда________________________";
constexpr std::string_view kSlabfireTitle = "  <Листинг результатов работы программы SLABFIRE,pal";
constexpr std::string_view kCrawlgndTitle = "               Раздел   ОХРАНА ТРУДА";
}  // namespace layout

// Only the space counts as a blank here and in the helpers below; a tab is text and makes a line
// differ from its layout.
std::string_view trim_right(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

std::string_view trim(std::string_view s) {
  s = trim_right(s);
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return s;
}

bool blank(std::string_view s) { return trim_right(s).empty(); }

// Compares the character directly because std::isdigit is undefined for negative values, which
// CP866's Cyrillic letters have where char is signed.
bool digit(char c) { return c >= '0' && c <= '9'; }

// The count of digits from `at` on.
std::size_t digits_at(std::string_view s, std::size_t at) {
  // An `at` beyond the end gives 0, so callers can ask for the digits after a point or sign
  // without checking the length first.
  std::size_t n = 0;
  while (at + n < s.size() && digit(s[at + n])) ++n;
  return n;
}

// One number field of a layout: its form, field width, decimals and name.
// The forms: S SOLE1's fixed form, Q its free output form, F CRAWLGND's
// fixed(w,d), P SLABFIRE's fixed(w,d), E CRAWLGND's exponent(w), X SLABFIRE's
// exponent(w), I integer(w), M MASTL's number form.
struct Field {
  // The defaults matter for forms that leave parts out: "M EN" keeps width and decimals at 0, and
  // "I5 NormFire" keeps decimals at 0.
  char form = 0;
  int width = 0;
  int decimals = 0;
  std::string name;
};

// What a field's form looks like, for the message when it does not.
std::string form_description(const Field& f) {
  // Each text begins with a blank because match() appends it directly to the field's name.
  const std::string decimals = std::to_string(f.decimals);
  const std::string width = std::to_string(f.width);
  switch (f.form) {
    case 'S':
      return cp(" с ") + decimals + cp(" знаками после точки в поле из ") + width + cp(" знаков");
    case 'Q':
      return cp(" вида 0.000000 или 0.000000E+00 в поле из 15 знаков");
    case 'F':
    case 'P':
      return cp(" с ") + decimals + cp(" знаками после точки, выровненное вправо в поле из ") +
             width + cp(" знаков");
    case 'E':
      return cp(" вида 0.0E+00, выровненное вправо в поле из ") + width + cp(" знаков");
    case 'X':
      return cp(" вида 0.0E+0000, выровненное вправо в поле из ") + width + cp(" знаков");
    case 'I':
      return cp(" (целое), выровненное вправо в поле из ") + width + cp(" знаков");
    default:
      return cp(" с пробелом или минусом перед цифрами и пробелом после них");
  }
}

// Checks a number's text against its form; `pad` is the count of blanks
// before it in the line.
bool form_holds(const Field& f, std::string_view t, std::size_t pad) {
  // Rejecting empty text here lets the rest read t[0], and lets match() look at text[0] once the
  // form has been accepted.
  if (t.empty()) return false;
  const bool negative = t[0] == '-';
  const std::size_t at = negative ? 1 : 0;
  const std::size_t width = static_cast<std::size_t>(f.width);
  const std::size_t decimals = static_cast<std::size_t>(f.decimals);
  // A text right-aligned in its field, which grows when the text is longer.
  const auto fits = [&](std::size_t text_length, std::size_t padding) {
    // With width 6, "12.50" needs exactly one blank before it and "1234.50" needs none, since it
    // is already longer than the field.
    return padding == (text_length < width ? width - text_length : 0);
  };
  switch (f.form) {
    case 'S': {
      // A field filled with asterisks is accepted in this form alone; in S4.2 it is "****" with no
      // blanks before it. match() then marks the number as not known.
      if (t == std::string(width, '*')) return pad == 0;
      // Digits before the point are optional: in S4.2 both "1.25" with no blank and ".50" after
      // one blank fill the 4 columns. Text wider than the field is refused, unlike in the
      // right-aligned forms, which may grow.
      const std::size_t point = at + digits_at(t, at);
      return point < t.size() && t[point] == '.' && digits_at(t, point + 1) == decimals &&
             point + 1 + decimals == t.size() && pad + t.size() == width;
    }
    case 'Q': {
      // The blanks and the text must make 15 columns together: "0.000000" needs 7 blanks and
      // "1.234567E+05" needs 3. The exponent is accepted only after a single whole digit.
      const std::size_t whole = digits_at(t, at);
      std::size_t p = at + whole;
      if (whole == 0 || p >= t.size() || t[p] != '.' || digits_at(t, p + 1) != 6) return false;
      p += 7;
      // The length is compared before t[p] to t[p + 1] are read, so text that stops after "E" is
      // refused without reading past its end.
      if (p < t.size() && (whole != 1 || t.size() != p + 4 || t[p] != 'E' ||
                           (t[p + 1] != '+' && t[p + 1] != '-') || digits_at(t, p + 2) != 2)) {
        return false;
      }
      return pad + t.size() == 15;
    }
    case 'F':
    case 'P': {
      // SLABFIRE writes a magnitude from 10^36 on in its exponent form of 18
      // digits (exponent(26)) instead.
      if (f.form == 'P' && form_holds(Field{'X', 26, 0, f.name}, t, pad)) return true;
      // At least one digit must stand before the point, so ".50" fails here though the S form
      // takes it. In P5.2 both "1.50" and "-1.50" need one blank before them, as the minus is left
      // out of the length; in F5.2 "-1.50" needs none.
      const std::size_t whole = digits_at(t, at);
      const std::size_t p = at + whole;
      if (whole == 0) return false;
      if (decimals == 0 ? p != t.size()
                        : (p >= t.size() || t[p] != '.' || digits_at(t, p + 1) != decimals ||
                           p + 1 + decimals != t.size())) {
        return false;
      }
      // SLABFIRE right-aligns the digits and puts its "-" before the field.
      return fits(f.form == 'P' && negative ? t.size() - 1 : t.size(), pad);
    }
    case 'E':
    case 'X': {
      // The digit count follows from the width but has a floor and a ceiling. E17 gives 11 digits,
      // while E5 would give -1 and is raised to 2, as in "1.5E+01". X2 is raised to 2 in the same
      // way, as in "1.5E+0000".
      const std::size_t n = static_cast<std::size_t>(
          f.form == 'E' ? std::clamp(f.width - 6, 2, 11) : std::clamp(f.width - 8, 2, 18));
      const std::size_t exponent = f.form == 'E' ? 2 : 4;
      // The 3 stands for the point, the "E" and the exponent's sign. This exact length check must
      // come first, because the tests below index into the text.
      if (t.size() != at + n + 3 + exponent) return false;
      if (!digit(t[at]) || t[at + 1] != '.' || digits_at(t, at + 2) != n - 1) return false;
      const std::size_t e = at + n + 1;
      if (t[e] != 'E' || (t[e + 1] != '+' && t[e + 1] != '-') || digits_at(t, e + 2) != exponent) {
        return false;
      }
      // The sign character is a blank for a value of 0 or more.
      const std::size_t sign_blank = negative ? 0 : 1;
      // A value of 0 or more needs one blank even when the text overruns its field. For E5,
      // "1.5E+01" with its sign blank has 8 characters, so exactly one blank is allowed;
      // "-1.5E+01" takes none.
      return pad >= sign_blank && fits(t.size() + sign_blank, pad - sign_blank);
    }
    case 'I':
      // The first test refuses a lone "-", which has no digits after it.
      return at < t.size() && at + digits_at(t, at) == t.size() && fits(t.size(), pad);
    default: {  // MASTL's number form; its blanks are checked by the matcher
      // Either side of the point may carry the digits, so "12", "1.5" and ".5" pass, while "5."
      // and "." do not. An exponent needs a sign and three digits: in "1.5E+003" p is 3 and the
      // length is p + 5.
      std::size_t p = at;
      const std::size_t whole = digits_at(t, p);
      p += whole;
      std::size_t fraction = 0;
      if (p < t.size() && t[p] == '.') {
        fraction = digits_at(t, p + 1);
        if (fraction == 0) return false;
        p += 1 + fraction;
      }
      if (whole + fraction == 0) return false;
      return p == t.size() || (t.size() == p + 5 && t[p] == 'E' &&
                               (t[p + 1] == '+' || t[p + 1] == '-') && digits_at(t, p + 2) == 3);
    }
  }
}

// The value of a number's text, correctly rounded; none when it lies beyond
// the range of a double: an infinity, or zero from digits that are not all
// zeros (a value below the smallest subnormal).
std::optional<double> listing_value(std::string_view text) {
  const std::optional<double> value = textio::real_token_as_double(text);
  if (!value || std::isinf(*value)) return std::nullopt;
  // A zero result is believed only if the digits before "E" are all zeros. "0.0E+00" stays 0,
  // while a mantissa such as 1.5 that came out as 0 was too small for a double.
  if (*value == 0) {
    const std::string_view mantissa = text.substr(0, text.find('E'));
    if (mantissa.find_first_of("123456789") != std::string_view::npos) return std::nullopt;
  }
  return value;
}

// Decides where a number's text stops, not whether it is well formed. The asterisk belongs here so
// that an overflowed field is collected whole for form_holds.
bool number_char(char c) {
  return digit(c) || c == '.' || c == 'E' || c == '+' || c == '-' || c == '*';
}

// The listing's lines taken one by one against their layouts.
class LineReader {
 public:
  // Keeps a reference, so the vector must outlive the reader and stay unchanged while it is in
  // use; the views that take() returns point into the same strings.
  explicit LineReader(const std::vector<std::string>& lines) : lines_(lines) {}

  // The number of the next line, from 1.
  int line_number() const { return static_cast<int>(next_) + 1; }
  bool more() const { return next_ < lines_.size(); }
  // Needs more() to be true, as there is no check of its own.
  const std::string& peek() const { return lines_[next_]; }
  // True when the lines left hold only blanks.
  bool only_blank_left() const {
    // Also true when no lines are left at all.
    return std::all_of(lines_.begin() + static_cast<std::ptrdiff_t>(next_), lines_.end(),
                       [](const std::string& l) { return blank(l); });
  }

  // Takes the next line, which must match `layout_utf8`: the fixed text, with
  // "{S4.2 B}" for a number field of form S, width 4 and 2 decimals named B,
  // and "{Z}" for the blanks up to MASTL's next print zone. Sets the fields'
  // numbers in order. Blanks that end a line may be missing.
  void expect(std::string_view layout_utf8, std::initializer_list<Number*> numbers = {}) {
    const std::string layout = cp(layout_utf8);
    if (!more()) throw ReadError(line_number(), quoted(layout), true);
    // The position moves on only after the match has succeeded, so line_number() still names this
    // line in an error thrown by match().
    match(trim_right(lines_[next_]), layout, numbers);
    ++next_;
  }

  // Takes the next line as it stands, a line that holds free text.
  std::string_view take(std::string_view what_utf8) {
    if (!more()) throw ReadError(line_number(), cp(what_utf8), true);
    return lines_[next_++];
  }

  // Stops on the line just taken.
  [[noreturn]] void fail(std::string_view what_utf8) const {
    throw ReadError(line_number() - 1, cp(what_utf8), false);
  }

  // After the last line of a layout: nothing but blank lines.
  void end() const {
    // Blank lines after the layout are tolerated, and the error names the first line that holds
    // text rather than the next one.
    for (std::size_t i = next_; i < lines_.size(); ++i) {
      if (!blank(lines_[i])) {
        throw ReadError(static_cast<int>(i) + 1, cp("конец листинга"), false);
      }
    }
  }

 private:
  // The layout as a message shows it: its fields by their names.
  static std::string quoted(const std::string& layout) {
    // The result is for people only: "B = {S4.2 B}" becomes "B = <B>", a print zone becomes one
    // blank, and a layout of blanks alone is described in words.
    std::string text;
    for (std::size_t i = 0; i < layout.size(); ++i) {
      if (layout[i] != '{') {
        text += layout[i];
        continue;
      }
      const std::size_t close = layout.find('}', i);
      const std::string_view inside(layout.data() + i + 1, close - i - 1);
      if (inside == "Z") {
        text += ' ';
      } else {
        text += '<';
        text += inside.substr(inside.find(' ') + 1);
        text += '>';
      }
      i = close;
    }
    if (trim(text).empty()) return cp("пустая строка");
    return cp("\"") + std::string(trim(text)) + cp("\"");
  }

  // Cuts up the text between the braces: "S4.2 B" gives form S, width 4, decimals 2 and name B.
  // The blank before the name is required, since both the size and the name are found by it.
  static Field parse_field(std::string_view inside) {
    Field f;
    f.form = inside[0];
    const std::size_t space = inside.find(' ');
    const std::string_view size = inside.substr(1, space - 1);
    const std::size_t point = std::min(size.find('.'), size.size());
    // An empty size, as in "M EN", makes from_chars fail and leave the width at its default of 0.
    std::from_chars(size.data(), size.data() + point, f.width);
    if (point < size.size())
      std::from_chars(size.data() + point + 1, size.data() + size.size(), f.decimals);
    f.name = inside.substr(space + 1);
    return f;
  }

  // Walks the layout and the line together, with i in the layout and pos in the line. `numbers`
  // must hold one entry for each field other than "{Z}", in the same order, because each field
  // read takes the next entry.
  void match(std::string_view line, const std::string& layout,
             std::initializer_list<Number*> numbers) const {
    const int number = line_number();
    const auto mismatch = [&] { throw ReadError(number, quoted(layout), false); };
    Number* const* target = numbers.begin();
    std::size_t pos = 0;
    std::size_t i = 0;
    // An empty layout skips the loop, and the check after it then accepts only a blank line, as
    // the line comes in trimmed.
    while (i < layout.size()) {
      if (layout[i] != '{') {
        std::size_t literal_end = std::min(layout.find('{', i), layout.size());
        std::string_view literal(layout.data() + i, literal_end - i);
        // The line has lost its trailing blanks, so the layout's last piece of text must lose its
        // own too. Text before a field keeps its blanks, which fix the column where the field
        // starts.
        if (literal_end == layout.size()) literal = trim_right(literal);
        if (line.substr(pos, literal.size()) != literal) mismatch();
        pos += literal.size();
        i = literal_end;
        continue;
      }
      const std::size_t close = layout.find('}', i);
      const std::string_view inside(layout.data() + i + 1, close - i - 1);
      i = close + 1;
      if (inside == "Z") {
        // Zones are 14 columns wide: at pos 6 there must be 8 blanks, and at pos 14, already on a
        // boundary, a full 14. The count depends on the lengths of the numbers before it.
        const std::size_t blanks = 14 - pos % 14;
        if (line.substr(pos, blanks) != std::string(blanks, ' ')) mismatch();
        pos += blanks;
        continue;
      }
      const Field field = parse_field(inside);
      const auto wrong = [&] {
        throw ReadError(number, cp("число ") + field.name + form_description(field), false);
      };
      std::size_t pad = 0;
      if (field.form == 'M') {
        // The number's own blank before its digits, unless it is a "-".
        if (pos >= line.size() || (line[pos] != ' ' && line[pos] != '-')) wrong();
        if (line[pos] == ' ') ++pos;
      } else {
        while (pos + pad < line.size() && line[pos + pad] == ' ') ++pad;
      }
      // In the M form pad stays 0, because its one leading blank has been stepped over already; in
      // the others it is handed to form_holds, which checks the alignment with it.
      const std::size_t start = pos + pad;
      std::size_t end = start;
      while (end < line.size() && number_char(line[end])) ++end;
      // Takes the longest run of number characters and lets the form judge it. "1.255" in an S4.2
      // field is therefore refused as a whole, not cut to "1.25" with a digit left over.
      const std::string_view text = line.substr(start, end - start);
      if (!form_holds(field, text, pad)) wrong();
      Number& out = **target++;
      out.text = std::string(text);
      out.line = number;
      // Asterisks carry no value: such a number keeps its text and line, with known false and
      // value 0, so users must look at known before value.
      out.known = text[0] != '*';
      out.value = 0;
      if (out.known) {
        // Text of the right form can still lie outside the range of a double; it is then reported
        // with the same message as a wrong form.
        const std::optional<double> value = listing_value(text);
        if (!value) wrong();
        out.value = *value;
      }
      pos = end;
      if (field.form == 'M' && pos < line.size()) {
        // The number's own blank after its digits.
        if (line[pos] != ' ') wrong();
        ++pos;
      }
    }
    // Text left over after the last field or literal is a mismatch too, so nothing on a line goes
    // unread.
    if (pos != line.size()) mismatch();
  }

  const std::vector<std::string>& lines_;
  std::size_t next_ = 0;
};

constexpr std::string_view kEquals78 =
    "==============================================================================";

// Fills the report in print order. This layout has no heading lines for a student, so no Heading
// is passed.
void read_sole1(LineReader& r, Sole1Report& v) {
  r.expect(layout::kSole1Title);
  r.expect(kEquals78);
  r.expect(" GC1    GC2     GC     D1     D2     D     G1       G2       VV      C       R0");
  r.expect("                        м      м     м    Кн/м3    Кн/м3    град.   кПа     кПа");
  r.expect(kEquals78);
  r.expect(
      "{S4.2 GC1}   {S4.2 GC2}   {S4.2 GC}   {S4.2 D1}   {S4.2 D2}   {S4.2 D}   {S6.3 G1}   "
      "{S6.3 G2}   {S5.2 VV}  {S5.2 C}  {S6.2 R0}",
      {&v.GC1, &v.GC2, &v.GC, &v.D1, &v.D2, &v.D, &v.G1, &v.G2, &v.VV, &v.C, &v.R0});
  r.expect(kEquals78);
  r.expect("                              НАГРУЗКИ    ");
  r.expect(kEquals78);
  r.expect("     N               QX              MX            QY            MY");
  r.expect("     кН              кН             кН*м           кН            кН*м");
  r.expect(kEquals78);
  r.expect("   {S7.2 N}       {S7.2 QX}        {S7.2 MX}        {S7.2 QY}        {S7.2 MY}",
           {&v.N, &v.QX, &v.MX, &v.QY, &v.MY});
  r.expect(kEquals78);
  r.expect("                       РЕЗУЛЬТАТЫ   РАСЧЕТОВ");
  r.expect("                       B = {S4.2 B}м;  L = {S4.2 L}м", {&v.B, &v.L});
  r.expect("         Расчетное давление на основание R = {S8.2 R}кПа", {&v.R});
  r.expect("                          Напряжения под подошвой:");
  r.expect("  Pср.      Pmax x      Pmax y      Pmin x    Pmin y      Pmax угл.   Pmin угл.");
  r.expect(
      " {S8.3 PSR}   {S8.3 PMAXX}   {S8.3 PMAXY}   {S8.3 PMINX}   {S8.3 PMINY}   {S8.3 PMAXC}   "
      "{S8.3 PMINC}",
      {&v.PSR, &v.PMAXX, &v.PMAXY, &v.PMINX, &v.PMINY, &v.PMAXC, &v.PMINC});
  // The weak layer's part is optional. Once there is any text after the stresses, all three lines
  // below are required, and their last line is fixed, so another wording of the verdict is
  // refused.
  if (r.only_blank_left()) return;
  v.weak_layer_checked = true;
  r.expect("  Полные напряжения на кровлю слабого слоя{Q SIGZ}", {&v.SIGZ});
  r.expect("  Расчетное сопротивление слабого слоя{Q RZ}", {&v.RZ});
  r.expect("  ФУНДАМЕНТ ПРОХОДИТ ПО УСЛОВИЮ ПРОЧНОСТИ СЛАБОГО СЛОЯ");
}

// A fill-in text of MASTL's heading: the underscores of its blanks dropped.
std::string filled_in(std::string_view s) {
  // Drops underscores anywhere in the text but keeps inner blanks, so "__12__" gives "12" and a
  // blank nobody filled in gives an empty string.
  std::string out;
  for (char c : s) {
    if (c != '_') out += c;
  }
  return std::string(trim(out));
}

// MASTL's heading lines "ФИО___ ГС-V___" and "____ марта  1992 года" hold
// blanks for the student to fill in by hand; what is filled in is kept.
void read_mastl_heading(LineReader& r, Heading& h) {
  constexpr std::string_view kNameLine = "\"ФИО___ ГС-V___\"";
  const std::string_view name_line = trim_right(r.take(kNameLine));
  const std::string fio = cp("ФИО");
  if (name_line.substr(0, fio.size()) != fio) r.fail(kNameLine);
  const std::string group_mark = cp(" ГС-V");
  const std::string_view rest = name_line.substr(fio.size());
  // The last group mark counts, so the name before it may hold the same characters. Without a
  // mark, group_at is npos: the whole rest becomes the student's text and the group is left as it
  // was.
  const std::size_t group_at = rest.rfind(group_mark);
  h.student = textio::cp866_to_utf8(filled_in(rest.substr(0, group_at)));
  if (group_at != std::string_view::npos) {
    // For the untouched form, rest is "___ ГС-V___": both parts come out empty, and the group is
    // not set to a bare prefix.
    const std::string group = filled_in(rest.substr(group_at + group_mark.size()));
    if (!group.empty()) h.group = textio::cp866_to_utf8(cp("ГС-V") + group);
  }
  const std::string_view date_line = trim_right(r.take("\"____ марта  1992 года\""));
  // The date is stored only if the line differs from the printed form. It is not checked any
  // further, so whatever stands there is kept without its underscores.
  if (date_line != cp("____ марта  1992 года"))
    h.date = textio::cp866_to_utf8(filled_in(date_line));
}

void read_mastl(LineReader& r, MastlListing& v, Heading& h) {
  r.expect(layout::kMastlTitle);
  r.expect("Расчет прожекторного освещения __________________________");
  r.expect("_________________________________________________________");
  read_mastl_heading(r, h);
  r.expect("Консультант: доцент Тулимов");
  r.expect("Нормативнвя освещенность площадки:{Z}EN={M EN}", {&v.EN});
  r.expect("Ширина A={M A}{Z}Длина B={M B}", {&v.A, &v.B});
  // Sized before the loops because expect() writes through pointers to the elements; growing the
  // vectors while reading could leave such a pointer dangling.
  v.DRW.resize(5);
  v.DRL.resize(5);
  for (std::size_t i = 0; i < 5; ++i) {
    r.expect("I= " + std::to_string(i + 1) + " {Z}Мощность, Вт, DRW(i)={M DRW}", {&v.DRW[i]});
  }
  for (std::size_t i = 0; i < 5; ++i) {
    r.expect("I= " + std::to_string(i + 1) + " {Z}Световой поток, люмен, DRL(I)={M DRL}",
             {&v.DRL[i]});
  }
  r.expect("Высота подвески H={M H}", {&v.H});
  r.expect("Расстояние до мачты R={M R}", {&v.R});
  // The label has no equals sign; the number's blank follows TR.
  r.expect("Угол наклона к горизонту TR{M TR}", {&v.TR});
  r.expect("Расстояние до контрольных точек A(R1,R2),B(R3,R4):");
  r.expect("R1={M R1}{Z}R2={M R2}{Z}R3={M R3}{Z}R4={M R4}", {&v.R1, &v.R2, &v.R3, &v.R4});
  r.expect("Частные углы веера прожекторов источника S1(CS1,CS2)");
  r.expect("S2(CS3,CS4)");
  r.expect("CS1={M CS1}{Z}CS2={M CS2}", {&v.CS1, &v.CS2});
  r.expect("CS3={M CS3}{Z}CS4={M CS4}", {&v.CS3, &v.CS4});
  r.expect("Суммарная приведенная освещенность ERA,ERB в конт-");
  r.expect("           рольных точках A,B");
  r.expect("ERA={M ERA}{Z}ERB={M ERB}", {&v.ERA, &v.ERB});
  r.expect("Угол расскрытия веера прожекторов в направлении   ");
  r.expect("     контрольных точек A и B");
  r.expect("URA={M URA}{Z}URB={M URB}", {&v.URA, &v.URB});
  r.expect("Мощность ртутной лампы DRW(I)={M DRW}", {&v.lamp_DRW});
  r.expect("Световой поток ртутной лампы DRL(I)={M DRL}", {&v.lamp_DRL});
  r.expect("Число прожекторов на отдельных мачтах:");
  // One printed number serves for both N2 and N3 and is stored once, in N2.
  r.expect("N1={M N1}{Z}N2=N3={M N2}", {&v.N1, &v.N2});
  r.expect("Общее число прожекторов на всех трех мачтах NS={M NS}", {&v.NS});
  r.expect("Установленная удельная мощность освешения в Вт/м2 WE={M WE}", {&v.WE});
  r.expect("ВИКОР,Кафедра охраны труда");
  r.expect("Алгоритм,программа: доцент Тулимов");
}

// "Surname  GivenName  (Country)" of a heading's name line.
void take_student(std::string_view text, Heading& h) {
  const std::string open = cp("  (");
  // Searches from the right, so that a name which itself holds two blanks and a bracket is not cut
  // early. If the closing part is missing, the whole text becomes the student and the country is
  // not set.
  const std::size_t at = text.rfind(open);
  if (at == std::string_view::npos || text.empty() || text.back() != ')') {
    h.student = textio::cp866_to_utf8(text);
    return;
  }
  h.student = textio::cp866_to_utf8(text.substr(0, at));
  // The length leaves out the opening mark and the final bracket: in "A  B  (C)" at is 4 and the
  // size 9, which gives one character from index 7.
  h.country =
      textio::cp866_to_utf8(text.substr(at + open.size(), text.size() - at - open.size() - 1));
}

// A date line: the prefix ending in "Дата ", the day's digits, the month as
// typed and the year.
void take_date(LineReader& r, std::string_view prefix_utf8, std::string_view year_utf8,
               std::string_view what_utf8, Heading& h) {
  const std::string_view line = trim_right(r.take(what_utf8));
  const std::string prefix = cp(prefix_utf8);
  const std::string year = cp(year_utf8);
  // The length test comes first so that the prefix and the year cannot share characters, and so
  // that both substr calls stay inside the line.
  if (line.size() < prefix.size() + year.size() || line.substr(0, prefix.size()) != prefix ||
      line.substr(line.size() - year.size()) != year) {
    r.fail(what_utf8);
  }
  // Still includes the year, so it is not empty and day[0] can be read. If the day was left out,
  // the year's leading blank comes first, no digits are found and the line is refused.
  const std::string_view day = line.substr(prefix.size());
  const std::size_t sign = day[0] == '-' ? 1 : 0;
  if (digits_at(day, sign) == 0) r.fail(what_utf8);
  // Stores the day, month and year together as printed; only the day's leading digits and the
  // fixed year are checked, the month not at all.
  h.date = textio::cp866_to_utf8(trim(day));
}

// Reads one fixed form with two points of variation: the line that says whether the requirement is
// met, and the advice that follows only when it is not.
void read_slabfire(LineReader& r, SlabfireListing& v, Heading& h) {
  r.expect(layout::kSlabfireTitle);
  r.expect("");
  r.expect("");
  r.expect("  ВИКОР");
  r.expect("               Гидротехнический факультет");
  r.expect("");
  r.expect("                  Раздел ОХРАНА ТРУДА");
  r.expect("");
  r.expect("             ОЦЕНКА  ПРЕДЕЛА  ОГНЕСТОЙКОСТИ");
  r.expect("      плоских ж.б. плит перекрытия сплошного сечения");
  r.expect("         с однородной ненапрягаемой арматурой ");
  r.expect("           в условиях стандартного пожара");
  r.expect("");
  {
    constexpr std::string_view kWhat =
        "\"Дипломник:  <фамилия>  <имя>  (<страна>)  Гр.V-<группа>\"";
    const std::string_view line = trim_right(r.take(kWhat));
    const std::string prefix = cp("   Дипломник:  ");
    const std::string mark = cp(")  Гр.V-");
    // The mark begins with the country's closing bracket, so at points to that bracket, and the
    // slice for take_student runs up to at + 1 to include it. The last test above the failure
    // keeps that slice's unsigned length from wrapping.
    const std::size_t at = line.rfind(mark);
    if (line.substr(0, prefix.size()) != prefix || at == std::string_view::npos ||
        at + 1 < prefix.size()) {
      r.fail(kWhat);
    }
    const std::string_view group = line.substr(at + mark.size());
    const std::size_t sign = !group.empty() && group[0] == '-' ? 1 : 0;
    // The group must be a whole number with an optional minus. The first comparison refuses both
    // an empty group and a lone "-".
    if (group.size() == sign || digits_at(group, sign) != group.size() - sign) r.fail(kWhat);
    take_student(line.substr(prefix.size(), at + 1 - prefix.size()), h);
    h.group = textio::cp866_to_utf8(cp("V-") + std::string(group));
  }
  r.expect("");
  r.expect("               Консультант: доцент Тулимов");
  r.expect("");
  take_date(r, "                    Дата ", " 1993 г.", "\"Дата <число> <месяц> 1993 г.\"", h);
  r.expect("");
  r.expect("     ________________Входные данные:__________________");
  r.expect("");
  r.expect("  Cтепень огнестойкости обьекта по нормам СНиП");  // a Latin C, as printed
  r.expect("            NormFire={I5 NormFire}", {&v.NormFire});
  r.expect("");
  r.expect("  Требуемый по СНиП 2.01.02-85 предел огнестойкости:");
  r.expect("            NormLimit={P6.4 NormLimit}", {&v.NormLimit});
  r.expect("");
  r.expect("");
  r.expect("          Влажность бетона эксплуатационная:");
  r.expect("                  w={X2 w}", {&v.w});
  r.expect("          Плотность бетона при эксплуатационной влажности:");
  r.expect("                  ro_w={P5.2 ro_w}", {&v.ro_w});
  r.expect("");
  r.expect("     Коэффициенты снижения прочности бетона при прогреве:");
  r.expect("          k_bet={P4.2 k_bet}  k1_bet={P4.2 k1_bet}", {&v.k_bet, &v.k1_bet});
  r.expect("");
  r.expect("");
  r.expect("  Расчетное сопротивление арматуры при 20 град С:");
  r.expect("            R_st={P6.2 R_st}", {&v.R_st});
  r.expect("        Модуль уругости АрмСтали при 20 град С:");
  r.expect("            E_st={P6.2 E_st}", {&v.E_st});
  r.expect("  Критическая температура заданной арматурной стали:");
  r.expect("            T_cr={P6.2 T_cr}", {&v.T_cr});
  r.expect("");
  r.expect("");
  r.expect("  Толщина сечения плиты перекрытия/покрытия:");
  r.expect("            h={P5.3 h}", {&v.h});
  r.expect("");
  r.expect(" _____________Результаты счета:________________");
  r.expect("");
  r.expect("  Коэффициент теплопроводности при 450 град С:");
  r.expect("          lambda_m={P6.4 lambda_m}", {&v.lambda_m});
  r.expect("  Уд. коэффициент теплоемкости бетона при 450 град С:");
  r.expect("  term_c={P6.4 term_c}", {&v.term_c});
  r.expect("");
  r.expect("  Коэффициент температуропроводности приведенный:");
  r.expect("  a_red={P7.5 a_red}", {&v.a_red});
  r.expect("");
  r.expect("");
  r.expect("        Расчетный предел огнестойкости ж.б. плиты, час:");
  r.expect("          TauLimit ={P6.4 TauLimit}", {&v.TauLimit});
  r.expect("        Требования СНиП 2.01.02-85 на огнестойксть");
  constexpr std::string_view kMet = "            ж.б. плит перекрытия выполняются !";
  constexpr std::string_view kNotMet = "            ж.б. плит перекрытия не выполняются !";
  // Looks ahead without taking the line, since the wording decides which layout follows. Any other
  // line, or the end of the listing, falls to the negative wording, and expect() then reports that
  // one as missing.
  v.met = r.more() && trim_right(r.peek()) == cp(kMet);
  r.expect(v.met ? kMet : kNotMet);
  // The limit is printed a second time here and goes to a field of its own; the two values are not
  // compared.
  r.expect("            TauLimit={P6.4 TauLimit}", {&v.TauLimit_sect});
  r.expect("            DeltaFire:={P6.4 DeltaFire}", {&v.DeltaFire});
  if (!v.met) {
    r.expect("        Необходимо принятие эффективного технического");
    r.expect("          решения по усилению огнестойксти ж.б. плиты");
    r.expect("            перекрытия, что должно найти отражение ");
    r.expect("          в тексте Раздела \"Охрана труда\" Пояснительной");
    r.expect("                  записки дипломного проекта.");
  }
  r.expect("@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@");
  r.expect("  ВИКОР");
  r.expect("                 кафедра Охраны труда");
  r.expect("      Алгоpитм, поpогpамма: доц. Тулимов");  // Latin p's, as printed
  r.expect("            Москва - 24 января/16 июня 1994");
}

// The two leading blank lines belong to the layout, which is why read_listing looks for this title
// on the third line.
void read_crawlgnd(LineReader& r, CrawlgndListing& v, Heading& h) {
  r.expect("");
  r.expect("");
  r.expect(layout::kCrawlgndTitle);
  r.expect("");
  r.expect("        Оценка несущей способности грунтового основания");
  r.expect("          под нагруженной гусеницей при работе крана");
  r.expect("");
  {
    constexpr std::string_view kWhat = "\"ФИО  <фамилия>  <имя>  (<страна>)    Группа <группа>\"";
    const std::string_view line = r.take(kWhat);
    const std::string prefix = cp("       ФИО  ");
    const std::string mark = cp(")    Группа ");
    if (line.substr(0, prefix.size()) != prefix) r.fail(kWhat);
    // Takes the first mark after the prefix, unlike the SLABFIRE heading, which takes the last:
    // here the group is free text and could hold the mark itself.
    const std::size_t at = line.find(mark, prefix.size());
    if (at == std::string_view::npos) r.fail(kWhat);
    take_student(line.substr(prefix.size(), at + 1 - prefix.size()), h);
    // The group is a whole typed line.
    h.group = textio::cp866_to_utf8(trim(line.substr(at + mark.size())));
  }
  r.expect("");
  r.expect("               Консультант: доцент Тулимов");
  r.expect("");
  take_date(r, "                    Дата ", "   1992 г.", "\"Дата <число>   <месяц>   1992 г.\"",
            h);
  r.expect("");
  {
    constexpr std::string_view kWhat = "\"Принимаем гусеничный кран <тип крана>\"";
    // The line is used untrimmed because the prefix ends in a blank: if no crane type was typed,
    // that blank may be the last character and is still needed for the match.
    const std::string_view line = r.take(kWhat);
    const std::string prefix = cp("                  Принимаем гусеничный кран ");
    if (line.substr(0, prefix.size()) != prefix) r.fail(kWhat);
    v.s4 = textio::cp866_to_utf8(trim_right(line.substr(prefix.size())));
  }
  r.expect("                  с весовыми характеристиками :");
  r.expect("");
  r.expect("               Вес крана с противовесом qk={E5 qk}", {&v.qk});
  r.expect("               Вес полеезного груза gm={F5.2 gm}", {&v.gm});
  r.expect("               Вес грузовахвате gu={F5.2 gu}", {&v.gu});
  r.expect("");
  r.expect("            Сила полного давления крана на основание:");
  r.expect("");
  r.expect("                  sigma_g={E5 sigma_g}", {&v.sigma_g});
  r.expect("");
  r.expect("          Вдоль гусеницы: el={F5.2 el}", {&v.el});
  r.expect("          Поперек гусеницы: eb={F5.2 eb}", {&v.eb});
  r.expect("");
  r.expect("     Длина опорной части гусеницы:lg={F5.2 lg}", {&v.lg});
  r.expect("     Ширина опорной части гусеницы:bg={F5.2 bg}", {&v.bg});
  r.expect("");
  r.expect("     Приведенная длина: l1={F5.2 l1}", {&v.l1});
  r.expect("     Приведенная ширина: b1={F5.2 b1}", {&v.b1});
  r.expect("");
  r.expect("     Параметр  eta={F5.2 eta}", {&v.eta});
  r.expect("");
  r.expect("     Коэффициент формы опорной поверхности:");
  r.expect("            eg={F5.2 eg} ec={F5.2 ec}", {&v.eg, &v.ec});
  r.expect("");
  r.expect("        Удельный вес грунта g1={F7.2 g1}", {&v.g1});
  r.expect("        Удельное сцепление грунта c1={F11.2 c1}", {&v.c1});
  r.expect("        Угол внутреннего трения f1={E3 f1}", {&v.f1});
  r.expect("");
  r.expect("   Коэффициент   ng={F5.2 ng}", {&v.ng});
  r.expect("   Коэффициент   nc={F5.2 nc}", {&v.nc});
  r.expect("");
  r.expect("        Сила предельного сопротивления основания,");
  r.expect("             слагаемого из связного грунта:");
  r.expect("               nu={F7.2 nu}", {&v.nu});
  r.expect("");
  r.expect("          Проверка усовия прочности основания");
  r.expect("       под действием сил давления работающего крана");
  r.expect("");
  // The verdict is read from the listing's wording, not worked out from the numbers. At the end of
  // the listing this gives true, and the expect() below then throws.
  v.holds = !(r.more() && r.peek().starts_with(cp("   sigma_g=")));
  if (v.holds) {
    // The two wordings print the same pair in different forms, E17 here and F7.2 in the other
    // branch. They go to the verdict fields so that the values read earlier are not overwritten.
    r.expect("   Сила дав-я={E17 sigma_g}< Силы сопрот-я={E17 nu}",
             {&v.verdict_sigma_g, &v.verdict_nu});
    r.expect("");
    r.expect("   Грунтовое основание выдержит опорное давление");
    r.expect("          самоходного монтажного крана !");
    r.expect("");
    r.expect("   Работа крана на данном грунтовом основании возможна -");
    r.expect("            выпора грунта не ожидается !!!");
    r.expect("");
    r.expect("                   *");
  } else {
    r.expect("   sigma_g={F7.2 sigma_g} > nu={F7.2 nu}", {&v.verdict_sigma_g, &v.verdict_nu});
    r.expect("");
    r.expect("   Основание не выдержит давления нагруж-й опоры крана !");
    r.expect("        Возможно аварийное опрокидывание крана");
    r.expect("      при внезапном выпоре грунта под его опорой !!!");
    r.expect("   Приведите обоснованное техническое решение по усилению");
    r.expect("          грунтового основания в месте работы крана.");
    r.expect("");
  }
  r.expect("   ВИКОР.");
  r.expect("            кафедра Охраны труда. Москва - 1992");
}

// An index past the end gives false, so short and empty listings can be tested without a size
// check.
bool line_is(const std::vector<std::string>& lines, std::size_t index, std::string_view utf8) {
  return index < lines.size() && trim_right(lines[index]) == trim_right(cp(utf8));
}

}  // namespace

// The entry point: picks one layout, reads it to its end and returns the lines together with the
// values. Each ReadError leaves through here uncaught.
Listing read_listing(std::string_view bytes) {
  Listing listing;
  listing.lines = listing_lines(bytes);
  const auto& lines = listing.lines;
  // The reader refers to the vector inside listing, so listing.lines must not change until reading
  // is done.
  LineReader r(lines);
  if (line_is(lines, 0, layout::kSole1Title)) {
    listing.program = Program::kSole1;
    // emplace builds the report inside listing and returns a reference to it, so the reader fills
    // the result directly without a copy.
    read_sole1(r, listing.values.emplace<Sole1Report>());
  } else if (line_is(lines, 0, layout::kMastlTitle)) {
    listing.program = Program::kMastl;
    read_mastl(r, listing.values.emplace<MastlListing>(), listing.heading);
  } else if (line_is(lines, 0, layout::kSlabfireTitle)) {
    listing.program = Program::kSlabfire;
    read_slabfire(r, listing.values.emplace<SlabfireListing>(), listing.heading);
  } else if (line_is(lines, 0, "") && line_is(lines, 2, layout::kCrawlgndTitle)) {
    listing.program = Program::kCrawlgnd;
    read_crawlgnd(r, listing.values.emplace<CrawlgndListing>(), listing.heading);
  } else {
    // For empty input the flag makes the message say that the listing has ended; otherwise it says
    // only which beginnings are known. The line number is 1 in both cases.
    throw ReadError(1, cp("начало листинга SOLE1, MASTL, SLABFIRE или CRAWLGND"), lines.empty());
  }
  // Must come after the layout has been read in full: it refuses further text, such as a second
  // listing appended to the first.
  r.end();
  return listing;
}

}  // namespace site_report
