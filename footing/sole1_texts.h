// Every literal text SOLE1 shows or writes, exactly as it stands (blanks
// included), written in UTF-8 and held as CP866 bytes made while the program
// is built.
#pragma once

#include <string_view>

#include "cp866.h"

namespace sole1::texts {

using textio::literals::operator""_cp866;

// Files. The keyboard is named in a failure message as the file it reads from.
inline constexpr textio::ProgramText kTaskFile = "SOLE1.DAN"_cp866;
inline constexpr textio::ProgramText kReportFile = "SOLE1.REZ"_cp866;
inline constexpr textio::ProgramText kKeyboard = "CON"_cp866;

// The screen.
inline constexpr textio::ProgramText kMinimalB =
    "Минимальные размеры подошвы фундамента  B ="_cp866;
inline constexpr textio::ProgramText kMinimalL =
    "                                        L ="_cp866;
inline constexpr textio::ProgramText kAskDimensions1 =
    "Введите ближайшие кратные 0.2 размеры фундамента,если"_cp866;
inline constexpr textio::ProgramText kAskDimensions2 =
    "проектирование не типовое или размеры по серии 1.412"_cp866;
inline constexpr textio::ProgramText kFailed1 = "             ФУНДАМЕНТ НЕ ПРОШЕЛ,"_cp866;
inline constexpr textio::ProgramText kFailed2 =
    " ТРЕБУЕТСЯ УВЕЛИЧЕНИЕ ПЛОЩАДИ ПОДОШВЫ ФУНДАМЕНТА"_cp866;
inline constexpr textio::ProgramText kAgainAfterPressure = "    Введите  B  и  L"_cp866;
inline constexpr textio::ProgramText kAgainAfterWeakLayer = "            Введите  B  и  L"_cp866;
inline constexpr textio::ProgramText kWeakLayerQuestion1 =
    " НУЖНА ЛИ ПРОВЕРКА ПРОЧНОСТИ СЛАБОГО ПОДСТИЛАЮЩЕГО СЛОЯ?"_cp866;
inline constexpr textio::ProgramText kWeakLayerQuestion2 =
    "        ЕСЛИ ДА - ВВЕДИТЕ 1, НЕТ - 0"_cp866;
inline constexpr textio::ProgramText kWeakLayerPasses =
    "ФУНДАМЕНТ ПРОХОДИТ ПО УСЛОВИЮ ПРОЧНОСТИ СЛАБОГО СЛОЯ"_cp866;
inline constexpr textio::ProgramText kStop = "Stop - Program terminated."_cp866;

// The failure message on standard error.
inline constexpr textio::ProgramText kFailureHead = "run-time error "_cp866;
inline constexpr textio::ProgramText kFailureRead = ": READ("_cp866;
inline constexpr textio::ProgramText kFailureWrite = ": WRITE("_cp866;
inline constexpr textio::ProgramText kFailureFileEnd = ")"_cp866;
inline constexpr textio::ProgramText kFailureDescription = "- "_cp866;
// The warning on standard error before the dialogue, of a comma between two
// digits in the task.
inline constexpr textio::ProgramText kWarningHead = "warning: SOLE1.DAN: "_cp866;

// The report. Every "=" line is 78 equals signs.
inline constexpr textio::ProgramText kRule =
    "=============================================================================="_cp866;
inline constexpr textio::ProgramText kInputTitle =
    "                      ИСХОДНАЯ     ИНФОРМАЦИЯ  "_cp866;
inline constexpr textio::ProgramText kInputLabels =
    " GC1    GC2     GC     D1     D2     D     G1       G2       VV      C       R0"_cp866;
inline constexpr textio::ProgramText kInputUnits =
    "                        м      м     м    Кн/м3    Кн/м3    град.   кПа     кПа"_cp866;
inline constexpr textio::ProgramText kLoadTitle =
    "                              НАГРУЗКИ    "_cp866;
inline constexpr textio::ProgramText kLoadLabels =
    "     N               QX              MX            QY            MY"_cp866;
inline constexpr textio::ProgramText kLoadUnits =
    "     кН              кН             кН*м           кН            кН*м"_cp866;
inline constexpr textio::ProgramText kResultTitle =
    "                       РЕЗУЛЬТАТЫ   РАСЧЕТОВ"_cp866;
inline constexpr textio::ProgramText kBaseB = "                       B = "_cp866;
inline constexpr textio::ProgramText kBaseL = "м;  L = "_cp866;
inline constexpr textio::ProgramText kMetre = "м"_cp866;
inline constexpr textio::ProgramText kResistance =
    "         Расчетное давление на основание R = "_cp866;
inline constexpr textio::ProgramText kKiloPascal = "кПа"_cp866;
inline constexpr textio::ProgramText kPressureTitle =
    "                          Напряжения под подошвой:"_cp866;
// Each "P" is the Latin letter.
inline constexpr textio::ProgramText kPressureLabels =
    "  Pср.      Pmax x      Pmax y      Pmin x    Pmin y      Pmax угл.   Pmin угл."_cp866;
inline constexpr textio::ProgramText kWeakLayerStress =
    "  Полные напряжения на кровлю слабого слоя"_cp866;
inline constexpr textio::ProgramText kWeakLayerResistance =
    "  Расчетное сопротивление слабого слоя"_cp866;
inline constexpr textio::ProgramText kWeakLayerVerdict =
    "  ФУНДАМЕНТ ПРОХОДИТ ПО УСЛОВИЮ ПРОЧНОСТИ СЛАБОГО СЛОЯ"_cp866;

// The answer to -h and --help, before the lines that every program's help
// ends with (the options, and where the full description is).
inline constexpr textio::ProgramText kHelp =
    "SOLE1 - подбор подошвы столбчатого или ленточного фундамента\n"
    "по расчетному сопротивлению грунта основания.\n"
    "Задание берется из файла SOLE1.DAN в текущей папке (если файла нет,\n"
    "программа создает его пустым), отчет записывается туда же, в файл\n"
    "SOLE1.REZ (кодовая страница 866).\n"_cp866;
}  // namespace sole1::texts
