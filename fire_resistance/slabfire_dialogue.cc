#include "slabfire_dialogue.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "cp866.h"
#include "entry_reader.h"
#include "listing.h"
#include "number_forms.h"
#include "number_token.h"
#include "run_error.h"
#include "slabfire_editor.h"
#include "slabfire_forms.h"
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

std::string fixed(const ExtendedReal& x, int width, int decimals) {
  return textio::fixed_form(x, width, decimals, kForms);
}

std::string exponent(const ExtendedReal& x, int width) {
  return textio::exponent_form(x, width, kForms);
}

class SlabRun {
 public:
  explicit SlabRun(textio::Console& console)
      : console_(console),
        editor_(console),
        typed_(editor_),
        reader_(typed_),
        listing_(console.platform(), textio::file_error_number) {}

  void execute();
  // The step the run stands at.
  std::uint16_t place() const { return listing_.place(); }

 private:
  // Every later stop names this step.
  void at(At step) { listing_.set_place(step); }

  // A screen line of one or more pieces: a program text as the screen's
  // encoding has it, a computed text converted from CP866.
  template <typename... Pieces>
  void show(const Pieces&... pieces) {
    (console_.write(pieces), ...);
    console_.end_line();
  }
  template <std::size_t N>
  void show(const std::array<textio::ProgramText, N>& texts) {
    for (const textio::ProgramText& text : texts) show(text);
  }
  // The results listing.
  // A line of one or more CP866 pieces, handed over in one piece.
  template <typename... Pieces>
  void list(std::string_view piece, const Pieces&... rest) {
    if constexpr (sizeof...(rest) == 0) {
      listing_.write_line(piece);
    } else {
      listing_.add(piece);
      list(rest...);
    }
  }
  template <std::size_t N>
  void list(const std::array<textio::ProgramText, N>& texts) {
    for (std::string_view text : texts) list(text);
  }

  // The entries. At the end of the input a number reads as 0 and a text as
  // empty.
  std::int16_t integer() {
    const std::optional<std::string> token = reader_.next_token();
    if (!token) return 0;
    const std::optional<std::int32_t> value = textio::integer_token(*token);
    if (!value) throw RunError{106, 0};
    return textio::low_16_bits(*value);
  }
  StoredReal real() {
    const std::optional<std::string> token = reader_.next_token();
    if (!token) return StoredReal{};
    return stored_real_token(*token);
  }
  // After the last number of a prompt the rest of its line is dropped.
  void end_prompt() { reader_.discard_line(); }
  std::string text() { return reader_.whole_line(); }
  // A pause: waits for Enter and drops whatever was typed.
  void pause() { reader_.whole_line(); }

  // One group of bars as typed: the count and the diameter on one prompt, the
  // cover on the next.
  struct BarGroup {
    std::int16_t m;
    StoredReal dj;
    StoredReal yj;
  };
  BarGroup ask_bar_group(const textio::ProgramText& ask_bars, const textio::ProgramText& ask_cover);

  void identify();
  void greet();
  void open_listing();
  void ask_fire_rating();
  void ask_concrete();
  void ask_thermal_parameters();
  void ask_steel();
  void ask_reinforcement();
  void ask_thickness();
  void compute_limit();
  void check_verdict();
  void close();

  textio::Console& console_;
  LineEditor editor_;
  textio::LineChars typed_;
  textio::EntryReader reader_;
  textio::Listing listing_;

  std::string Surname, GivenName, Country, Month, FileName;
  std::int16_t Group = 0, Day = 0, NormFire = 0;
  StoredReal NormLimit, w, ro_w, ro_0, k_bet, k1_bet, a, b, c, d, R_st, E_st, T_cr;
  StoredReal y_avg, d_avg, h, a_red, TauLimit;
};

void SlabRun::identify() {
  show(texts::kAskSurname);
  Surname = text();
  show(texts::kAskGivenName);
  GivenName = text();
  show(texts::kAskCountry);
  Country = text();
  show(texts::kAskGroup);
  at(kAtGroup);
  Group = integer();
  end_prompt();
  show(texts::kAskDate);
  at(kAtDay);
  Day = integer();
  Month = reader_.rest_of_line();
  end_prompt();
}

void SlabRun::greet() {
  show("");
  show(texts::kHello, GivenName, "  ", Surname, texts::kHelloEnd);
  show(texts::kIntroduction);
  show(texts::kPressEnter);
  pause();
  show(texts::kScenario);
}

// The results listing and its heading.
void SlabRun::open_listing() {
  show(texts::kAskFileName);
  FileName = std::string(texts::kDrive) + text() + std::string(texts::kExtension);
  if (FileName.size() > 255) FileName.resize(255);
  at(kAtCreate);
  listing_.create(textio::drive_path_in_folder(FileName));
  at(kAtHeading);
  list(texts::kHeadingTop);
  list(texts::kStudent, Surname, "  ", GivenName, "  (", Country, ")", texts::kGroupMark,
       textio::integer_form(Group, 0));
  list("");
  list(texts::kConsultant);
  list("");
  list(texts::kDate, textio::integer_form(Day, 0), " ", Month, texts::kYear);
  list("");
}

