/*
 * Checks the report against a hand-filled case, with no design run, so layout alone is tested. The
 * expected lines are written in UTF-8 and converted to CP866 before they are compared. One case
 * serves the long form, the short form and, with two values changed, the other free-form outputs.
 */
#include "sole1_report.h"

#include <gtest/gtest.h>

#include "cp866.h"

namespace sole1 {
namespace {

using textio::cp;

// The values are picked for their printed form, not as a consistent design. They cover overflow,
// zero, a negative number and fractions below one, which print without the leading zero: 0.5 gives
// ".50".
FootingCase reported_case() {
  FootingCase c;
  c.GC1 = 1.25f;
  c.GC2 = 1.0f;
  c.GC = 1.1f;
  c.D1 = 0.5f;
  // 10.00 needs five characters and the field has four, so "****" is expected.
  c.D2 = 10.0f;  // too wide for its field
  c.D = 0.0f;
  c.G1 = 18.5f;
  c.G2 = 17.25f;
  c.VV = 8.0f;
  c.C = 100.0f;  // too wide
  c.R0 = 250.0f;
  // 10000.00 takes eight characters in a field of seven.
  c.N = 10000.0f;  // too wide
  c.QX = 12.5f;
  c.MX = -45.25f;
  c.QY = 0.0f;
  c.MY = 0.5f;
  c.B = 1.8f;
  c.L = 2.4f;
  c.R = 252.594f;
  c.PSR = 223.5f;
  c.PMAXX = 254.75f;
  c.PMAXY = 236.0f;
  c.PMINX = 192.25f;
  c.PMINY = 211.0f;
  c.PMAXC = 267.25f;
  // Exactly halfway between .062 and .063 and exact in binary, so it pins the rounding: the
  // expected ".063" is rounded away from zero.
  c.PMINC = 0.0625f;
  c.SIGZ = 0.0f;
  c.RZ = 150.0f;
  return c;
}

// The first 20 entries also describe the report without the weak-layer block; the last three are
// that block.
const char* const kExpected[] = {
    "                      ИСХОДНАЯ     ИНФОРМАЦИЯ  ",
    "==============================================================================",
    " GC1    GC2     GC     D1     D2     D     G1       G2       VV      C       R0",
    "                        м      м     м    Кн/м3    Кн/м3    град.   кПа     кПа",
    "==============================================================================",
    "1.25   1.00   1.10    .50   ****    .00   18.500   17.250    8.00  *****  250.00",
    "==============================================================================",
    "                              НАГРУЗКИ    ",
    "==============================================================================",
    "     N               QX              MX            QY            MY",
    "     кН              кН             кН*м           кН            кН*м",
    "==============================================================================",
    "   *******         12.50         -45.25            .00            .50",
    "==============================================================================",
    "                       РЕЗУЛЬТАТЫ   РАСЧЕТОВ",
    "                       B = 1.80м;  L = 2.40м",
    "         Расчетное давление на основание R =   252.59кПа",
    "                          Напряжения под подошвой:",
    "  Pср.      Pmax x      Pmax y      Pmin x    Pmin y      Pmax угл.   Pmin угл.",
    "  223.500    254.750    236.000    192.250    211.000    267.250       .063",
    "  Полные напряжения на кровлю слабого слоя   0.000000E+00",
    "  Расчетное сопротивление слабого слоя     150.000000",
    "  ФУНДАМЕНТ ПРОХОДИТ ПО УСЛОВИЮ ПРОЧНОСТИ СЛАБОГО СЛОЯ",
};

// The number of characters of each line.
const std::size_t kLengths[] = {47, 78, 79, 79, 78, 80, 78, 42, 78, 67, 69, 78,
                                69, 78, 44, 44, 56, 50, 79, 75, 57, 53, 54};

TEST(Report, LinesWithTheWeakLayerBlock) {
  const std::vector<std::string> lines = report_lines(reported_case(), true);
  // Stops the test on a wrong count, since the loop indexes both expected arrays by the number of
  // lines returned.
  ASSERT_EQ(lines.size(), 23u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i], cp(kExpected[i])) << "line " << i + 1;
    // CP866 has one byte per character, so the byte size is the character count. It catches a
    // blank lost or added in the text and the expected line alike.
    EXPECT_EQ(lines[i].size(), kLengths[i]) << "line " << i + 1;
  }
  // Each "P" of the pressure labels is the Latin letter.
  EXPECT_EQ(lines[18].substr(0, 3), "  P");
}

TEST(Report, WithoutTheWeakLayerBlockItEndsAfterThePressures) {
  const std::vector<std::string> lines = report_lines(reported_case(), false);
  ASSERT_EQ(lines.size(), 20u);
  EXPECT_EQ(lines[19], cp(kExpected[19]));
}

// An empty line still gets its CR LF, and so does the last one.
TEST(Report, TextEndsEveryLineWithCrLf) {
  EXPECT_EQ(report_text({"a", "", "b"}), "a\r\n\r\nb\r\n");
}

// Swaps the forms of the two values: 150 now prints as a plain decimal for SIGZ, and 0.5 takes an
// exponent for RZ. Both forms end at the same column, the shorter one padded on the left.
TEST(Report, FreeFormOfTheWeakLayerValues) {
  FootingCase c = reported_case();
  c.SIGZ = 150.0f;
  c.RZ = 0.5f;
  const std::vector<std::string> lines = report_lines(c, true);
  EXPECT_EQ(lines[20], cp("  Полные напряжения на кровлю слабого слоя     150.000000"));
  EXPECT_EQ(lines[21], cp("  Расчетное сопротивление слабого слоя   5.000000E-01"));
}

}  // namespace
}  // namespace sole1
