#include "mastl_dialogue.h"

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <string>

#include "keys.h"
#include "listing.h"
#include "mastl_editor.h"
#include "mastl_number.h"
#include "mastl_print_line.h"
#include "mastl_texts.h"
#include "run_error.h"

namespace mastl {
namespace {

using textio::RunError;

// Where a stop happened, shown after "pgm-ctr:". Listing failures name the
// listing line being written (kAtListing + its number, kAtListing for the
// creation); the calculation names its statements.
enum Where : int {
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

// The error codes of the stop.
constexpr int kInvalidOperation = 5;
constexpr int kOverflow = 6;
constexpr int kNoSuchLamp = 9;
constexpr int kDivisionByZero = 11;

// The largest magnitude that still rounds to a finite single.
constexpr double kSingleLimit = 0x1.ffffffp127;

// A single widened to double, exactly, as it is passed: an operation with it
// as an operand is done in double, and so is every one its result goes into.
double wide(double x) { return x; }

// Stores the double result of a statement as a single, the way every
// assignment does; a result beyond the range is an overflow.
float store(double x, int where) {
  if (std::isnan(x)) throw RunError{kInvalidOperation, static_cast<std::uint16_t>(where)};
  if (std::isinf(x) || std::fabs(x) >= kSingleLimit) {
    throw RunError{kOverflow, static_cast<std::uint16_t>(where)};
  }
  return static_cast<float>(x);
}

double divide(double dividend, double divisor, int where) {
  if (divisor == 0) throw RunError{kDivisionByZero, static_cast<std::uint16_t>(where)};
  return dividend / divisor;
}

// INT: the largest whole number not above x.
double INT(double x) { return std::floor(x); }

// Typed numbers are rounded once to single precision; one beyond the range
// is an overflow of the statement that reads it.
float answer(float typed, int where) {
  if (std::isinf(typed)) throw RunError{kOverflow, static_cast<std::uint16_t>(where)};
  return typed;
}

class Run {
 public:
  explicit Run(textio::Console& console)
      : console_(console),
        keys_(console),
        screen_(PrintLine::Device::kScreen, [this](std::string_view s) { console_.write(s); }),
        listing_(PrintLine::Device::kListing, [this](std::string_view s) { file_.write(s); }),
        file_(console.platform(), textio::ErrorNumbering::kMastl) {}

  void dialogue();
  // Ends the screen line a stop interrupts.
  void end_screen_line() { screen_.end_if_open(); }

 private:
  // Screen and listing lines.
  void show(std::string_view text) { screen_.text(text); }
  void show_line(std::string_view text) {
    show(text);
    screen_.end();
  }
  void list(std::string_view text) { listing_.text(text); }
  void list_line(std::string_view text) {
    list(text);
    end_listing_line();
  }

  // A number item after its label.
  struct Labelled {
    std::string_view label;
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
  std::vector<float> ask(std::string_view prompt, int count) {
    screen_.raw(prompt);
    screen_.raw(texts::kQuestionEnd);
    const std::string entry = read_entry(console_, keys_);
    screen_.end();
    return read_numbers(entry, count);
  }

