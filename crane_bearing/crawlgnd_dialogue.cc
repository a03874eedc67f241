/*
 * Runs the crane dialogue from the user's names to the final Enter, computes the pressing force
 * and the limit force, and writes each group of results to the listing as soon as it is known.
 * run_program builds one CraneRun and hands it to textio::run_steps; a run-time error or a break
 * comes back there and becomes the exit code. execute fixes the order of the steps, and the
 * listing must be created before the first list call. The steps share the console, the entry
 * reader, the listing and the typed names as fields.
 */
#include "crawlgnd_dialogue.h"

#include <cstdint>
#include <string>

#include "crawlgnd_forms.h"
#include "crawlgnd_real.h"
#include "crawlgnd_texts.h"
#include "entry_reader.h"
#include "listing.h"
#include "number_forms.h"
#include "number_token.h"
#include "run_error.h"

namespace crawlgnd {

std::string render(const Line& line) {
  // Room for the number or name most lines go on with.
  constexpr std::size_t kRoomAfter = 24;
  std::string text;
  text.reserve(static_cast<std::size_t>(line.indent) + line.text.size() + kRoomAfter);
  text.append(static_cast<std::size_t>(line.indent), ' ');
  text.append(line.text);
  return text;
}

namespace {

using textio::RunError;

// Stopping places shown in a run-time error line: one per dialogue step.
enum Where : std::uint16_t {
  // The step tells apart stops that share an error number: a zero b1 and a zero l1 both give 200,
  // but one stops at kAtRatio and the other at kAtShape.
  kAtIdentification = 0x0010,
  kAtListing = 0x0030,
  kAtCraneType = 0x0110,
  kAtWeights = 0x0120,
  kAtTotalForce = 0x0130,
  kAtEccentricities = 0x0140,
  kAtTrack = 0x0150,
  kAtReducedSizes = 0x0160,
  kAtRatio = 0x0170,
  kAtShape = 0x0180,
  kAtSoil = 0x0190,
  kAtCoefficients = 0x01A0,
  kAtLimitForce = 0x01B0,
  kAtClosing = 0x01D0,
};

// The width is a least width: 1 in width 5 with 2 decimals comes out as 1.00 after one blank,
// while 250 takes the six characters of 250.00.
std::string fixed(Real x, int width, int decimals) {
  return textio::fixed_form(textio::ExtendedReal(x.value()), width, decimals, kForms);
}

// The width decides the number of digits: 5.5 in width 17 is one blank and 5.5000000000E+00, while
// widths 5 and 3 both come out with one decimal.
std::string exponent(Real x, int width) {
  return textio::exponent_form(textio::ExtendedReal(x.value()), width, kForms);
}

// The indent of a line: up to 40 blanks.
std::string_view blanks(int count) {
  static constexpr std::string_view kBlanks = "                                        ";
  return kBlanks.substr(0, static_cast<std::size_t>(count));
}

class CraneRun {
 public:
  explicit CraneRun(textio::Console& console)
      : console_(console),
        lines_(console),
        reader_(lines_),
        listing_(console.platform(), textio::file_error_number) {}

  void execute();
  // The step the run stands at.
  std::uint16_t place() const { return listing_.place(); }

 private:
  // The blanks, then the text as it was made for the screen while building.
  void show(const Line& line) {
    // Blanks read alike in every encoding.
    const std::string_view indent = blanks(line.indent);
    console_.write(textio::ProgramText(indent, indent));
    console_.write_line(line.text);
  }
  template <std::size_t N>
  void show(const Line (&lines)[N]) {
    for (const Line& line : lines) show(line);
  }

  void list(const std::string& cp866) { listing_.write_line(cp866); }
  // A listing line: the line's text after its indent, then the pieces that
  // follow it (CP866), built in the listing's own line.
  template <typename... Pieces>
  void list(const Line& line, const Pieces&... pieces) {
    listing_.add(blanks(line.indent));
    listing_.add(line.text);
    (listing_.add(pieces), ...);
    listing_.write_line("");
  }
  template <std::size_t N>
  void list(const Line (&lines)[N]) {
    for (const Line& line : lines) list(line);
  }

  // Every later stop names this step.
  void at(Where step) { listing_.set_place(step); }

