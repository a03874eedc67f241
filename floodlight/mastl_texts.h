// Every screen and listing text of MASTL, as it stands (UTF-8 here; the
// program writes them in CP866).
#pragma once

#include <string_view>

namespace mastl::texts {

// Screen.
inline constexpr std::string_view kClearScreen = "\x1b[H\x1b[2J";
inline constexpr std::string_view kTitle =
    "  Расчет прожекторного освещения территории площадки     ";
inline constexpr std::string_view kInputsTitle =
    "          Входные параметры:                             ";
inline constexpr std::string_view kAskEN =
    "Нормативная освещенность площадки (рабочей зоны) EN, лк";
inline constexpr std::string_view kAskAB = "Ширина A, длина B освещаемой площадки, м";
inline constexpr std::string_view kQuestionEnd = "? ";
inline constexpr std::string_view kDrw = "drw(i)=";
inline constexpr std::string_view kDrl = "drl(i)=";
inline constexpr std::string_view kMinH = "minH=";
inline constexpr std::string_view kMaxH = "maxH=";
inline constexpr std::string_view kAskH = "Высота подвески H=";
inline constexpr std::string_view kTotalOnScreen = "Общее число прожекторов ns=";
inline constexpr std::string_view kSuccess =
    "      Работа программы закончилась успешно !         ";
inline constexpr std::string_view kSeeListing =
    "Результаты работы программы смотри в файле MASTL2.DOC";
inline constexpr std::string_view kNoTilt =
    "Площадку шириной A нельзя осветить с высоты подвески H - увеличьте H";
inline constexpr std::string_view kNoLamp = "В таблице нет лампы с углом раскрытия меньше 20";
inline constexpr std::string_view kErrorWord = "Error";
inline constexpr std::string_view kErrorAt = " at pgm-ctr:";

// Listing.
inline constexpr std::string_view kListingName = "MASTL2.DOC";
inline constexpr std::string_view kHeading[] = {
    "_____________ Раздел Охрана труда________________________",
    "Расчет прожекторного освещения __________________________",
    "_________________________________________________________",
    "ФИО___________________ ГС-V___",
    "____ марта  1992 года",
    "Консультант: доцент Тулимов",
};
inline constexpr std::string_view kNormLabel = "Нормативнвя освещенность площадки:";
inline constexpr std::string_view kEN = "EN=";
inline constexpr std::string_view kWidthA = "Ширина A=";
inline constexpr std::string_view kLengthB = "Длина B=";
inline constexpr std::string_view kLampI = "I=";
inline constexpr std::string_view kPowerOfLamp = "Мощность, Вт, DRW(i)=";
inline constexpr std::string_view kFluxOfLamp = "Световой поток, люмен, DRL(I)=";
inline constexpr std::string_view kHeightH = "Высота подвески H=";
inline constexpr std::string_view kDistanceR = "Расстояние до мачты R=";
// The label has no equals sign: the number's blank follows TR.
inline constexpr std::string_view kTiltTR = "Угол наклона к горизонту TR";
inline constexpr std::string_view kControlDistances =
    "Расстояние до контрольных точек A(R1,R2),B(R3,R4):";
inline constexpr std::string_view kR1 = "R1=";
inline constexpr std::string_view kR2 = "R2=";
inline constexpr std::string_view kR3 = "R3=";
inline constexpr std::string_view kR4 = "R4=";
inline constexpr std::string_view kFanAnglesS1 =
    "Частные углы веера прожекторов источника S1(CS1,CS2)";
inline constexpr std::string_view kFanAnglesS2 = "S2(CS3,CS4)";
inline constexpr std::string_view kCS1 = "CS1=";
inline constexpr std::string_view kCS2 = "CS2=";
inline constexpr std::string_view kCS3 = "CS3=";
inline constexpr std::string_view kCS4 = "CS4=";
// The word is split over two lines.
inline constexpr std::string_view kReducedTitle1 =
    "Суммарная приведенная освещенность ERA,ERB в конт-";
inline constexpr std::string_view kReducedTitle2 = "           рольных точках A,B";
inline constexpr std::string_view kERA = "ERA=";
inline constexpr std::string_view kERB = "ERB=";
inline constexpr std::string_view kOpeningTitle1 =
    "Угол расскрытия веера прожекторов в направлении   ";
inline constexpr std::string_view kOpeningTitle2 = "     контрольных точек A и B";
inline constexpr std::string_view kURA = "URA=";
inline constexpr std::string_view kURB = "URB=";
inline constexpr std::string_view kKeptPower = "Мощность ртутной лампы DRW(I)=";
inline constexpr std::string_view kKeptFlux = "Световой поток ртутной лампы DRL(I)=";
inline constexpr std::string_view kCountsTitle = "Число прожекторов на отдельных мачтах:";
inline constexpr std::string_view kN1 = "N1=";
inline constexpr std::string_view kN2 = "N2=N3=";
inline constexpr std::string_view kTotalNS = "Общее число прожекторов на всех трех мачтах NS=";
inline constexpr std::string_view kSpecificPower =
    "Установленная удельная мощность освешения в Вт/м2 WE=";
inline constexpr std::string_view kDepartment = "ВИКОР,Кафедра охраны труда";
inline constexpr std::string_view kAuthor = "Алгоритм,программа: доцент Тулимов";

}  // namespace mastl::texts
