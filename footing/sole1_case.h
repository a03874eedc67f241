// The footing case: every quantity of one SOLE1 run, from the task file to the
// report. Reals are single precision, counts and codes 32-bit integers; units
// are those of the task file (m, kN, kPa, degrees).
#pragma once

#include <array>
#include <cstdint>

namespace sole1 {

constexpr int kTableRows = 10;

// One soil layer of the task, from the ground surface down.
struct Layer {
  float H = 0;    // thickness, m
  float GAM = 0;  // unit weight, kN/m3
  float VV = 0;   // angle of internal friction, degrees
  float C = 0;    // specific cohesion, kPa
  float R0 = 0;   // tabulated design resistance, kPa
  float GC1 = 0;  // working-condition coefficients
  float GC2 = 0;
  float GC = 0;  // reliability coefficient
};

// One load row of the task.
struct LoadRow {
  float N = 0;   // vertical force, kN
  float MX = 0;  // moments, kN*m
  float MY = 0;
  float QX = 0;  // horizontal forces, kN
  float QY = 0;
};

struct FootingCase {
  // The task header.
  std::int32_t KF = 0;  // 2 a column footing, anything else a strip footing
  float ZG = 0;         // levels of the ground, the footing base, the basement floor
  float ZF = 0;
  float ZB = 0;
  float HS = 0;   // soil between the base and the underside of the basement floor
  float HCF = 0;  // thickness of the basement floor construction
  std::int32_t NL = 0;
  std::int32_t NR = 0;
  std::int32_t JR = 0;
  std::array<Layer, kTableRows> layers{};
  std::array<LoadRow, kTableRows> loads{};

  // The layer analysis.
  float D2 = 0;        // depth of the base below the ground surface
  float D = 0;         // depth of the basement floor
  float D1 = 0;        // reduced depth of the base
  std::int32_t K = 0;  // the bearing layer, from 1
  float Z = 0;         // thickness of the bearing layer below the base
  float G1 = 0;        // unit weight of the bearing layer
  float G2 = 0;        // mean unit weight above the base
  float SZG0 = 0;      // soil-weight stress at the base

  // Bearing coefficients of the bearing layer.
  float MG = 0;
  float MQ = 0;
  float MC = 0;

  // The design load row and the bearing layer's values.
  float N = 0;
  float MX = 0;
  float MY = 0;
  float QX = 0;
  float QY = 0;
  float VV = 0;
  float C = 0;
  float R0 = 0;
  float GC1 = 0;
  float GC2 = 0;
  float GC = 0;

  // Moments at the base, the base and the checks.
  float MXF = 0;
  float MYF = 0;
  float B = 0;
  float L = 0;
  float AREA = 0;
  float R = 0;
  float PSR = 0;
  float PMAXX = 0;
  float PMAXY = 0;
  float PMINX = 0;
  float PMINY = 0;
  float PMAXC = 0;
  float PMINC = 0;
  std::int32_t ANS = 0;
  float SIGZ = 0;
  float RZ = 0;

  const Layer& bearing_layer() const { return layers[static_cast<std::size_t>(K - 1)]; }
};

}  // namespace sole1
