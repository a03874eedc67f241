#include "sole1_design.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace sole1 {
namespace {

TEST(BearingCoefficients, ThirtyDegrees) {
  const float phi = radians(30.0f);
  EXPECT_NEAR(phi, 0.523f, 0.001f);
  const std::optional<BearingCoefficients> k = bearing_coefficients(phi);
  ASSERT_TRUE(k);
  EXPECT_NEAR(0.785 / k->MG, 0.686, 0.686 * 0.01);  // DEN
  EXPECT_NEAR(k->MG, 1.14, 1.14 * 0.01);
  EXPECT_NEAR(k->MQ, 5.57, 5.57 * 0.01);
  EXPECT_NEAR(k->MC, 7.93, 7.93 * 0.01);
}

TEST(BearingCoefficients, UndefinedAtZeroAngle) {
  EXPECT_FALSE(bearing_coefficients(0.0f));
  EXPECT_FALSE(bearing_coefficients(radians(1e-40f)));  // DEN beyond single precision
}

TEST(ToSingle, RoundsAndOverflowsToInfinity) {
  EXPECT_EQ(to_single(0.1), 0.1f);
  EXPECT_EQ(to_single(std::nextafter(0x1.ffffffp127, 0.0)), std::numeric_limits<float>::max());
  EXPECT_EQ(to_single(0x1.ffffffp127), INFINITY);
  EXPECT_EQ(to_single(-1e300), -INFINITY);
  EXPECT_TRUE(std::isnan(to_single(NAN)));
}

TEST(TruncateToTenths, DropsTheFraction) {
  struct Case {
    float x, tenths;
  };
  const Case kCases[] = {{1.68f, 1.6f},   {1.99f, 1.9f},   {2.0f, 2.0f}, {0.05f, 0.0f},
                         {-1.68f, -1.6f}, {12.34f, 12.3f}, {1.7f, 1.7f}};
  for (const Case& c : kCases) EXPECT_EQ(truncate_to_tenths(c.x), c.tenths) << c.x;
}

TEST(StressCoefficient, Values) {
  // Directly at the base: AT is a right angle, X vanishes, so alpha is pi/3.14.
  const float at_base = stress_coefficient(1.0f, 0.0f);
  EXPECT_GT(at_base, 1.0f);
  EXPECT_NEAR(at_base, std::numbers::pi / 3.14, 1e-6);
  EXPECT_NEAR(stress_coefficient(1.6f, 0.0f), std::numbers::pi / 3.14, 1e-6);
  // A square area at a depth of one width (the code's table gives 0.336).
  EXPECT_NEAR(stress_coefficient(1.0f, 2.0f), 0.336, 0.001);
}

FootingCase two_layers(float depth) {
  FootingCase c;
  c.ZG = 10.0f;
  c.ZF = 10.0f - depth;
  c.ZB = 10.0f;
  c.HS = 0.5f;
  c.HCF = 0.2f;
  c.NL = 2;
  c.layers[0] = {1.0f, 18.0f, 20.0f, 10.0f, 200.0f, 1.1f, 1.0f, 1.1f};
  c.layers[1] = {2.0f, 20.0f, 25.0f, 15.0f, 250.0f, 1.2f, 1.0f, 1.1f};
  return c;
}

TEST(LayerAnalysis, BaseAtTheBottomOfALayerBelongsToIt) {
  FootingCase c = two_layers(1.0f);
  ASSERT_EQ(layer_analysis(c), Fault::kNone);
  EXPECT_EQ(c.D2, 1.0f);
  EXPECT_EQ(c.D, 0.0f);
  EXPECT_EQ(c.K, 1);
  EXPECT_EQ(c.Z, 0.0f);
  EXPECT_EQ(c.G1, 18.0f);
  EXPECT_EQ(c.SZG0, 18.0f);
  EXPECT_EQ(c.G2, 18.0f);
  EXPECT_FLOAT_EQ(c.D1, 0.2f * 22.0f / 18.0f + 0.5f);
}

TEST(LayerAnalysis, BaseInsideALowerLayer) {
  FootingCase c = two_layers(1.5f);
  ASSERT_EQ(layer_analysis(c), Fault::kNone);
  EXPECT_EQ(c.K, 2);
  EXPECT_EQ(c.Z, 1.5f);
  EXPECT_EQ(c.G1, 20.0f);
  EXPECT_EQ(c.SZG0, 28.0f);  // 1.0 * 18 + 0.5 * 20
  EXPECT_FLOAT_EQ(c.G2, 28.0f / 1.5f);
}

TEST(LayerAnalysis, LayersEndingAboveTheBaseStop) {
  FootingCase c = two_layers(3.5f);
  EXPECT_EQ(layer_analysis(c), Fault::kLayersEndAboveBase);
  c = two_layers(1.0f);
  c.NL = 0;
  EXPECT_EQ(layer_analysis(c), Fault::kLayersEndAboveBase);
}

TEST(TakeDesignValues, ZeroFrictionAngleStops) {
  FootingCase c = two_layers(1.0f);
  c.NR = c.JR = 1;
  c.layers[0].VV = 0;
  ASSERT_EQ(layer_analysis(c), Fault::kNone);
  EXPECT_EQ(take_design_values(c), Fault::kBearingAngle);
}

// A case whose design resistance is C whatever the width, so the search for the
// minimal base ends at once with A = N / R0: with N = R0 = 1000, b = 1.
FootingCase unit_base(int KF) {
  FootingCase c;
  c.KF = KF;
  c.MG = 0;
  c.MQ = 1;
  c.MC = 1;
  c.GC1 = c.GC2 = c.GC = 1;
  c.C = c.R0 = 1000;
  c.N = 1000;
  c.D = 1;  // a basement: D1 stays 0
  return c;
}

TEST(MinimalBase, Shape) {
  struct Case {
    int KF;
    float MX, MY;
    float B, L;
  };
  // An eccentricity of exactly 0.033 b keeps the base square; just above it the
  // base becomes 1.2 b long. A negative moment counts as none.
  ASSERT_EQ(static_cast<float>(33.0 / 1000.0), 0.033f);
  const Case kCases[] = {
      {2, 0, 0, 1.0f, 1.0f},    {1, 0, 0, 1.0f, 1.0f},   {2, 33, 0, 1.0f, 1.0f},
      {2, 34, 0, 1.0f, 1.2f},   {2, 0, 34, 1.0f, 1.2f},  {2, 0, 33, 1.0f, 1.0f},
      {2, -500, 0, 1.0f, 1.0f}, {1, 500, 0, 1.0f, 1.0f},
  };
  for (const Case& k : kCases) {
    FootingCase c = unit_base(k.KF);
    c.MX = k.MX;
    c.MY = k.MY;
    ASSERT_EQ(minimal_base(c), Fault::kNone);
    EXPECT_EQ(c.B, k.B) << k.KF << " " << k.MX << " " << k.MY;
    EXPECT_EQ(c.L, k.L) << k.KF << " " << k.MX << " " << k.MY;
    EXPECT_EQ(c.AREA, c.B * c.L);
  }
}

TEST(MinimalBase, WithoutBasementTheDepthBecomesD2) {
  FootingCase c = unit_base(2);
  c.D = 0;
  c.D1 = 0.25f;
  c.D2 = 1.5f;
  c.QX = 10;
  c.MX = 1;
  ASSERT_EQ(minimal_base(c), Fault::kNone);
  EXPECT_EQ(c.D1, 1.5f);
  EXPECT_EQ(c.MXF, 3.5f);  // the moment took the earlier D1
}

TEST(MinimalBase, SearchStops) {
  FootingCase c = unit_base(2);
  c.R0 = 0;
  EXPECT_EQ(minimal_base(c), Fault::kNoNetPressure);
  // A strip footing whose resistance grows with the width as fast as the width
  // falls with the trial resistance swings between two values forever.
  c = unit_base(1);
  c.C = 0;
  c.MG = 1;
  c.G1 = 1000;
  c.R0 = 10;
  EXPECT_EQ(minimal_base(c), Fault::kSearchNotWithin);
  // A negative load needs no base, for a column footing and a strip footing.
  for (int kind : {1, 2}) {
    c = unit_base(kind);
    c.N = -1000;
    EXPECT_EQ(minimal_base(c), Fault::kNoNeededArea) << kind;
  }
  c = unit_base(2);
  c.D1 = 10;
  c.QX = -3e38f;  // the moment at the base beyond single precision
  EXPECT_EQ(minimal_base(c), Fault::kNotFinite);
}

// A base of B x L whose design resistance is C (see unit_base).
FootingCase adopted_base(float B, float L, float N) {
  FootingCase c = unit_base(2);
  c.B = B;
  c.L = L;
  c.AREA = B * L;
  c.N = N;
  return c;
}

TEST(PressureCheck, WithoutMomentsEveryPressureIsTheMean) {
  FootingCase c = adopted_base(2.0f, 2.0f, 4000.0f);
  bool passes = false;
  ASSERT_EQ(pressure_check(c, passes), Fault::kNone);
  EXPECT_EQ(c.R, 1000.0f);
  EXPECT_EQ(c.PSR, 1000.0f);  // equal to R: passes
  for (float p : {c.PMAXX, c.PMAXY, c.PMINX, c.PMINY, c.PMAXC, c.PMINC}) EXPECT_EQ(p, c.PSR);
  EXPECT_TRUE(passes);
  c = adopted_base(2.0f, 2.0f, 4001.0f);
  ASSERT_EQ(pressure_check(c, passes), Fault::kNone);
  EXPECT_FALSE(passes);
}

TEST(PressureCheck, TheLargerMomentWorksOnWL) {
  // B = 2, L = 3: WL = B L L / 6 = 3, WB = B B L / 6 = 2.
  FootingCase c = adopted_base(2.0f, 3.0f, 600.0f);
  c.MXF = 6;
  c.MYF = 6;  // not larger: MXF on WB, MYF on WL
  bool passes = false;
  ASSERT_EQ(pressure_check(c, passes), Fault::kNone);
  EXPECT_EQ(c.PSR, 100.0f);
  EXPECT_EQ(c.PMAXX, 103.0f);
  EXPECT_EQ(c.PMAXY, 102.0f);
  EXPECT_EQ(c.PMINX, 97.0f);
  EXPECT_EQ(c.PMINY, 98.0f);
  EXPECT_EQ(c.PMAXC, 105.0f);
  EXPECT_EQ(c.PMINC, 95.0f);
  c.MXF = 6;
  c.MYF = 4;
  ASSERT_EQ(pressure_check(c, passes), Fault::kNone);
  EXPECT_EQ(c.PMAXX, 102.0f);  // 6 / WL
  EXPECT_EQ(c.PMAXY, 102.0f);  // 4 / WB
}

// A negative moment works by its magnitude: the maxima are the larger edge
// pressures whatever the signs, and the limits apply to them.
TEST(PressureCheck, MomentsWorkByTheirMagnitudes) {
  for (auto [MXF, MYF] : {std::pair{-6.0f, -4.0f}, {-6.0f, 4.0f}, {6.0f, -4.0f}, {-4.0f, 6.0f}}) {
    FootingCase c = adopted_base(2.0f, 3.0f, 600.0f);
    c.MXF = MXF;
    c.MYF = MYF;
    bool passes = false;
    ASSERT_EQ(pressure_check(c, passes), Fault::kNone);
    // 6 on WL = 3 and 4 on WB = 2, whichever of the two is MXF: 2 each.
    EXPECT_EQ(c.PSR, 100.0f) << MXF << " " << MYF;
    EXPECT_EQ(c.PMAXX, 102.0f) << MXF << " " << MYF;
    EXPECT_EQ(c.PMAXY, 102.0f) << MXF << " " << MYF;
    EXPECT_EQ(c.PMINX, 98.0f) << MXF << " " << MYF;
    EXPECT_EQ(c.PMINY, 98.0f) << MXF << " " << MYF;
    EXPECT_EQ(c.PMAXC, 104.0f) << MXF << " " << MYF;
    EXPECT_EQ(c.PMINC, 96.0f) << MXF << " " << MYF;
  }
  // A base whose real edge pressure is far above 1.2 R fails, with either sign.
  for (float M : {1000.0f, -1000.0f}) {
    FootingCase c = adopted_base(1.8f, 1.8f, 1000.0f);
    c.MXF = M;
    bool passes = true;
    ASSERT_EQ(pressure_check(c, passes), Fault::kNone);
    EXPECT_GT(c.PMAXX, 1.2f * c.R) << M;
    EXPECT_FALSE(passes) << M;
  }
}

TEST(PressureCheck, CornerJustBelowZeroFails) {
  FootingCase c = adopted_base(1.0f, 1.0f, 11.999999f);
  c.MXF = c.MYF = 1;
  bool passes = true;
  ASSERT_EQ(pressure_check(c, passes), Fault::kNone);
  ASSERT_GE(c.PMINX, 0.0f);
  ASSERT_GE(c.PMINY, 0.0f);
  ASSERT_LE(c.PMAXC, 1.5f * c.R);
  EXPECT_LT(c.PMINC, 0.0f);
  EXPECT_GT(c.PMINC, -1e-5f);
  EXPECT_FALSE(passes);
}

TEST(PressureCheck, DimensionsNotPositiveFailWithoutStopping) {
  for (auto [B, L] : {std::pair{0.0f, 2.0f}, {2.0f, 0.0f}, {-1.0f, -1.0f}, {-2.0f, 3.0f}}) {
    FootingCase c = adopted_base(B, L, 10.0f);
    bool passes = true;
    EXPECT_EQ(pressure_check(c, passes), Fault::kNone) << B << " " << L;
    EXPECT_FALSE(passes) << B << " " << L;
  }
  // Positive dimensions whose area is beyond single precision, or rounds to 0,
  // give no finite pressure.
  for (float size : {1e30f, 1e-30f}) {
    FootingCase c = adopted_base(size, size, 10.0f);
    c.AREA = static_cast<float>(static_cast<double>(size) * size);
    bool passes = true;
    EXPECT_EQ(pressure_check(c, passes), Fault::kNotFinite) << size;
  }
}

// The two layers with the base at the bottom of the first, checked on a 2 x 2
// base: the weak layer (layer 2) lies right at the base.
FootingCase weak_layer_case() {
  FootingCase c = two_layers(1.0f);
  c.NR = c.JR = 1;
  c.loads[0].N = 400;
  EXPECT_EQ(layer_analysis(c), Fault::kNone);
  EXPECT_EQ(take_design_values(c), Fault::kNone);
  c.B = c.L = 2;
  c.AREA = 4;
  bool passes = false;
  EXPECT_EQ(pressure_check(c, passes), Fault::kNone);
  return c;
}

TEST(WeakLayerCheck, WeakLayerAtTheBase) {
  FootingCase c = weak_layer_case();
  ASSERT_EQ(c.Z, 0.0f);
  ASSERT_EQ(weak_layer_check(c), Fault::kNone);
  // SZG is SZG0 and SZP is P0 times pi / 3.14.
  const double P0 = static_cast<double>(c.PSR) - c.SZG0;
  EXPECT_NEAR(c.SIGZ, P0 * std::numbers::pi / 3.14 + c.SZG0, 1e-4);
  EXPECT_GT(c.SIGZ, c.PSR);
  EXPECT_TRUE(std::isfinite(c.RZ));
  EXPECT_GT(c.RZ, 0.0f);
}

TEST(WeakLayerCheck, Stops) {
  FootingCase c = weak_layer_case();
  c.NL = 1;  // the bearing layer is the last
  EXPECT_EQ(weak_layer_check(c), Fault::kNoWeakLayer);
  c = weak_layer_case();
  c.layers[1].VV = 0;
  EXPECT_EQ(weak_layer_check(c), Fault::kWeakLayerAngle);
  c = weak_layer_case();
  c.PSR = c.SZG0;  // no additional pressure
  EXPECT_EQ(weak_layer_check(c), Fault::kWeakStressNotPositive);
}

}  // namespace
}  // namespace sole1
