#include "sole1_design.h"

#include <cmath>

namespace sole1 {
namespace {

// The program's fixed numbers are single-precision reals; held here as the
// doubles they widen to, so that every formula is evaluated in double.
constexpr double kCircle = kPi;
constexpr double kHalfCircle = 1.57f;
constexpr double kQuarterCircle = 0.785f;
constexpr double kDegrees = 180.0f;
constexpr double kFloorWeight = 22.0f;    // kN/m3, the basement floor construction
constexpr double kFootingWeight = 20.0f;  // kN/m3, the footing with the soil on its ledges
constexpr double kTolerance = 0.05f;
constexpr double kAbsent = 1e-10f;
constexpr double kEccentricity = 0.033f;
constexpr double kRectangle = 1.2f;
constexpr float kStripLength = 1.0f;
constexpr double kTenths = 10.0f;
constexpr double kModulusDivisor = 6.0f;
constexpr double kEdgeLimit = 1.2f;
constexpr double kCornerLimit = 1.5f;
constexpr double kNoDivisionByZero = 1e-20f;
constexpr int kSearchIterations = 10;

// A single widened to double, exactly, as it is passed: an operation with it
// as an operand is done in double, and so is every one its result goes into.
double wide(double x) { return x; }

// A formula's double result, stored as a single.
float store(double x) { return to_single(x); }

bool finite(float x) { return std::isfinite(x); }

ResistanceTerms bearing_terms(const FootingCase& c) {
  return {c.GC1, c.GC2, c.GC, {c.MG, c.MQ, c.MC}, c.D1, c.D, c.C, c.G1, c.G2};
}

}  // namespace

float radians(float degrees) { return store(wide(degrees) * kCircle / kDegrees); }

float truncate_to_tenths(float x) { return store(std::trunc(wide(x) * kTenths) / kTenths); }

std::optional<BearingCoefficients> bearing_coefficients(float phi) {
  const double p = phi;
  const float DEN = store(std::cos(p) / std::sin(p) + p - kHalfCircle);
  BearingCoefficients k;
  k.MG = store(kQuarterCircle / DEN);
  k.MQ = store(kCircle / DEN + 1.0);
  k.MC = store(kCircle / (std::tan(p) * DEN));
  if (!finite(DEN) || !finite(k.MG) || !finite(k.MQ) || !finite(k.MC)) return std::nullopt;
  return k;
}

float design_resistance(float b, const ResistanceTerms& t) {
  const BearingCoefficients& k = t.coefficients;
  double sum = (wide(k.MQ) - 1.0) * t.D * t.G2;
  sum += wide(k.MG) * b * t.G1;
  sum += wide(k.MQ) * t.D1 * t.G2;
  sum += wide(k.MC) * t.C;
  return store(sum * t.GC1 * t.GC2 / t.GC);
}

float stress_coefficient(float eta, float xi) {
  const double h = eta;
  const double x = xi;
  const float Q = store(x * x + h * h + 1.0);
  const double root = std::sqrt(wide(Q));
  const float AT = store(std::atan(h / (x * root + kNoDivisionByZero)));
  const float X =
      store(h * x * (2.0 * x * x + h * h + 1.0) / (root * (x * x + h * h) * (x * x + 1.0)));
  return store((wide(AT) + X) * 2.0 / kCircle);
}

Fault layer_analysis(FootingCase& c) {
  c.D2 = store(wide(c.ZG) - c.ZF);
  c.D = store(wide(c.ZG) - c.ZB);
  // S sums the thicknesses passed, W the weights of the layers wholly above
  // the base; a base exactly at the bottom of a layer belongs to that layer.
  float S = 0;
  float W = 0;
  int K = 0;
  for (int i = 0; i < c.NL && i < kTableRows; ++i) {
    const Layer& layer = c.layers[static_cast<std::size_t>(i)];
    S = store(wide(S) + layer.H);
    if (c.D2 <= S) {
      K = i + 1;
      break;
    }
    W = store(wide(W) + wide(layer.H) * layer.GAM);
  }
  if (K == 0) return Fault::kLayersEndAboveBase;
  c.K = K;
  const Layer& bearing = c.bearing_layer();
  c.Z = store(wide(S) - c.D2);
  const float V = store(wide(bearing.GAM) * (wide(bearing.H) - c.Z));
  c.SZG0 = store(wide(W) + V);
  c.G2 = store((wide(W) + V) / (wide(S) - c.Z));
  c.G1 = bearing.GAM;
  c.D1 = store(wide(c.HCF) * kFloorWeight / bearing.GAM + c.HS);
  return Fault::kNone;
}

Fault take_design_values(FootingCase& c) {
  const Layer& bearing = c.bearing_layer();
  const std::optional<BearingCoefficients> k = bearing_coefficients(radians(bearing.VV));
  if (!k) return Fault::kBearingAngle;
  c.MG = k->MG;
  c.MQ = k->MQ;
  c.MC = k->MC;
  const LoadRow& load = c.loads[static_cast<std::size_t>(c.JR - 1)];
  c.N = load.N;
  c.MX = load.MX;
  c.MY = load.MY;
  c.QX = load.QX;
  c.QY = load.QY;
  c.VV = bearing.VV;
  c.R0 = bearing.R0;
  c.GC1 = bearing.GC1;
  c.GC2 = bearing.GC2;
  c.GC = bearing.GC;
  c.C = bearing.C;
  return Fault::kNone;
}

Fault minimal_base(FootingCase& c) {
  c.MXF = store(wide(c.QX) * c.D1 + c.MX);
  c.MYF = store(wide(c.QY) * c.D1 + c.MY);
  if (!finite(c.MXF) || !finite(c.MYF)) return Fault::kNotFinite;

  float P = c.R0;
  float A = 0;
  float b = 0;
  bool within = false;
  for (int i = 0; i < kSearchIterations && !within; ++i) {
    const double net = wide(P) - wide(c.G2) * c.D1;
    if (!std::isfinite(net)) return Fault::kNotFinite;
    if (net <= 0) return Fault::kNoNetPressure;
    A = store(c.N / net);
    // A load that is not positive needs no base (a negative N).
    if (!(A > 0)) return Fault::kNoNeededArea;
    // A strip footing's area per metre of length is its width.
    b = c.KF == 2 ? store(std::sqrt(wide(A))) : A;
    if (c.D < kAbsent) c.D1 = c.D2;
    const float P_next = design_resistance(b, bearing_terms(c));
    const double change = wide(P_next) / P - 1.0;
    if (!std::isfinite(change)) return Fault::kNotFinite;
    within = std::fabs(change) <= kTolerance;
    if (!within) P = P_next;
  }
  if (!within) return Fault::kSearchNotWithin;

  bool rectangular = false;
  if (c.MXF >= kAbsent || c.MYF > kAbsent) {
    const float NT = store(c.N + kFootingWeight * A * c.D1);
    const float e = store((c.MXF > c.MYF ? c.MXF : c.MYF) / wide(NT));
    if (!finite(e) || !finite(b)) return Fault::kNotFinite;
    rectangular = e > kEccentricity * b;
  }
  float L_trial;
  if (c.KF != 2) {
    L_trial = kStripLength;
  } else {
    L_trial = rectangular ? store(kRectangle * b) : b;
  }
  c.B = truncate_to_tenths(b);
  c.L = truncate_to_tenths(L_trial);
  c.AREA = store(wide(c.B) * c.L);
  if (!finite(c.B) || !finite(c.L)) return Fault::kNotFinite;
  return Fault::kNone;
}

Fault pressure_check(FootingCase& c, bool& passes) {
  passes = false;
  c.R = design_resistance(c.B, bearing_terms(c));
  const float NT = store(wide(c.D1) * c.AREA * kFootingWeight + c.N);
  c.PSR = store(wide(NT) / c.AREA);
  const float WL = store(wide(c.B) * c.L * c.L / kModulusDivisor);
  const float WB = store(wide(c.B) * c.B * c.L / kModulusDivisor);
  // Each moment works by its magnitude, whatever its sign, and the larger one
  // always on WL: the length lies in its plane. So every maximum is at least
  // the mean pressure and every minimum at most it.
  const float MX = std::fabs(c.MXF);
  const float MY = std::fabs(c.MYF);
  float tx;
  float ty;
  if (MX > MY) {
    tx = store(wide(MX) / WL);
    ty = store(wide(MY) / WB);
  } else {
    tx = store(wide(MX) / WB);
    ty = store(wide(MY) / WL);
  }
  const double psr = c.PSR;
  c.PMAXX = store(psr + tx);
  c.PMAXY = store(psr + ty);
  c.PMINX = store(psr - tx);
  c.PMINY = store(psr - ty);
  c.PMAXC = store(psr + tx + ty);
  c.PMINC = store(wide(c.PMINX) - ty);

  // Typed dimensions that are not positive fail like any other failing base;
  // positive ones whose area rounds to 0 give a pressure that is not finite.
  if (!(c.B > 0 && c.L > 0)) return Fault::kNone;
  for (float value : {c.R, c.PSR, c.PMAXX, c.PMAXY, c.PMINX, c.PMINY, c.PMAXC, c.PMINC}) {
    if (!finite(value)) return Fault::kNotFinite;
  }
  const double R = c.R;
  passes = c.PSR <= c.R && c.PMAXX <= kEdgeLimit * R && c.PMAXY <= kEdgeLimit * R && c.PMINX >= 0 &&
           c.PMINY >= 0 && c.PMAXC <= kCornerLimit * R && c.PMINC >= 0;
  return Fault::kNone;
}

Fault weak_layer_check(FootingCase& c) {
  if (c.K >= c.NL || c.K >= kTableRows) return Fault::kNoWeakLayer;
  const Layer& weak = c.layers[static_cast<std::size_t>(c.K)];
  const float phi = radians(weak.VV);
  const float P0 = store(wide(c.PSR) - c.SZG0);
  const float SZG = store(wide(c.Z) * c.G1 + c.SZG0);
  const float eta = store(wide(c.L) / c.B);
  const float xi = store(2.0 * c.Z / c.B);
  const float ALFA = stress_coefficient(eta, xi);
  const float SZP = store(wide(P0) * ALFA);
  if (!finite(SZP)) return Fault::kNotFinite;
  if (SZP <= 0) return Fault::kWeakStressNotPositive;
  const float DZ = store(wide(c.D1) + c.Z);
  const float AZ = store(wide(c.PSR) * c.B * c.L / SZP);
  const float a = store((wide(c.L) - c.B) / 2.0);
  const float BZ = store(std::sqrt(wide(a) * a + AZ) - a);
  const float G2Z = store(wide(SZG) / (wide(c.D2) + c.Z));
  const std::optional<BearingCoefficients> k = bearing_coefficients(phi);
  if (!k) return Fault::kWeakLayerAngle;
  // The weak layer's own coefficients, but the bearing layer's reliability
  // coefficient.
  const ResistanceTerms terms{weak.GC1, weak.GC2, c.GC, *k, DZ, c.D, weak.C, weak.GAM, G2Z};
  c.RZ = design_resistance(BZ, terms);
  c.SIGZ = store(wide(SZP) + SZG);
  if (!finite(c.RZ) || !finite(c.SIGZ)) return Fault::kNotFinite;
  return Fault::kNone;
}

}  // namespace sole1
