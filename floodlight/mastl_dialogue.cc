#include "mastl_dialogue.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

#include "keys.h"
#include "listing.h"
#include "mastl_editor.h"
#include "mastl_errors.h"
#include "mastl_number.h"
#include "mastl_print_line.h"
#include "mastl_real.h"
#include "mastl_texts.h"
#include "run_error.h"

namespace mastl {
namespace {

using textio::RunError;

// Where a stop happened, shown after "pgm-ctr:". Listing failures name the
// listing line being written (kAtListing + its number, kAtListing for the
// creation); the calculation names its statements.
enum Where : std::uint16_t {
  kAtListing = 1000,
  kAtAnswerEN = 2005,
  kAtAnswerAB = 2006,
  kAtHeightHint = 2009,
  kAtAnswerH = 2010,
  kAtTiltEdge = 2101,
  kAtTiltEdgeAngle = 2102,
  kAtTiltDistance = 2103,
  kAtTiltWidth = 2104,
  kAtTiltEnd = 2105,
  kAtDistanceR = 2106,
  kAtTiltTR = 2107,
  kAtR1 = 2201,
  kAtR2 = 2202,
  kAtR3 = 2203,
  kAtR4 = 2204,
  kAtFA = 2301,
  kAtF2 = 2302,
  kAtF3 = 2303,
  kAtF1 = 2304,
  kAtCS1 = 2305,
  kAtCS2 = 2306,
  kAtCS3 = 2307,
  kAtCS4 = 2308,
  kAtReduced = 2401,
  kAtERA = 2405,
  kAtERB = 2406,
  kAtURA = 2501,
  kAtURB = 2502,
  kAtN1 = 2601,
  kAtN2 = 2602,
  kAtNS = 2603,
  kAtWE = 2701,
};

// The constant list and the lamp table, each value held in single precision.
constexpr float kStartTilt = 55;
constexpr float kOpeningFactor = 10;
constexpr float kHalfSpread = 15;
constexpr float kOpeningDivisor = 1.5;
constexpr float kTiltStep = 0.5;
constexpr float kDegree = static_cast<float>(std::numbers::pi / 180);
constexpr float kThousand = 1000;
constexpr float kRadian = 57.295781f;
constexpr float kPi = static_cast<float>(std::numbers::pi);
constexpr int kLamps = 5;
constexpr float DRW[kLamps] = {1000, 700, 400, 250, 125};
constexpr float DRL[kLamps] = {50000, 38000, 23000, 13000, 5400};

class Run {
 public:
  explicit Run(textio::Console& console)
      : console_(console),
        keys_(console),
        screen_(
            PrintLine::Device::kScreen,
            [this](const textio::ProgramText& text) { console_.write(text); },
            [this] { console_.end_line(); }),
        listing_(
            PrintLine::Device::kListing,
            [this](const textio::ProgramText& text) { file_.add(text.cp866()); },
            [this] { file_.write_line(""); }),
        file_(console.platform(), file_error_number) {}

  void execute();
  // The statement the calculation stands at.
  std::uint16_t place() const { return place_; }
  // Ends the screen line a stop interrupts.
  void end_screen_line() { screen_.end_if_open(); }

 private:
  // Every later stop of the calculation names this statement.
  void at(std::uint16_t statement) { place_ = statement; }

  // Screen and listing lines.
  void show(const textio::ProgramText& text) { screen_.text(text); }
  void show_line(const textio::ProgramText& text) {
    show(text);
    screen_.end();
  }
  void list(const textio::ProgramText& text) { listing_.text(text); }
  void list_line(const textio::ProgramText& text) {
    list(text);
    end_listing_line();
  }

  // A number item after its label.
  struct Labelled {
    textio::ProgramText label;
    float value;
  };
  // Labelled numbers, each after the first in the next zone.
  static void put_numbers(PrintLine& line, std::initializer_list<Labelled> items) {
    bool first = true;
    for (const Labelled& item : items) {
      if (!first) line.zone();
      first = false;
      line.text(item.label);
      line.number(item.value);
    }
  }
  // Labelled numbers ending the screen line, the listing line.
  void show_numbers(std::initializer_list<Labelled> items) {
    put_numbers(screen_, items);
    screen_.end();
  }
  void list_numbers(std::initializer_list<Labelled> items) {
    put_numbers(listing_, items);
    end_listing_line();
  }

  // A failure of the listing names the line being written.
  void end_listing_line() {
    listing_.end();
    ++listing_line_;
    file_.set_place(static_cast<std::uint16_t>(kAtListing + listing_line_ + 1));
  }

  // A question: the prompt, "? ", the entry, and the line end; gives the
  // numbers read from the entry.
  std::vector<float> ask(const textio::ProgramText& prompt, int count) {
    screen_.raw(prompt);
    screen_.raw(texts::kQuestionEnd);
    const std::string entry = read_entry(console_, keys_);
    screen_.end();
    return read_numbers(entry, count);
  }

