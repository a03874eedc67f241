// The column task the tests give the built SOLE1, with what the program
// shows for it and the report it writes; and the report's layout around its
// numbers, which every task's report shares.
#pragma once

#include <string>

#include "cp866.h"

namespace sole1::column_task {

// A column footing without a basement on three layers; the base lies in the
// second. Every record carries a remark after its values.
inline constexpr char kColumnTask[] =
    "2  100.0  98.2  100.0  0.0  0.0  3  2  1     column footing, no basement\n"
    "0.8  17.0  18.0  5.0  150.0  1.1  1.0  1.1   fill\n"
    "2.5  19.2  24.0  12.0  250.0  1.2  1.0  1.1  sandy loam\n"
    "5.0  18.5  16.0  20.0  180.0  1.1  1.0  1.1  clay\n"
    "900.0  60.0  20.0  10.0  5.0\n"
    "700.0  40.0  0.0  0.0  0.0\n";

inline constexpr char kMinimalColumn[] =
    "Минимальные размеры подошвы фундамента  B =  1.80\n"
    "                                        L =  1.80\n"
    "Введите ближайшие кратные 0.2 размеры фундамента,если\n"
    "проектирование не типовое или размеры по серии 1.412\n";
inline constexpr char kQuestion[] =
    " НУЖНА ЛИ ПРОВЕРКА ПРОЧНОСТИ СЛАБОГО ПОДСТИЛАЮЩЕГО СЛОЯ?\n"
    "        ЕСЛИ ДА - ВВЕДИТЕ 1, НЕТ - 0\n";
inline constexpr char kStop[] = "Stop - Program terminated.\n";

inline const std::string kRule(78, '=');

// The report lines around the numbers: lines 1-5, 7-12, 14 and 15, 18 and 19.
inline std::string report(const std::string& bearing_line, const std::string& load_line,
                          const std::string& base_line, const std::string& resistance_line,
                          const std::string& pressure_line, const std::string& weak_block = "") {
  std::string text =
      "                      ИСХОДНАЯ     ИНФОРМАЦИЯ  \n" + kRule + "\n" +
      " GC1    GC2     GC     D1     D2     D     G1       G2       VV      C       R0\n"
      "                        м      м     м    Кн/м3    Кн/м3    град.   кПа     кПа\n" +
      kRule + "\n" + bearing_line + "\n" + kRule + "\n" +
      "                              НАГРУЗКИ    \n" + kRule + "\n" +
      "     N               QX              MX            QY            MY\n"
      "     кН              кН             кН*м           кН            кН*м\n" +
      kRule + "\n" + load_line + "\n" + kRule + "\n" +
      "                       РЕЗУЛЬТАТЫ   РАСЧЕТОВ\n" + base_line + "\n" + resistance_line + "\n" +
      "                          Напряжения под подошвой:\n"
      "  Pср.      Pmax x      Pmax y      Pmin x    Pmin y      Pmax угл.   Pmin угл.\n" +
      pressure_line + "\n" + weak_block;
  // CP866, every line ended by CR LF.
  std::string bytes;
  for (char c : textio::cp(text)) {
    if (c == '\n') bytes += '\r';
    bytes += c;
  }
  return bytes;
}

inline constexpr char kColumnBearing[] =
    "1.20   1.00   1.10   1.80   1.80    .00   19.200   18.222   24.00  12.00  250.00";
inline constexpr char kColumnLoad[] =
    "    900.00         10.00          60.00           5.00          20.00";
inline constexpr char kColumnBase[] = "                       B = 2.00м;  L = 2.40м";
inline constexpr char kColumnResistance[] =
    "         Расчетное давление на основание R =   252.59кПа";
inline constexpr char kColumnPressures[] =
    "  223.500    254.750    236.000    192.250    211.000    267.250    179.750";
inline constexpr char kColumnWeakBlock[] =
    "  Полные напряжения на кровлю слабого слоя     163.004900\n"
    "  Расчетное сопротивление слабого слоя     269.466300\n"
    "  ФУНДАМЕНТ ПРОХОДИТ ПО УСЛОВИЮ ПРОЧНОСТИ СЛАБОГО СЛОЯ\n";

inline std::string column_report(bool weak_block) {
  return report(kColumnBearing, kColumnLoad, kColumnBase, kColumnResistance, kColumnPressures,
                weak_block ? kColumnWeakBlock : "");
}

}  // namespace sole1::column_task
