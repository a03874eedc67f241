#include "slabfire_dialogue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "cp866.h"
#include "listing.h"
#include "number_forms.h"
#include "number_token.h"
#include "run_error.h"
#include "slabfire_editor.h"
#include "slabfire_real.h"
#include "slabfire_texts.h"

namespace slabfire {
namespace {

using textio::RunError;

// The stopping places named in the run-time error line: one for every entry,
// formula and listing operation that can fail.
enum At : std::uint16_t {
  kAtGroup = 0x0101,
  kAtDay,
  kAtCreate,
  kAtHeading,
  kAtNormFire = 0x0201,
  kAtNormLimit,
  kAtMoisture,
  kAtDensity,
  kAtDryDensity,
  kAtKBet,
  kAtK1Bet,
  kAtA,
  kAtB,
  kAtC,
  kAtD,
  kAtResistance,
  kAtModulus,
  kAtCritical,
  kAtGroupCount,
  kAtBars,
  kAtDiameter,
  kAtCover,
  kAtBarArea,
  kAtSums,
  kAtAverages,
  kAtThickness,
  kAtInputListing,
  kAtConductivity = 0x0301,
  kAtHeat,
  kAtDiffusivity,
  kAtNumerator,
  kAtDenominator,
  kAtLimit,
  kAtSection,
  kAtMargin,
  kAtResultListing,
  kAtClosingListing = 0x0401,
  kAtClose,
};

std::string fixed(long double x, int width, int decimals) {
  return textio::fixed_form(x, width, decimals, textio::kSlabForms);
}

std::string exponent(long double x, int width) {
  return textio::exponent_form(x, width, textio::kSlabForms);
}

// The screen: every text is written as the program holds it, in CP866; a
// program text comes as it was made for the screen while building.
class Screen {
 public:
  explicit Screen(textio::Console& console) : console_(console) {}
  void line(std::string_view cp866) { console_.write_line(cp866); }
  void line(const textio::ProgramText& text) { console_.write_line(text); }
  template <typename Text, std::size_t N>
  void lines(const std::array<Text, N>& texts) {
    for (const Text& text : texts) line(text);
  }

 private:
  textio::Console& console_;
};

// The results listing; a failed operation stops the run with its error number
// and the place the listing stands at.
class Listing {
 public:
  explicit Listing(textio::Platform& platform)
      : file_(platform, textio::ErrorNumbering::kRunTime) {}
  void at(At where) { file_.set_place(where); }
  void create(const std::string& cp866_path) {
    at(kAtCreate);
    file_.create(cp866_path);
  }
  void line(std::string_view cp866) { file_.write_line(cp866); }
  template <typename Text, std::size_t N>
  void lines(const std::array<Text, N>& texts) {
    for (const Text& text : texts) line(text);
  }
  void close() {
    at(kAtClose);
    file_.close();
  }

 private:
  textio::Listing file_;
};

// The entries of the dialogue. At the end of the input a number reads as 0 and
// a text as empty.
class Entries {
 public:
  explicit Entries(textio::EntryReader& reader) : reader_(reader) {}

  std::int16_t integer(At where) {
    const std::optional<std::string> token = reader_.next_token();
    if (!token) return 0;
    const std::optional<std::int32_t> value = textio::integer_token(*token);
    if (!value) throw RunError{106, where};
    return textio::low_16_bits(*value);
  }

  StoredReal real(At where) {
    const std::optional<std::string> token = reader_.next_token();
    if (!token) return StoredReal{};
    return stored_real_token(*token, where);
  }

  // After the last number of a prompt the rest of its line is dropped.
  void end_prompt() { reader_.discard_line(); }
  std::string text() { return reader_.whole_line(); }
  std::string rest_of_line() {
    std::string text = reader_.rest_of_line();
    reader_.discard_line();
    return text;
  }
  // A pause: waits for Enter and drops whatever was typed.
  void pause() { reader_.whole_line(); }

