// Every screen and listing text of MASTL, as it stands (written in UTF-8 here,
// held as CP866 bytes made while the program is built).
#pragma once

#include <string_view>

#include "cp866.h"

namespace mastl::texts {

using textio::literals::operator""_cp866;

// Screen.
inline constexpr std::string_view kClearScreen = "\x1b[H\x1b[2J"_cp866;
inline constexpr std::string_view kTitle =
    "  Расчет прожекторного освещения территории площадки     "_cp866;
inline constexpr std::string_view kInputsTitle =
    "          Входные параметры:                             "_cp866;
inline constexpr std::string_view kAskEN =
    "Нормативная освещенность площадки (рабочей зоны) EN, лк"_cp866;
inline constexpr std::string_view kAskAB = "Ширина A, длина B освещаемой площадки, м"_cp866;
inline constexpr std::string_view kQuestionEnd = "? "_cp866;
inline constexpr std::string_view kDrw = "drw(i)="_cp866;
inline constexpr std::string_view kDrl = "drl(i)="_cp866;
inline constexpr std::string_view kMinH = "minH="_cp866;
inline constexpr std::string_view kMaxH = "maxH="_cp866;
inline constexpr std::string_view kAskH = "Высота подвески H="_cp866;
inline constexpr std::string_view kTotalOnScreen = "Общее число прожекторов ns="_cp866;
inline constexpr std::string_view kSuccess =
    "      Работа программы закончилась успешно !         "_cp866;
inline constexpr std::string_view kSeeListing =
    "Результаты работы программы смотри в файле MASTL2.DOC"_cp866;
inline constexpr std::string_view kNoTilt =
    "Площадку шириной A нельзя осветить с высоты подвески H - увеличьте H"_cp866;
inline constexpr std::string_view kNoLamp = "В таблице нет лампы с углом раскрытия меньше 20"_cp866;
inline constexpr std::string_view kErrorWord = "Error"_cp866;
inline constexpr std::string_view kErrorAt = " at pgm-ctr:"_cp866;

// Listing.
inline constexpr std::string_view kListingName = "MASTL2.DOC"_cp866;
inline constexpr std::string_view kHeading[] = {
    "_____________ Раздел Охрана труда________________________"_cp866,
    "Расчет прожекторного освещения __________________________"_cp866,
    "_________________________________________________________"_cp866,
    "ФИО___________________ ГС-V___"_cp866,
    "____ марта  1992 года"_cp866,
    "Консультант: доцент Тулимов"_cp866,
};
inline constexpr std::string_view kNormLabel = "Нормативнвя освещенность площадки:"_cp866;
inline constexpr std::string_view kEN = "EN="_cp866;
inline constexpr std::string_view kWidthA = "Ширина A="_cp866;
inline constexpr std::string_view kLengthB = "Длина B="_cp866;
inline constexpr std::string_view kLampI = "I="_cp866;
inline constexpr std::string_view kPowerOfLamp = "Мощность, Вт, DRW(i)="_cp866;
inline constexpr std::string_view kFluxOfLamp = "Световой поток, люмен, DRL(I)="_cp866;
inline constexpr std::string_view kHeightH = "Высота подвески H="_cp866;
inline constexpr std::string_view kDistanceR = "Расстояние до мачты R="_cp866;
// The label has no equals sign: the number's blank follows TR.
inline constexpr std::string_view kTiltTR = "Угол наклона к горизонту TR"_cp866;
inline constexpr std::string_view kControlDistances =
    "Расстояние до контрольных точек A(R1,R2),B(R3,R4):"_cp866;
inline constexpr std::string_view kR1 = "R1="_cp866;
inline constexpr std::string_view kR2 = "R2="_cp866;
inline constexpr std::string_view kR3 = "R3="_cp866;
inline constexpr std::string_view kR4 = "R4="_cp866;
inline constexpr std::string_view kFanAnglesS1 =
    "Частные углы веера прожекторов источника S1(CS1,CS2)"_cp866;
inline constexpr std::string_view kFanAnglesS2 = "S2(CS3,CS4)"_cp866;
inline constexpr std::string_view kCS1 = "CS1="_cp866;
inline constexpr std::string_view kCS2 = "CS2="_cp866;
inline constexpr std::string_view kCS3 = "CS3="_cp866;
inline constexpr std::string_view kCS4 = "CS4="_cp866;
// The word is split over two lines.
inline constexpr std::string_view kReducedTitle1 =
    "Суммарная приведенная освещенность ERA,ERB в конт-"_cp866;
inline constexpr std::string_view kReducedTitle2 = "           рольных точках A,B"_cp866;
inline constexpr std::string_view kERA = "ERA="_cp866;
inline constexpr std::string_view kERB = "ERB="_cp866;
inline constexpr std::string_view kOpeningTitle1 =
    "Угол расскрытия веера прожекторов в направлении   "_cp866;
inline constexpr std::string_view kOpeningTitle2 = "     контрольных точек A и B"_cp866;
inline constexpr std::string_view kURA = "URA="_cp866;
inline constexpr std::string_view kURB = "URB="_cp866;
inline constexpr std::string_view kKeptPower = "Мощность ртутной лампы DRW(I)="_cp866;
inline constexpr std::string_view kKeptFlux = "Световой поток ртутной лампы DRL(I)="_cp866;
inline constexpr std::string_view kCountsTitle = "Число прожекторов на отдельных мачтах:"_cp866;
inline constexpr std::string_view kN1 = "N1="_cp866;
inline constexpr std::string_view kN2 = "N2=N3="_cp866;
inline constexpr std::string_view kTotalNS =
    "Общее число прожекторов на всех трех мачтах NS="_cp866;
inline constexpr std::string_view kSpecificPower =
    "Установленная удельная мощность освешения в Вт/м2 WE="_cp866;
inline constexpr std::string_view kDepartment = "ВИКОР,Кафедра охраны труда"_cp866;
inline constexpr std::string_view kAuthor = "Алгоритм,программа: доцент Тулимов"_cp866;

// The answer to -h and --help, before the lines that every program's help
// ends with (the options, and where the full description is).
inline constexpr std::string_view kHelp =
    "MASTL - прожекторное освещение строительной площадки с трех мачт.\n"
    "Спрашивает нормативную освещенность, размеры площадки и высоту подвески\n"
    "прожекторов; расчет записывается в файл MASTL2.DOC в текущей папке\n"
    "(кодовая страница 866).\n"_cp866;
}  // namespace mastl::texts
