// Every literal text SOLE1 shows or writes, exactly as it stands (blanks
// included), held in UTF-8 and turned into CP866 where it is used.
#pragma once

#include <string_view>

namespace sole1::texts {

// Files. The keyboard is named in a failure message as the file it reads from.
inline constexpr std::string_view kTaskFile = "SOLE1.DAN";
inline constexpr std::string_view kReportFile = "SOLE1.REZ";
inline constexpr std::string_view kKeyboard = "CON";

// The screen.
inline constexpr std::string_view kMinimalB = "Минимальные размеры подошвы фундамента  B =";
inline constexpr std::string_view kMinimalL = "                                        L =";
inline constexpr std::string_view kAskDimensions1 =
    "Введите ближайшие кратные 0.2 размеры фундамента,если";
inline constexpr std::string_view kAskDimensions2 =
    "проектирование не типовое или размеры по серии 1.412";
inline constexpr std::string_view kFailed1 = "             ФУНДАМЕНТ НЕ ПРОШЕЛ,";
inline constexpr std::string_view kFailed2 = " ТРЕБУЕТСЯ УВЕЛИЧЕНИЕ ПЛОЩАДИ ПОДОШВЫ ФУНДАМЕНТА";
inline constexpr std::string_view kAgainAfterPressure = "    Введите  B  и  L";
inline constexpr std::string_view kAgainAfterWeakLayer = "            Введите  B  и  L";
inline constexpr std::string_view kWeakLayerQuestion1 =
    " НУЖНА ЛИ ПРОВЕРКА ПРОЧНОСТИ СЛАБОГО ПОДСТИЛАЮЩЕГО СЛОЯ?";
inline constexpr std::string_view kWeakLayerQuestion2 = "        ЕСЛИ ДА - ВВЕДИТЕ 1, НЕТ - 0";
inline constexpr std::string_view kWeakLayerPasses =
    "ФУНДАМЕНТ ПРОХОДИТ ПО УСЛОВИЮ ПРОЧНОСТИ СЛАБОГО СЛОЯ";
inline constexpr std::string_view kStop = "Stop - Program terminated.";

// The failure message on standard error.
inline constexpr std::string_view kFailureHead = "run-time error ";
inline constexpr std::string_view kFailureRead = ": READ(";
inline constexpr std::string_view kFailureWrite = ": WRITE(";
inline constexpr std::string_view kFailureFileEnd = ")";
inline constexpr std::string_view kFailureDescription = "- ";

// The report. Every "=" line is 78 equals signs.
inline constexpr std::string_view kRule =
    "==============================================================================";
inline constexpr std::string_view kInputTitle = "                      ИСХОДНАЯ     ИНФОРМАЦИЯ  ";
inline constexpr std::string_view kInputLabels =
    " GC1    GC2     GC     D1     D2     D     G1       G2       VV      C       R0";
inline constexpr std::string_view kInputUnits =
    "                        м      м     м    Кн/м3    Кн/м3    град.   кПа     кПа";
inline constexpr std::string_view kLoadTitle = "                              НАГРУЗКИ    ";
inline constexpr std::string_view kLoadLabels =
    "     N               QX              MX            QY            MY";
inline constexpr std::string_view kLoadUnits =
    "     кН              кН             кН*м           кН            кН*м";
inline constexpr std::string_view kResultTitle = "                       РЕЗУЛЬТАТЫ   РАСЧЕТОВ";
inline constexpr std::string_view kBaseB = "                       B = ";
inline constexpr std::string_view kBaseL = "м;  L = ";
inline constexpr std::string_view kMetre = "м";
inline constexpr std::string_view kResistance = "         Расчетное давление на основание R = ";
inline constexpr std::string_view kKiloPascal = "кПа";
inline constexpr std::string_view kPressureTitle =
    "                          Напряжения под подошвой:";
// Each "P" is the Latin letter.
inline constexpr std::string_view kPressureLabels =
    "  Pср.      Pmax x      Pmax y      Pmin x    Pmin y      Pmax угл.   Pmin угл.";
inline constexpr std::string_view kWeakLayerStress = "  Полные напряжения на кровлю слабого слоя";
inline constexpr std::string_view kWeakLayerResistance = "  Расчетное сопротивление слабого слоя";
inline constexpr std::string_view kWeakLayerVerdict =
    "  ФУНДАМЕНТ ПРОХОДИТ ПО УСЛОВИЮ ПРОЧНОСТИ СЛАБОГО СЛОЯ";

}  // namespace sole1::texts