 private:
  textio::EntryReader& reader_;
};

std::string student_line(const std::string& surname, const std::string& given_name,
                         const std::string& country, std::int16_t group) {
  return std::string(texts::kStudent) + surname + "  " + given_name + "  (" + country + ")" +
         std::string(texts::kGroupMark) + textio::integer_form(group, 0);
}

std::string date_line(std::int16_t day, const std::string& month) {
  return std::string(texts::kDate) + textio::integer_form(day, 0) + " " + month +
         std::string(texts::kYear);
}

// One group of bars as typed: the count and the diameter on one prompt, the
// cover on the next.
struct BarGroup {
  std::int16_t m;
  StoredReal dj;
  StoredReal yj;
};

BarGroup ask_bar_group(Screen& screen, Entries& entries, std::string_view ask_bars,
                       std::string_view ask_cover) {
  screen.line(ask_bars);
  const std::int16_t m = entries.integer(kAtBars);
  const StoredReal dj = entries.real(kAtDiameter);
  entries.end_prompt();
  screen.line(ask_cover);
  const StoredReal yj = entries.real(kAtCover);
  entries.end_prompt();
  return {m, dj, yj};
}

}  // namespace

void run(textio::Console& console) {
  LineEditor editor(console);
  textio::LineChars typed(editor);
  textio::EntryReader reader(typed);
  Screen screen(console);
  Entries entries(reader);
  Listing listing(console.platform());

  // The identification block.
  screen.line(texts::kAskSurname);
  const std::string Surname = entries.text();
  screen.line(texts::kAskGivenName);
  const std::string GivenName = entries.text();
  screen.line(texts::kAskCountry);
  const std::string Country = entries.text();
  screen.line(texts::kAskGroup);
  const std::int16_t Group = entries.integer(kAtGroup);
  entries.end_prompt();
  screen.line(texts::kAskDate);
  const std::int16_t Day = entries.integer(kAtDay);
  const std::string Month = entries.rest_of_line();

  // Greeting and introduction.
  screen.line("");
  screen.line(std::string(texts::kHello) + GivenName + "  " + Surname +
              std::string(texts::kHelloEnd));
  screen.lines(texts::kIntroduction);
  screen.line(texts::kPressEnter);
  entries.pause();
  screen.lines(texts::kScenario);

  // The results listing and its heading.
  screen.line(texts::kAskFileName);
  std::string FileName =
      std::string(texts::kDrive) + entries.text() + std::string(texts::kExtension);
  if (FileName.size() > 255) FileName.resize(255);
  listing.create(textio::drive_path_in_folder(FileName));
  listing.at(kAtHeading);
  listing.lines(texts::kHeadingTop);
  listing.line(student_line(Surname, GivenName, Country, Group));
  listing.line("");
  listing.line(texts::kConsultant);
  listing.line("");
  listing.line(date_line(Day, Month));
  listing.line("");

  // The required fire rating.
  screen.line(texts::kAskNormFire);
  const std::int16_t NormFire = entries.integer(kAtNormFire);
  entries.end_prompt();
  screen.lines(texts::kAskNormLimit);
  const StoredReal NormLimit = entries.real(kAtNormLimit);
  entries.end_prompt();
  listing.at(kAtInputListing);
  listing.line(texts::kInputHeading);
  listing.line("");
  listing.line(texts::kNormFireTitle);
  listing.line(std::string(texts::kNormFireLabel) + textio::integer_form(NormFire, 5));
  listing.line("");
  listing.line(texts::kNormLimitTitle);
  listing.line(std::string(texts::kNormLimitLabel) + fixed(NormLimit, 6, 4));
  listing.line("");

  // Table 1 and the concrete.
  screen.lines(texts::kTable1);
  screen.lines(texts::kAskMoisture);
  const StoredReal w = entries.real(kAtMoisture);
  const StoredReal ro_w = entries.real(kAtDensity);
  entries.end_prompt();
  const StoredReal ro_0 =
      StoredReal::store(checked_divide(100.0L, w + 100.0L, kAtDryDensity) * ro_w, kAtDryDensity);
  screen.line("");
  screen.line(texts::kAskStrength);
  const StoredReal k_bet = entries.real(kAtKBet);
  const StoredReal k1_bet = entries.real(kAtK1Bet);
  entries.end_prompt();
  listing.line("");
  listing.line(texts::kMoistureTitle);
  listing.line(std::string(texts::kMoistureLabel) + exponent(w, 2));
  listing.line(texts::kDensityTitle);
  listing.line(std::string(texts::kDensityLabel) + fixed(ro_w, 5, 2));
  listing.line("");
  listing.line(texts::kStrengthTitle);
  listing.line(std::string(texts::kKBetLabel) + fixed(k_bet, 4, 2) +
               std::string(texts::kK1BetLabel) + fixed(k1_bet, 4, 2));
  listing.line("");
  listing.line("");

  // Table 2 and the thermal parameters; the table again in its second form.
  screen.lines(texts::kTable2);
  screen.lines(texts::kAskConductivity);
  const StoredReal a = entries.real(kAtA);
  const StoredReal b = entries.real(kAtB);
  entries.end_prompt();
  screen.lines(texts::kAskHeat);
  const StoredReal c = entries.real(kAtC);
  const StoredReal d = entries.real(kAtD);
  entries.end_prompt();
  std::array<textio::ProgramText, texts::kTable2.size()> table2_second = texts::kTable2;
  for (const texts::TableLine& changed : texts::kTable2Second) {
    table2_second[static_cast<std::size_t>(changed.index)] = changed.text;
  }
  screen.lines(table2_second);

  // Table 3 and the steel.
  screen.lines(texts::kTable3);
  screen.lines(texts::kAskSteel);
  const StoredReal R_st = entries.real(kAtResistance);
  const StoredReal E_st = entries.real(kAtModulus);
  entries.end_prompt();
  listing.line(texts::kResistanceTitle);
  listing.line(std::string(texts::kResistanceLabel) + fixed(R_st, 6, 2));
  listing.line(texts::kModulusTitle);
  listing.line(std::string(texts::kModulusLabel) + fixed(E_st, 6, 2));
  screen.lines(texts::kAskCritical);
  const StoredReal T_cr = entries.real(kAtCritical);
  entries.end_prompt();
  listing.line(texts::kCriticalTitle);
  listing.line(std::string(texts::kCriticalLabel) + fixed(T_cr, 6, 2));
  listing.line("");

  // The reinforcement groups: one group as typed, two or three weighed by
  // their bar areas, any other count none at all.
  screen.lines(texts::kAskGroups);
  const std::int16_t n = entries.integer(kAtGroupCount);
  entries.end_prompt();
  StoredReal A_total, yA_total, dA_total, y_avg, d_avg;
  if (n == 1) {
    const auto [m, dj, yj] = ask_bar_group(screen, entries, texts::kAskBars, texts::kAskCover);
    const long double bars = m;
    y_avg = StoredReal::store(checked_divide(bars * yj, bars, kAtAverages), kAtAverages);
    d_avg = StoredReal::store(checked_divide(bars * dj, bars, kAtAverages), kAtAverages);
  } else if (n == 2 || n == 3) {
    for (int j = 1; j <= n; ++j) {
      const auto [m, dj, yj] =
          ask_bar_group(screen, entries, texts::kAskGroupBars, texts::kAskGroupCover);
      const long double bars = m;
      const StoredReal A_bar = StoredReal::store(dj * 3.1419L * dj / 4.0L, kAtBarArea);
      yA_total = StoredReal::store(yA_total + bars * yj * A_bar, kAtSums);
      dA_total = StoredReal::store(dA_total + bars * dj * A_bar, kAtSums);
      A_total = StoredReal::store(A_total + bars * A_bar, kAtSums);
      y_avg = StoredReal::store(checked_divide(yA_total, A_total, kAtAverages), kAtAverages);
      d_avg = StoredReal::store(checked_divide(dA_total, A_total, kAtAverages), kAtAverages);
    }
  }

  // The slab thickness and the results heading.
  screen.line(texts::kAskThickness);
  const StoredReal h = entries.real(kAtThickness);
  entries.end_prompt();
  listing.line("");
  listing.line(texts::kThicknessTitle);
  listing.line(std::string(texts::kThicknessLabel) + fixed(h, 5, 3));
  listing.line("");
  listing.line(texts::kResultsHeading);
  listing.line("");

  // Conductivity and specific heat at 450 degrees.
  const StoredReal lambda_m = StoredReal::store(a + b * 450.0L, kAtConductivity);
  const StoredReal term_c = StoredReal::store(c + d * 450.0L, kAtHeat);
  const std::string lambda_m_line = std::string(texts::kConductivityLabel) + fixed(lambda_m, 6, 4);
  const std::string term_c_line = std::string(texts::kHeatLabel) + fixed(term_c, 6, 4);
  screen.line(texts::kConductivityTitle);
  screen.line(lambda_m_line);
  screen.line(texts::kHeatTitle);
  screen.line(term_c_line);
  listing.at(kAtResultListing);
  listing.line(texts::kConductivityTitle);
  listing.line(lambda_m_line);
  listing.line(texts::kHeatTitle);
  listing.line(term_c_line);

  // The reduced diffusivity.
  const StoredReal a_red = StoredReal::store(
      checked_divide(lambda_m * 3.6L, (term_c + w * 0.5L) * ro_0, kAtDiffusivity), kAtDiffusivity);
  const std::string a_red_line = std::string(texts::kDiffusivityLabel) + fixed(a_red, 7, 5);
  listing.line("");
  listing.line(texts::kDiffusivityTitle);
  listing.line(a_red_line);
  screen.line(texts::kDiffusivityTitle);
  screen.line(a_red_line);

  // The fire-resistance limit.
  const StoredReal x_star = StoredReal::store(
      (y_avg + k_bet * checked_sqrt(a_red, kAtNumerator)) + k1_bet * d_avg, kAtNumerator);
  const StoredReal r = StoredReal::store(
      1.0L - checked_sqrt((T_cr - 20.0L) / 1200.0L, kAtDenominator), kAtDenominator);
  // Left to right: the factor 1 / (a_red * 12) first, then the square of the
  // quotient x_star / r.
  const long double factor = checked_divide(1.0L, a_red * 12.0L, kAtLimit);
  const long double quotient = checked_divide(x_star, r, kAtLimit);
  const StoredReal TauLimit = StoredReal::store(factor * (quotient * quotient), kAtLimit);
  const std::string limit_line = std::string(texts::kLimitLabel) + fixed(TauLimit, 6, 4);
  listing.line("");
  screen.line(texts::kNumeratorTitle);
  screen.line(std::string(texts::kNumeratorLabel) + fixed(x_star, 10, 5));
  screen.line(texts::kDenominatorTitle);
  screen.line(std::string(texts::kDenominatorLabel) + fixed(r, 10, 5));
  listing.line("");
  listing.line(texts::kLimitTitle);
  listing.line(limit_line);
  screen.line(texts::kLimitTitle);
  screen.line(limit_line);
  screen.line(texts::kPressEnter);
  entries.pause();
  screen.lines(texts::kAskSection);
  const StoredReal k_sect = entries.real(kAtSection);
  entries.end_prompt();

  // The margin and the verdict. The verdict's "TauLimit=" shows the corrected
  // limit, computed for that line and not stored.
  const StoredReal DeltaFire = StoredReal::store(k_sect * TauLimit - NormLimit, kAtMargin);
  const bool met = DeltaFire >= 0;
  listing.line(texts::kVerdictTitle);
  listing.line(met ? texts::kVerdictMet : texts::kVerdictNotMet);
  listing.line(std::string(texts::kProductLabel) + fixed(k_sect * TauLimit, 6, 4));
  listing.line(std::string(texts::kMarginLabel) + fixed(DeltaFire, 6, 4));
  if (!met) listing.lines(texts::kAdvice);

  // The closing block, the closing screens and the final wait.
  listing.at(kAtClosingListing);
  listing.lines(texts::kClosingBlock);
  listing.close();
  screen.lines(texts::kFinished);
  screen.line(std::string(texts::kFileNameIndent) + FileName);
  screen.line("");
  screen.line(texts::kPressEnterToLeave);
  entries.pause();
}

}  // namespace slabfire