  // A number entry: a real token, 0 when the input has ended.
  Real read_real() {
    const auto token = reader_.next_token();
    if (!token) return 0.0;
    const auto value = textio::real_token_as_double(*token);
    // A token that is no real number, such as 12,5 with a decimal comma, stops the run before any
    // number of its group is listed.
    if (!value) throw RunError{106, 0};
    return *value;
  }
  // The end of a prompt: the rest of its line is dropped.
  void end_prompt() { reader_.discard_line(); }

  void identify();
  void greet();
  void open_listing();
  void write_heading();
  void check_bearing();
  void close();

  // Fields are built in the order they stand here: lines_ needs the console and reader_ needs
  // lines_, so reader_ must stay below lines_.
  textio::Console& console_;
  textio::ConsoleChars lines_;
  textio::EntryReader reader_;
  textio::Listing listing_;

  std::string Surname, GivenName, Country, Month, Group, FileName;
  std::int16_t Day = 0;
};

void CraneRun::identify() {
  at(kAtIdentification);
  show(kAskNames);
  Surname = reader_.whole_line();
  GivenName = reader_.whole_line();
  show(kAskCountry);
  Country = reader_.whole_line();
  show(kAskDate);
  // The day may stand on a later line, as empty lines before it are passed over. When the input
  // has ended, Day stays 0 and Month stays empty.
  const auto day = reader_.next_token();
  if (day) {
    const auto value = textio::integer_token(*day);
    if (!value) throw RunError{106, 0};
    // The day wraps to a signed 16-bit number: 70000 becomes 70000 - 65536 = 4464, and $FFFF
    // becomes -1.
    Day = textio::low_16_bits(*value);
    Month = reader_.rest_of_line();
  }
  end_prompt();
  show(kAskGroup);
  Group = reader_.whole_line();
}

void CraneRun::greet() {
  console_.end_line();
  console_.write_line(render(kHello) + "   " + GivenName + "  " + Surname + "  " +
                      std::string(kHelloEnd));
  show(kIntroduction);
}

void CraneRun::open_listing() {
  at(kAtListing);
  show(kAskFileName);
  const std::string typed = reader_.whole_line();
  // The cut counts the drive prefix: its 3 characters and 255 typed ones leave room for 252 of the
  // typed ones and none for the extension. FileName keeps the prefix because the closing screen
  // shows it.
  FileName = (std::string(kDrivePrefix) + typed + std::string(kFileExtension)).substr(0, 255);
  listing_.create(textio::drive_path_in_folder(FileName));
}

void CraneRun::write_heading() {
  list(kHeadingTop);
  list(kStudent, "  ", Surname, "  ", GivenName, "  (", Country, ")    ", kGroupLabel, Group);
  list(kHeadingMiddle);
  list(kDate, " ", textio::integer_form(Day, 0), "   ", Month, "   ", kYear);
  list(Line{0, ""_cp866});
}

// Each group of entries marks its step, shows the prompt, reads all its numbers, drops the rest of
// the line and only then lists them. So a bad gu leaves qk and gm unlisted too.
void CraneRun::check_bearing() {
  at(kAtCraneType);
  show(kAskCraneType);
  const std::string s4 = reader_.whole_line();
  list(kCraneAccepted, s4);

  at(kAtWeights);
  show(kAskWeights);
  const Real qk = read_real();
  const Real gm = read_real();
  const Real gu = read_real();
  end_prompt();
  list(kWeightsTitle);
  list(kQk, exponent(qk, 5));
  list(kGm, fixed(gm, 5, 2));
  list(kGu, fixed(gu, 5, 2));
  list(Line{0, ""_cp866});

  at(kAtTotalForce);
  const Real sigma_g = (qk + gm) + gu;
  list(kTotalForceTitle);
  list(kSigmaG, exponent(sigma_g, 5));
  list(Line{0, ""_cp866});

  at(kAtEccentricities);
  show(kAskEccentricities);
  const Real el = read_real();
  const Real eb = read_real();
  end_prompt();
  list(kEl, fixed(el, 5, 2));
  list(kEb, fixed(eb, 5, 2));
  list(Line{0, ""_cp866});

  at(kAtTrack);
  show(kAskTrack);
  const Real lg = read_real();
  const Real bg = read_real();
  end_prompt();
  list(kLg, fixed(lg, 5, 2));
  list(kBg, fixed(bg, 5, 2));
  list(Line{0, ""_cp866});

  at(kAtReducedSizes);
  const Real two(2);
  const Real l1 = lg - two * el;
  const Real b1 = bg - two * eb;
  list(kL1, fixed(l1, 5, 2));
  list(kB1, fixed(b1, 5, 2));
  list(Line{0, ""_cp866});

  at(kAtRatio);
  // A zero b1, as from bg = 1.5 and eb = 0.75, stops here with error 200. A zero l1 passes with
  // eta = 0 and stops at the divisions of the next step.
  const Real eta = l1 / b1;
  list(kEta, fixed(eta, 5, 2));
  list(Line{0, ""_cp866});

  at(kAtShape);
  // For eta = 2, eg = 1 - 0.125 = 0.875, listed as 0.88, and ec = 1 + 0.15 = 1.15.
  const Real eg = Real(1) - Real(0.25) / eta;
  const Real ec = Real(1) + Real(0.3) / eta;
  list(kShapeTitle);
  list(kEg, fixed(eg, 5, 2), kEc, fixed(ec, 5, 2));
  list(Line{0, ""_cp866});

  at(kAtSoil);
  show(kAskSoil);
  const Real g1 = read_real();
  const Real c1 = read_real();
  const Real f1 = read_real();
  end_prompt();
  list(kG1, fixed(g1, 7, 2));
  list(kC1, fixed(c1, 11, 2));
  list(kF1, exponent(f1, 3));
  list(Line{0, ""_cp866});

  at(kAtCoefficients);
  show(kCoefficientTable);
  const Real ng = read_real();
  const Real nc = read_real();
  end_prompt();
  list(kNg, fixed(ng, 5, 2));
  list(kNc, fixed(nc, 5, 2));
  list(Line{0, ""_cp866});

  at(kAtLimitForce);
  // The stated order: the cohesion term first, then the weight term, their
  // sum, and the reduced area times the sum.
  const Real cohesion = (nc * ec) * c1;
  // For b1 = 1, l1 = 2, g1 = 2, c1 = 1 and ng = nc = 1, the cohesion term is 1.15 and the weight
  // term 0.875 * 2 = 1.75, so nu = 2 * 2.9 = 5.8.
  const Real weight = ((ng * eg) * b1) * g1;
  const Real sum = weight + cohesion;
  const Real nu = (b1 * l1) * sum;
  show(kLimitForceTitle);
  console_.write_line(render(kNuScreen) + fixed(nu, 7, 2));
  list(kLimitForceListing);
  list(kNuListing, fixed(nu, 7, 2));
  list(kCheckTitle);

  // Equal forces hold, as only a strictly greater sigma_g fails. The values are compared as
  // computed, not as printed, and the comparison goes to the screen only when the base fails.
  if (sigma_g.value() > nu.value()) {
    console_.write_line(std::string(kScreenPressure) + exponent(sigma_g, 17) +
                        std::string(kScreenResistance) + exponent(nu, 17));
    list(kFailSigma, fixed(sigma_g, 7, 2), kFailNu, fixed(nu, 7, 2));
    list(kFailVerdict);
  } else {
    list(kHoldSigma, exponent(sigma_g, 17), kHoldNu, exponent(nu, 17));
    list(kHoldVerdict);
  }
  at(kAtClosing);
  list(kTail);
}

void CraneRun::close() {
  at(kAtClosing);
  // The listing is closed before the screen reports success. The last entry only waits for Enter,
  // so its text is dropped.
  listing_.close();
  show(kDone);
  console_.write_line(render(kSeeFile) + FileName);
  show(kFarewell);
  show(kPressEnter);
  reader_.whole_line();
}

void CraneRun::execute() {
  identify();
  greet();
  open_listing();
  write_heading();
  check_bearing();
  close();
}

}  // namespace

int run_program(textio::Console& console) {
  CraneRun run(console);
  try {
    if (const auto error = textio::run_steps(run)) {
      return textio::report_runtime_error(console, *error);
    }
  } catch (const textio::BreakRequested&) {
    // A break ends the run without an error line.
    return 255;
  }
  return 0;
}

}  // namespace crawlgnd