// The required fire rating.
void SlabRun::ask_fire_rating() {
  show(texts::kAskNormFire);
  at(kAtNormFire);
  NormFire = integer();
  end_prompt();
  show(texts::kAskNormLimit);
  at(kAtNormLimit);
  NormLimit = real();
  end_prompt();
  at(kAtInputListing);
  list(texts::kInputHeading);
  list("");
  list(texts::kNormFireTitle);
  list(texts::kNormFireLabel, textio::integer_form(NormFire, 5));
  list("");
  list(texts::kNormLimitTitle);
  list(texts::kNormLimitLabel, fixed(NormLimit, 6, 4));
  list("");
}

// Table 1 and the concrete.
void SlabRun::ask_concrete() {
  show(texts::kTable1);
  show(texts::kAskMoisture);
  at(kAtMoisture);
  w = real();
  at(kAtDensity);
  ro_w = real();
  end_prompt();
  at(kAtDryDensity);
  ro_0 = StoredReal::store(checked_divide(100.0_extended, w + 100.0_extended) * ro_w);
  show("");
  show(texts::kAskStrength);
  at(kAtKBet);
  k_bet = real();
  at(kAtK1Bet);
  k1_bet = real();
  end_prompt();
  at(kAtInputListing);
  list("");
  list(texts::kMoistureTitle);
  list(texts::kMoistureLabel, exponent(w, 2));
  list(texts::kDensityTitle);
  list(texts::kDensityLabel, fixed(ro_w, 5, 2));
  list("");
  list(texts::kStrengthTitle);
  list(texts::kKBetLabel, fixed(k_bet, 4, 2), texts::kK1BetLabel, fixed(k1_bet, 4, 2));
  list("");
  list("");
}

// Table 2 and the thermal parameters; the table again in its second form.
void SlabRun::ask_thermal_parameters() {
  show(texts::kTable2);
  show(texts::kAskConductivity);
  at(kAtA);
  a = real();
  at(kAtB);
  b = real();
  end_prompt();
  show(texts::kAskHeat);
  at(kAtC);
  c = real();
  at(kAtD);
  d = real();
  end_prompt();
  std::array<textio::ProgramText, texts::kTable2.size()> table2_second = texts::kTable2;
  for (const texts::TableLine& changed : texts::kTable2Second) {
    table2_second[static_cast<std::size_t>(changed.index)] = changed.text;
  }
  show(table2_second);
}

// Table 3 and the steel.
void SlabRun::ask_steel() {
  show(texts::kTable3);
  show(texts::kAskSteel);
  at(kAtResistance);
  R_st = real();
  at(kAtModulus);
  E_st = real();
  end_prompt();
  at(kAtInputListing);
  list(texts::kResistanceTitle);
  list(texts::kResistanceLabel, fixed(R_st, 6, 2));
  list(texts::kModulusTitle);
  list(texts::kModulusLabel, fixed(E_st, 6, 2));
  show(texts::kAskCritical);
  at(kAtCritical);
  T_cr = real();
  end_prompt();
  at(kAtInputListing);
  list(texts::kCriticalTitle);
  list(texts::kCriticalLabel, fixed(T_cr, 6, 2));
  list("");
}

SlabRun::BarGroup SlabRun::ask_bar_group(const textio::ProgramText& ask_bars,
                                         const textio::ProgramText& ask_cover) {
  show(ask_bars);
  at(kAtBars);
  const std::int16_t m = integer();
  at(kAtDiameter);
  const StoredReal dj = real();
  end_prompt();
  show(ask_cover);
  at(kAtCover);
  const StoredReal yj = real();
  end_prompt();
  return {m, dj, yj};
}

// The reinforcement groups: one group as typed, two or three weighed by their
// bar areas, any other count none at all.
void SlabRun::ask_reinforcement() {
  show(texts::kAskGroups);
  at(kAtGroupCount);
  const std::int16_t n = integer();
  end_prompt();
  if (n == 1) {
    const auto [m, dj, yj] = ask_bar_group(texts::kAskBars, texts::kAskCover);
    const ExtendedReal bars = m;
    at(kAtAverages);
    y_avg = StoredReal::store(checked_divide(bars * yj, bars));
    d_avg = StoredReal::store(checked_divide(bars * dj, bars));
  } else if (n == 2 || n == 3) {
    StoredReal A_total, yA_total, dA_total;
    for (int j = 1; j <= n; ++j) {
      const auto [m, dj, yj] = ask_bar_group(texts::kAskGroupBars, texts::kAskGroupCover);
      const ExtendedReal bars = m;
      at(kAtBarArea);
      const StoredReal A_bar = StoredReal::store(dj * 3.1419_extended * dj / 4.0_extended);
      at(kAtSums);
      yA_total = StoredReal::store(yA_total + bars * yj * A_bar);
      dA_total = StoredReal::store(dA_total + bars * dj * A_bar);
      A_total = StoredReal::store(A_total + bars * A_bar);
      at(kAtAverages);
      y_avg = StoredReal::store(checked_divide(yA_total, A_total));
      d_avg = StoredReal::store(checked_divide(dA_total, A_total));
    }
  }
}

