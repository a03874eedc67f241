// The computational routines of SOLE1. Each takes and sets quantities of the
// footing case; each formula is evaluated in double precision, operation by
// operation, and rounded to single precision where its result is stored.
#pragma once

#include <cmath>
#include <limits>
#include <optional>

#include "single_precision.h"
#include "sole1_case.h"
#include "sole1_faults.h"

namespace sole1 {

// A result stored as a single-precision real: rounded to nearest, infinite
// beyond the range (spelled out, since a conversion out of range has no
// defined value in C++).
inline float to_single(double x) {
  if (std::isnan(x)) return std::numeric_limits<float>::quiet_NaN();
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  if (std::fabs(x) >= textio::kSingleOverflow) return x > 0 ? kInfinity : -kInfinity;
  return static_cast<float>(x);
}

// The circle constant as the program has it.
inline constexpr float kPi = 3.14f;

// An angle in degrees turned into radians, degrees * 3.14 / 180.
float radians(float degrees);

// Multiplies by 10, drops the fraction toward zero and divides by 10.
float truncate_to_tenths(float x);

struct BearingCoefficients {
  float MG = 0;
  float MQ = 0;
  float MC = 0;
};

// The bearing coefficients of a friction angle in radians; nullopt when they
// are undefined or not finite (an angle of 0, say).
std::optional<BearingCoefficients> bearing_coefficients(float phi);

// What the design resistance formula takes besides the width.
struct ResistanceTerms {
  float GC1, GC2, GC;
  BearingCoefficients coefficients;
  float D1, D, C, G1, G2;
};

// The design soil resistance for a base width b, summed as
// (MQ - 1)*D*G2 + MG*b*G1 + MQ*D1*G2 + MC*C, then times GC1, times GC2, over GC.
float design_resistance(float b, const ResistanceTerms& terms);

// The stress distribution coefficient under the centre of a rectangular loaded
// area for eta = L/B and xi = 2Z/B.
float stress_coefficient(float eta, float xi);

// Sets D2, D, K, Z, G1, G2, SZG0 and D1 from the levels and the layer table
// (NL at most 10).
Fault layer_analysis(FootingCase& c);

// Copies load row JR and the bearing layer's values into the case and sets the
// bearing coefficients MG, MQ, MC of the bearing layer.
Fault take_design_values(FootingCase& c);

// Sets MXF, MYF and the minimal B, L and AREA; without a basement it replaces
// D1 by D2 for the rest of the run.
Fault minimal_base(FootingCase& c);

// Sets R and the seven pressures for the adopted B, L and AREA. `passes` tells
// whether every limit holds; a base without a positive width, length and area
// never passes.
Fault pressure_check(FootingCase& c, bool& passes);

// Sets SIGZ and RZ for the layer below the bearing layer.
Fault weak_layer_check(FootingCase& c);

}  // namespace sole1
