// Every screen and listing text of MASTL, as it stands (written in UTF-8 here,
// held as CP866 bytes made while the program is built).
#pragma once

#include <string_view>

#include "cp866.h"

namespace mastl::texts {

using textio::literals::operator""_cp866;

// Screen.
inline constexpr textio::ProgramText kClearScreen = "\x1b[H\x1b[2J"_cp866;
// The blanks on both sides are part of the text. CP866 holds a Cyrillic letter in one byte where
// UTF-8 needs two, so a text's length in bytes is also its width in columns: "EN, лк" takes 6
// bytes here and 8 in UTF-8.
inline constexpr textio::ProgramText kTitle =
    "  Расчет прожекторного освещения территории площадки     "_cp866;
inline constexpr textio::ProgramText kInputsTitle =
    "          Входные параметры:                             "_cp866;
// The terminal tests wait for the tail of this prompt, "EN, лк? ", before they type, and for
// "площадки, м? " after the next one. Changing either ending leaves them waiting for text that
// does not come.
inline constexpr textio::ProgramText kAskEN =
    "Нормативная освещенность площадки (рабочей зоны) EN, лк"_cp866;
inline constexpr textio::ProgramText kAskAB = "Ширина A, длина B освещаемой площадки, м"_cp866;
// Follows each question on the screen, also the one that ends in an equals sign: the height is
// asked as "H=? ".
inline constexpr textio::ProgramText kQuestionEnd = "? "_cp866;
inline constexpr textio::ProgramText kDrw = "drw(i)="_cp866;
inline constexpr textio::ProgramText kDrl = "drl(i)="_cp866;
inline constexpr textio::ProgramText kMinH = "minH="_cp866;
inline constexpr textio::ProgramText kMaxH = "maxH="_cp866;
inline constexpr textio::ProgramText kAskH = "Высота подвески H="_cp866;
// No blank after the equals sign: the blanks around a number come with the number, so 18 shows as
// "ns= 18 ".
inline constexpr textio::ProgramText kTotalOnScreen = "Общее число прожекторов ns="_cp866;
inline constexpr textio::ProgramText kSuccess =
    "      Работа программы закончилась успешно !         "_cp866;
inline constexpr textio::ProgramText kSeeListing =
    "Результаты работы программы смотри в файле MASTL2.DOC"_cp866;
// Tells the user that a site of width A cannot be lit from height H, and to increase H.
inline constexpr textio::ProgramText kNoTilt =
    "Площадку шириной A нельзя осветить с высоты подвески H - увеличьте H"_cp866;
// Says that the table has no lamp with an opening angle below 20.
inline constexpr textio::ProgramText kNoLamp =
    "В таблице нет лампы с углом раскрытия меньше 20"_cp866;
// The number between the two parts brings its own blanks, and the second part starts with one
// more. Error 11 therefore shows as "Error 11  at pgm-ctr:", with two blanks after the number, and
// a test looks for exactly that.
inline constexpr textio::ProgramText kErrorWord = "Error"_cp866;
inline constexpr textio::ProgramText kErrorAt = " at pgm-ctr:"_cp866;

// Listing.
inline constexpr textio::ProgramText kListingName = "MASTL2.DOC"_cp866;
// One element for each line of the heading. The tests that interrupt a run count 18 listing lines
// with the heading among them, so adding or removing an element changes that count.
inline constexpr textio::ProgramText kHeading[] = {
    "_____________ Раздел Охрана труда________________________"_cp866,
    "Расчет прожекторного освещения __________________________"_cp866,
    "_________________________________________________________"_cp866,
    "ФИО___________________ ГС-V___"_cp866,
    "____ марта  1992 года"_cp866,
    "Консультант: доцент Тулимов"_cp866,
};
inline constexpr textio::ProgramText kNormLabel = "Нормативнвя освещенность площадки:"_cp866;
inline constexpr textio::ProgramText kEN = "EN="_cp866;
inline constexpr textio::ProgramText kWidthA = "Ширина A="_cp866;
inline constexpr textio::ProgramText kLengthB = "Длина B="_cp866;
inline constexpr textio::ProgramText kLampI = "I="_cp866;
inline constexpr textio::ProgramText kPowerOfLamp = "Мощность, Вт, DRW(i)="_cp866;
inline constexpr textio::ProgramText kFluxOfLamp = "Световой поток, люмен, DRL(I)="_cp866;
// The same words as the question on the screen, but a separate text: a change to one does not
// reach the other.
inline constexpr textio::ProgramText kHeightH = "Высота подвески H="_cp866;
inline constexpr textio::ProgramText kDistanceR = "Расстояние до мачты R="_cp866;
// The label has no equals sign: the number's blank follows TR.
inline constexpr textio::ProgramText kTiltTR = "Угол наклона к горизонту TR"_cp866;
// A and B are control points here, not the sides of the site that the width and length labels
// name. R1 and R2 belong to point A, R3 and R4 to point B.
inline constexpr textio::ProgramText kControlDistances =
    "Расстояние до контрольных точек A(R1,R2),B(R3,R4):"_cp866;
inline constexpr textio::ProgramText kR1 = "R1="_cp866;
inline constexpr textio::ProgramText kR2 = "R2="_cp866;
inline constexpr textio::ProgramText kR3 = "R3="_cp866;
inline constexpr textio::ProgramText kR4 = "R4="_cp866;
inline constexpr textio::ProgramText kFanAnglesS1 =
    "Частные углы веера прожекторов источника S1(CS1,CS2)"_cp866;
// Carries only the second source's name and angles; the words that explain them stand in the S1
// text.
inline constexpr textio::ProgramText kFanAnglesS2 = "S2(CS3,CS4)"_cp866;
inline constexpr textio::ProgramText kCS1 = "CS1="_cp866;
inline constexpr textio::ProgramText kCS2 = "CS2="_cp866;
inline constexpr textio::ProgramText kCS3 = "CS3="_cp866;
inline constexpr textio::ProgramText kCS4 = "CS4="_cp866;
// The word is split over two lines.
inline constexpr textio::ProgramText kReducedTitle1 =
    "Суммарная приведенная освещенность ERA,ERB в конт-"_cp866;
// Completes the word begun before the hyphen, so the two parts make sense only one after the
// other. The leading blanks are part of the text.
inline constexpr textio::ProgramText kReducedTitle2 = "           рольных точках A,B"_cp866;
inline constexpr textio::ProgramText kERA = "ERA="_cp866;
inline constexpr textio::ProgramText kERB = "ERB="_cp866;
// This title breaks between two words, so it has no hyphen.
inline constexpr textio::ProgramText kOpeningTitle1 =
    "Угол расскрытия веера прожекторов в направлении   "_cp866;
inline constexpr textio::ProgramText kOpeningTitle2 = "     контрольных точек A и B"_cp866;
inline constexpr textio::ProgramText kURA = "URA="_cp866;
inline constexpr textio::ProgramText kURB = "URB="_cp866;
inline constexpr textio::ProgramText kKeptPower = "Мощность ртутной лампы DRW(I)="_cp866;
inline constexpr textio::ProgramText kKeptFlux = "Световой поток ртутной лампы DRL(I)="_cp866;
inline constexpr textio::ProgramText kCountsTitle = "Число прожекторов на отдельных мачтах:"_cp866;
inline constexpr textio::ProgramText kN1 = "N1="_cp866;
// One label for two masts with equal counts: a single number follows it.
inline constexpr textio::ProgramText kN2 = "N2=N3="_cp866;
inline constexpr textio::ProgramText kTotalNS =
    "Общее число прожекторов на всех трех мачтах NS="_cp866;
// The unit is watts per square metre. CP866 has no superscript two, so it is written with a plain
// digit.
inline constexpr textio::ProgramText kSpecificPower =
    "Установленная удельная мощность освешения в Вт/м2 WE="_cp866;
inline constexpr textio::ProgramText kDepartment = "ВИКОР,Кафедра охраны труда"_cp866;
inline constexpr textio::ProgramText kAuthor = "Алгоритм,программа: доцент Тулимов"_cp866;

// The answer to -h and --help, before the lines that every program's help
// ends with (the options, and where the full description is).
inline constexpr textio::ProgramText kHelp =
    "MASTL - прожекторное освещение строительной площадки с трех мачт.\n"
    "Спрашивает нормативную освещенность, размеры площадки и высоту подвески\n"
    "прожекторов; расчет записывается в файл MASTL2.DOC в текущей папке\n"
    "(кодовая страница 866).\n"_cp866;
}  // namespace mastl::texts