  textio::Console& console_;
  textio::KeyReader keys_;
  PrintLine screen_;
  PrintLine listing_;
  textio::Listing file_;
  int listing_line_ = 0;  // lines complete in the listing
};

void Run::dialogue() {
  if (console_.platform().output_is_terminal()) console_.write(texts::kClearScreen);

  file_.set_place(kAtListing);
  file_.create(texts::kListingName);
  file_.set_place(kAtListing + 1);
  for (std::string_view line : texts::kHeading) list_line(line);

  show_line(texts::kTitle);
  show_line(texts::kInputsTitle);
  const float EN = answer(ask(texts::kAskEN, 1)[0], kAtAnswerEN);
  const std::vector<float> sizes = ask(texts::kAskAB, 2);
  const float A = answer(sizes[0], kAtAnswerAB);
  const float B = answer(sizes[1], kAtAnswerAB);

  list(texts::kNormLabel);
  listing_.zone();
  list_numbers({{texts::kEN, EN}});
  list_numbers({{texts::kWidthA, A}, {texts::kLengthB, B}});

  // The constant list and the lamp table, each value held in single precision.
  const float kStartTilt = 55;
  const float kOpeningFactor = 10;
  const float kHalfSpread = 15;
  const float kOpeningDivisor = 1.5;
  const float kTiltStep = 0.5;
  const float kDegree = static_cast<float>(std::numbers::pi / 180);
  const float kThousand = 1000;
  const float kRadian = 57.295781f;
  const float kPi = static_cast<float>(std::numbers::pi);
  const float DRW[] = {1000, 700, 400, 250, 125};
  const float DRL[] = {50000, 38000, 23000, 13000, 5400};
  constexpr int kLamps = 5;

  // The lamp table, the powers and then the fluxes: each value on the screen
  // and, after its lamp number, in the listing.
  struct LampColumn {
    std::string_view shown;
    std::string_view listed;
    const float* values;
  };
  for (const LampColumn& column : {LampColumn{texts::kDrw, texts::kPowerOfLamp, DRW},
                                   LampColumn{texts::kDrl, texts::kFluxOfLamp, DRL}}) {
    for (int i = 0; i < kLamps; ++i) {
      show_numbers({{column.shown, column.values[i]}});
      list_numbers({{texts::kLampI, static_cast<float>(i + 1)}, {column.listed, column.values[i]}});
    }
  }

  // The height hint.
  const float minH = store(wide(B) / 10, kAtHeightHint);
  const float maxH = store(wide(B) / 6, kAtHeightHint);
  show_numbers({{texts::kMinH, minH}, {texts::kMaxH, maxH}});

  const float H = answer(ask(texts::kAskH, 1)[0], kAtAnswerH);
  list_numbers({{texts::kHeightH, H}});

  // The tilt search: the working tilt falls by half a degree from 54.5 until
  // the lit strip is as wide as the site. Below 15.5 the far beam edge passes
  // the horizon, so the search gives up there.
  float TRW = kStartTilt;
  float D[2];
  for (;;) {
    TRW = store(wide(TRW) - kTiltStep, kAtTiltEdge);
    if (TRW < 15.5f) {
      show_line(texts::kNoTilt);
      throw RunError{kInvalidOperation, kAtTiltEnd};
    }
    float TE = store(wide(TRW) - wide(kHalfSpread) * 3, kAtTiltEdge);
    for (int k = 0; k < 2; ++k) {
      TE = store(wide(kHalfSpread) * 2 + TE, kAtTiltEdge);
      const float AE = store(wide(kDegree) * (90 - wide(TE)), kAtTiltEdgeAngle);
      D[k] = store(divide(std::sin(wide(AE)), std::cos(wide(AE)), kAtTiltDistance) * H,
                   kAtTiltDistance);
    }
    const float W = store(wide(D[0]) - D[1], kAtTiltWidth);
    if (wide(W) - A >= 0) break;
  }
  const float R = store(INT(0.5 + D[1]), kAtDistanceR);
  const float TR = store(INT(0.5 + TRW), kAtTiltTR);
  list_numbers({{texts::kDistanceR, R}});
  list_numbers({{texts::kTiltTR, TR}});
  list_line(texts::kControlDistances);

  // Control point distances.
  const double r = R, a = A, b = B;
  const float R1 = store(INT(std::sqrt(r * r + b * b * 0.25) + 0.5), kAtR1);
  const float R2 = store(INT(std::sqrt((r + a) * (r + a) + b * b / 100) + 0.5), kAtR2);
  const float R3 = store(INT(std::sqrt(r * r + b * b * 2 / 5) + 0.5), kAtR3);
  const float R4 = store(a + r, kAtR4);
  list_numbers({{texts::kR1, R1}, {texts::kR2, R2}, {texts::kR3, R3}, {texts::kR4, R4}});

  // Fan angles.
  const float FA = store(std::atan(divide(b * 4, (r * 2 + a) * 10, kAtFA)), kAtFA);
  const float F2 = store(std::atan(divide(r + a, b / 10, kAtF2)), kAtF2);
  const float F3 = store(std::atan(divide(r * 5, b * 2, kAtF3)), kAtF3);
  const float F1 = store(std::atan(divide(r * 2, b, kAtF1)), kAtF1);
  const double pi = kPi, fa = FA;
  const float CS1 = store(wide(kRadian) * (pi / 2 - (wide(F1) + fa)), kAtCS1);
  const float CS2 = store(wide(kRadian) * (fa * 2), kAtCS2);
  const float CS3 = store(wide(kRadian) * (pi / 2 + (fa - wide(F2))), kAtCS3);
  const float CS4 = store(wide(kRadian) * (pi / 2 - (wide(F3) + fa)), kAtCS4);
  list_line(texts::kFanAnglesS1);
  list_line(texts::kFanAnglesS2);
  list_numbers({{texts::kCS1, CS1}, {texts::kCS2, CS2}});
  list_numbers({{texts::kCS3, CS3}, {texts::kCS4, CS4}});

  // Reduced illuminances: steep floodlights (TR above 15) and flat ones have
  // their own attenuation.
  const float Rk[] = {R1, R2, R3, R4};
  float E[4];
  for (int k = 0; k < 4; ++k) {
    const double h = H;
    E[k] = TR > 15
               ? store(std::exp(divide(-0.6 * Rk[k], h, kAtReduced + k)) * 900, kAtReduced + k)
               : store(std::exp(divide(-0.55 * Rk[k], h, kAtReduced + k)) * 805, kAtReduced + k);
  }
  const float ERA = store(wide(E[1]) + E[0], kAtERA);
  const float ERB = store(wide(E[2]) * 2 + E[3], kAtERB);
  list_line(texts::kReducedTitle1);
  list_line(texts::kReducedTitle2);
  list_numbers({{texts::kERA, ERA}, {texts::kERB, ERB}});

  // Lamp searches: the first lamp whose opening angle is below 20 degrees.
  // The table ends at lamp 5.
  const auto opening = [&](float ER, int where) {
    for (int i = 0; i < kLamps; ++i) {
      const double h = H;
      const float UR = store(INT(divide(wide(DRL[i]) * ER * kOpeningFactor,
                                        wide(EN) * kThousand * kOpeningDivisor * (h * h), where) +
                                 0.5),
                             where);
      if (UR < 20) return std::pair<float, int>(UR, i);
    }
    show_line(texts::kNoLamp);
    throw RunError{kNoSuchLamp, static_cast<std::uint16_t>(where)};
  };
  const float URA = opening(ERA, kAtURA).first;
  const auto [URB, I] = opening(ERB, kAtURB);
  list_line(texts::kOpeningTitle1);
  list_line(texts::kOpeningTitle2);
  list_numbers({{texts::kURA, URA}, {texts::kURB, URB}});
  list_numbers({{texts::kKeptPower, DRW[I]}});
  list_numbers({{texts::kKeptFlux, DRL[I]}});

  // Floodlight counts.
  const double ura = URA, urb = URB;
  const float N1 = store(INT(divide(CS1, ura, kAtN1) * 2 + divide(CS2, urb, kAtN1) + 1), kAtN1);
  const float N2 = store(INT(divide(CS4, urb, kAtN2) + divide(CS3, ura, kAtN2) + 1), kAtN2);
  const float NS = store(wide(N2) * 2 + N1, kAtNS);

  show_numbers({{texts::kTotalOnScreen, NS}});

  list_line(texts::kCountsTitle);
  list_numbers({{texts::kN1, N1}, {texts::kN2, N2}});
  list_numbers({{texts::kTotalNS, NS}});

  // Specific power.
  const float WE = store(divide(wide(NS) * DRW[I], b * a, kAtWE), kAtWE);
  list_numbers({{texts::kSpecificPower, WE}});
  list_line(texts::kDepartment);
  list_line(texts::kAuthor);
  file_.close();

  show_line(texts::kSuccess);
  show_line(texts::kSeeListing);
}

}  // namespace

std::string error_line(const RunError& error) {
  std::string line(texts::kErrorWord);
  line += number_form(static_cast<float>(error.code));
  line += texts::kErrorAt;
  line += number_form(static_cast<float>(error.where));
  return line;
}

int run_program(textio::Console& console) {
  const textio::KeyMode key_mode(console.platform());
  Run run(console);
  try {
    run.dialogue();
  } catch (const RunError& error) {
    run.end_screen_line();
    console.error_line(error_line(error));
  }
  // Every stop of MASTL ends with exit code 0.
  return 0;
}

}  // namespace mastl