  void open_listing();
  void ask_site();
  void list_lamps();
  void ask_height();
  void find_tilt();
  void control_distances();
  void fan_angles();
  void reduced_illuminances();
  std::pair<float, int> opening(float ER);
  void choose_lamps();
  void count_floodlights();
  void close();

  textio::Console& console_;
  textio::KeyReader keys_;
  PrintLine screen_;
  PrintLine listing_;
  textio::Listing file_;
  int listing_line_ = 0;  // lines complete in the listing
  std::uint16_t place_ = 0;

  float EN = 0, A = 0, B = 0, H = 0;
  float R = 0, TR = 0, R1 = 0, R2 = 0, R3 = 0, R4 = 0;
  float CS1 = 0, CS2 = 0, CS3 = 0, CS4 = 0;
  float ERA = 0, ERB = 0, URA = 0, URB = 0;
  int I = 0;  // the lamp kept
  float NS = 0;
};

void Run::open_listing() {
  if (console_.platform().output_is_terminal()) console_.write(texts::kClearScreen);
  file_.set_place(kAtListing);
  file_.create(texts::kListingName);
  file_.set_place(kAtListing + 1);
  for (const textio::ProgramText& line : texts::kHeading) list_line(line);
}

void Run::ask_site() {
  show_line(texts::kTitle);
  show_line(texts::kInputsTitle);
  at(kAtAnswerEN);
  EN = answer(ask(texts::kAskEN, 1)[0]);
  const std::vector<float> sizes = ask(texts::kAskAB, 2);
  at(kAtAnswerAB);
  A = answer(sizes[0]);
  B = answer(sizes[1]);
  list(texts::kNormLabel);
  listing_.zone();
  list_numbers({{texts::kEN, EN}});
  list_numbers({{texts::kWidthA, A}, {texts::kLengthB, B}});
}

// The lamp table, the powers and then the fluxes: each value on the screen
// and, after its lamp number, in the listing.
void Run::list_lamps() {
  struct LampColumn {
    textio::ProgramText shown;
    textio::ProgramText listed;
    const float* values;
  };
  for (const LampColumn& column : {LampColumn{texts::kDrw, texts::kPowerOfLamp, DRW},
                                   LampColumn{texts::kDrl, texts::kFluxOfLamp, DRL}}) {
    for (int i = 0; i < kLamps; ++i) {
      show_numbers({{column.shown, column.values[i]}});
      list_numbers({{texts::kLampI, static_cast<float>(i + 1)}, {column.listed, column.values[i]}});
    }
  }
}

// The height hint and the mounting height.
void Run::ask_height() {
  at(kAtHeightHint);
  const float minH = store(wide(B) / 10);
  const float maxH = store(wide(B) / 6);
  show_numbers({{texts::kMinH, minH}, {texts::kMaxH, maxH}});
  at(kAtAnswerH);
  H = answer(ask(texts::kAskH, 1)[0]);
  list_numbers({{texts::kHeightH, H}});
}

// The tilt search: the working tilt falls by half a degree from 54.5 until
// the lit strip is as wide as the site. Below 15.5 the far beam edge passes
// the horizon, so the search gives up there.
void Run::find_tilt() {
  float TRW = kStartTilt;
  float D[2];
  for (;;) {
    at(kAtTiltEdge);
    TRW = store(wide(TRW) - kTiltStep);
    if (TRW < 15.5f) {
      show_line(texts::kNoTilt);
      throw RunError{kInvalidOperation, kAtTiltEnd};
    }
    float TE = store(wide(TRW) - wide(kHalfSpread) * 3);
    for (int k = 0; k < 2; ++k) {
      at(kAtTiltEdge);
      TE = store(wide(kHalfSpread) * 2 + TE);
      at(kAtTiltEdgeAngle);
      const float AE = store(wide(kDegree) * (90 - wide(TE)));
      at(kAtTiltDistance);
      D[k] = store(divide(std::sin(wide(AE)), std::cos(wide(AE))) * H);
    }
    at(kAtTiltWidth);
    const float W = store(wide(D[0]) - D[1]);
    if (wide(W) - A >= 0) break;
  }
  at(kAtDistanceR);
  R = store(INT(0.5 + D[1]));
  at(kAtTiltTR);
  TR = store(INT(0.5 + TRW));
  list_numbers({{texts::kDistanceR, R}});
  list_numbers({{texts::kTiltTR, TR}});
  list_line(texts::kControlDistances);
}

void Run::control_distances() {
  const double r = R, a = A, b = B;
  at(kAtR1);
  R1 = store(INT(std::sqrt(r * r + b * b * 0.25) + 0.5));
  at(kAtR2);
  R2 = store(INT(std::sqrt((r + a) * (r + a) + b * b / 100) + 0.5));
  at(kAtR3);
  R3 = store(INT(std::sqrt(r * r + b * b * 2 / 5) + 0.5));
  at(kAtR4);
  R4 = store(a + r);
  list_numbers({{texts::kR1, R1}, {texts::kR2, R2}, {texts::kR3, R3}, {texts::kR4, R4}});
}

void Run::fan_angles() {
  const double r = R, a = A, b = B;
  at(kAtFA);
  const float FA = store(std::atan(divide(b * 4, (r * 2 + a) * 10)));
  at(kAtF2);
  const float F2 = store(std::atan(divide(r + a, b / 10)));
  at(kAtF3);
  const float F3 = store(std::atan(divide(r * 5, b * 2)));
  at(kAtF1);
  const float F1 = store(std::atan(divide(r * 2, b)));
  const double pi = kPi, fa = FA;
  at(kAtCS1);
  CS1 = store(wide(kRadian) * (pi / 2 - (wide(F1) + fa)));
  at(kAtCS2);
  CS2 = store(wide(kRadian) * (fa * 2));
  at(kAtCS3);
  CS3 = store(wide(kRadian) * (pi / 2 + (fa - wide(F2))));
  at(kAtCS4);
  CS4 = store(wide(kRadian) * (pi / 2 - (wide(F3) + fa)));
  list_line(texts::kFanAnglesS1);
  list_line(texts::kFanAnglesS2);
  list_numbers({{texts::kCS1, CS1}, {texts::kCS2, CS2}});
  list_numbers({{texts::kCS3, CS3}, {texts::kCS4, CS4}});
}

// Reduced illuminances: steep floodlights (TR above 15) and flat ones have
// their own attenuation.
void Run::reduced_illuminances() {
  const float Rk[] = {R1, R2, R3, R4};
  float E[4];
  for (int k = 0; k < 4; ++k) {
    const double h = H;
    at(static_cast<std::uint16_t>(kAtReduced + k));
    E[k] = TR > 15 ? store(std::exp(divide(-0.6 * Rk[k], h)) * 900)
                   : store(std::exp(divide(-0.55 * Rk[k], h)) * 805);
  }
  at(kAtERA);
  ERA = store(wide(E[1]) + E[0]);
  at(kAtERB);
  ERB = store(wide(E[2]) * 2 + E[3]);
  list_line(texts::kReducedTitle1);
  list_line(texts::kReducedTitle2);
  list_numbers({{texts::kERA, ERA}, {texts::kERB, ERB}});
}

// A lamp search at the statement set before it: the first lamp whose opening
// angle is below 20 degrees, and that angle. The table ends at lamp 5.
std::pair<float, int> Run::opening(float ER) {
  for (int i = 0; i < kLamps; ++i) {
    const double h = H;
    const float UR = store(INT(divide(wide(DRL[i]) * ER * kOpeningFactor,
                                      wide(EN) * kThousand * kOpeningDivisor * (h * h)) +
                               0.5));
    if (UR < 20) return {UR, i};
  }
  show_line(texts::kNoLamp);
  throw RunError{kNoSuchLamp, 0};
}

void Run::choose_lamps() {
  at(kAtURA);
  URA = opening(ERA).first;
  at(kAtURB);
  std::tie(URB, I) = opening(ERB);
  list_line(texts::kOpeningTitle1);
  list_line(texts::kOpeningTitle2);
  list_numbers({{texts::kURA, URA}, {texts::kURB, URB}});
  list_numbers({{texts::kKeptPower, DRW[I]}});
  list_numbers({{texts::kKeptFlux, DRL[I]}});
}

void Run::count_floodlights() {
  const double ura = URA, urb = URB;
  at(kAtN1);
  const float N1 = store(INT(divide(CS1, ura) * 2 + divide(CS2, urb) + 1));
  at(kAtN2);
  const float N2 = store(INT(divide(CS4, urb) + divide(CS3, ura) + 1));
  at(kAtNS);
  NS = store(wide(N2) * 2 + N1);
  show_numbers({{texts::kTotalOnScreen, NS}});
  list_line(texts::kCountsTitle);
  list_numbers({{texts::kN1, N1}, {texts::kN2, N2}});
  list_numbers({{texts::kTotalNS, NS}});
}

// The specific power, the closing lines and the end.
void Run::close() {
  const double a = A, b = B;
  at(kAtWE);
  const float WE = store(divide(wide(NS) * DRW[I], b * a));
  list_numbers({{texts::kSpecificPower, WE}});
  list_line(texts::kDepartment);
  list_line(texts::kAuthor);
  file_.close();
  show_line(texts::kSuccess);
  show_line(texts::kSeeListing);
}

void Run::execute() {
  open_listing();
  ask_site();
  list_lamps();
  ask_height();
  find_tilt();
  control_distances();
  fan_angles();
  reduced_illuminances();
  choose_lamps();
  count_floodlights();
  close();
}

}  // namespace

int run_program(textio::Console& console) {
  const textio::KeyMode key_mode(console.platform());
  Run run(console);
  if (const auto error = textio::run_steps(run)) {
    run.end_screen_line();
    console.error_line(error_line(*error));
  }
  // Every stop of MASTL ends with exit code 0.
  return 0;
}

}  // namespace mastl