// The slab thickness and the results heading.
void SlabRun::ask_thickness() {
  show(texts::kAskThickness);
  at(kAtThickness);
  h = real();
  end_prompt();
  at(kAtInputListing);
  list("");
  list(texts::kThicknessTitle);
  list(texts::kThicknessLabel, fixed(h, 5, 3));
  list("");
  list(texts::kResultsHeading);
  list("");
}

// Conductivity and specific heat at 450 degrees, the reduced diffusivity and
// the fire-resistance limit.
void SlabRun::compute_limit() {
  at(kAtConductivity);
  const StoredReal lambda_m = StoredReal::store(a + b * 450.0_extended);
  at(kAtHeat);
  const StoredReal term_c = StoredReal::store(c + d * 450.0_extended);
  const std::string lambda_m_text = fixed(lambda_m, 6, 4);
  const std::string term_c_text = fixed(term_c, 6, 4);
  show(texts::kConductivityTitle);
  show(texts::kConductivityLabel, lambda_m_text);
  show(texts::kHeatTitle);
  show(texts::kHeatLabel, term_c_text);
  at(kAtResultListing);
  list(texts::kConductivityTitle);
  list(texts::kConductivityLabel, lambda_m_text);
  list(texts::kHeatTitle);
  list(texts::kHeatLabel, term_c_text);

  at(kAtDiffusivity);
  a_red = StoredReal::store(
      checked_divide(lambda_m * 3.6_extended, (term_c + w * 0.5_extended) * ro_0));
  const std::string a_red_text = fixed(a_red, 7, 5);
  at(kAtResultListing);
  list("");
  list(texts::kDiffusivityTitle);
  list(texts::kDiffusivityLabel, a_red_text);
  show(texts::kDiffusivityTitle);
  show(texts::kDiffusivityLabel, a_red_text);

  at(kAtNumerator);
  const StoredReal x_star =
      StoredReal::store((y_avg + k_bet * checked_sqrt(a_red)) + k1_bet * d_avg);
  at(kAtDenominator);
  const StoredReal r =
      StoredReal::store(1.0_extended - checked_sqrt((T_cr - 20.0_extended) / 1200.0_extended));
  // Left to right: the factor 1 / (a_red * 12) first, then the square of the
  // quotient x_star / r.
  at(kAtLimit);
  const ExtendedReal factor = checked_divide(1.0_extended, a_red * 12.0_extended);
  const ExtendedReal quotient = checked_divide(x_star, r);
  TauLimit = StoredReal::store(factor * (quotient * quotient));
  const std::string limit_text = fixed(TauLimit, 6, 4);
  at(kAtResultListing);
  list("");
  show(texts::kNumeratorTitle);
  show(texts::kNumeratorLabel, fixed(x_star, 10, 5));
  show(texts::kDenominatorTitle);
  show(texts::kDenominatorLabel, fixed(r, 10, 5));
  list("");
  list(texts::kLimitTitle);
  list(texts::kLimitLabel, limit_text);
  show(texts::kLimitTitle);
  show(texts::kLimitLabel, limit_text);
  show(texts::kPressEnter);
  pause();
}

// The margin and the verdict. The verdict's "TauLimit=" shows the corrected
// limit, computed for that line and not stored.
void SlabRun::check_verdict() {
  show(texts::kAskSection);
  at(kAtSection);
  const StoredReal k_sect = real();
  end_prompt();
  at(kAtMargin);
  const StoredReal DeltaFire = StoredReal::store(k_sect * TauLimit - NormLimit);
  const bool met = DeltaFire >= 0;
  at(kAtResultListing);
  list(texts::kVerdictTitle);
  list(met ? texts::kVerdictMet : texts::kVerdictNotMet);
  list(texts::kProductLabel, fixed(k_sect * TauLimit, 6, 4));
  list(texts::kMarginLabel, fixed(DeltaFire, 6, 4));
  if (!met) list(texts::kAdvice);
}

// The closing block, the closing screens and the final wait.
void SlabRun::close() {
  at(kAtClosingListing);
  list(texts::kClosingBlock);
  at(kAtClose);
  listing_.close();
  show(texts::kFinished);
  show(std::string(texts::kFileNameIndent) + FileName);
  show("");
  show(texts::kPressEnterToLeave);
  pause();
}

void SlabRun::execute() {
  identify();
  greet();
  open_listing();
  ask_fire_rating();
  ask_concrete();
  ask_thermal_parameters();
  ask_steel();
  ask_reinforcement();
  ask_thickness();
  compute_limit();
  check_verdict();
  close();
}

}  // namespace

int run_program(textio::Console& console) {
  const textio::KeyMode key_mode(console.platform());
  SlabRun run(console);
  try {
    if (const auto error = textio::run_steps(run)) {
      return textio::report_runtime_error(console, *error);
    }
  } catch (const textio::BreakRequested&) {
    // Written past the console, so a second Ctrl-Break cannot interrupt it.
    console.flush();
    console.platform().write_out("^C\n");
    return 255;
  }
  return 0;
}

}  // namespace slabfire
