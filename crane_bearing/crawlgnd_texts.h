// Every screen and listing text of CRAWLGND, as it stands. A Line is a text
// after so many blanks; the texts are written in UTF-8 here and held as CP866
// bytes, converted while the program is built.
#pragma once

#include <string>
#include <string_view>

#include "cp866.h"

namespace crawlgnd {

using textio::literals::operator""_cp866;

// One line of output, without its line end. CP866 holds each character in one byte, so indent plus
// the text's length is the column where a value written straight after it starts. Blanks inside
// the text add to the indent.
struct Line {
  int indent;
  textio::ProgramText text;
};

// A line as the program writes it: its blanks, then its text.
std::string render(const Line& line);

// Identification block.
inline constexpr Line kAskNames{5, "Введите : Фамилию <Enter> ,Имя (русск.) <Enter>"_cp866};
inline constexpr Line kAskCountry{5, "Введите название страны Вашего подданства"_cp866};
// Asks for day and month only, answered on one line as in "15 мая"; the year comes from kYear.
inline constexpr Line kAskDate{5, "Введите через пробел число и месяц года "_cp866};
inline constexpr Line kAskGroup{5, "Введите номер своей группы"_cp866};

// Greeting: "Здравствуйте" + 3 blanks + given name + 2 blanks + surname + 2 blanks + "!!!".
inline constexpr Line kHello{10, "Здравствуйте"_cp866};
// Not a Line, because it follows the names on the greeting's line and an indent would have no
// meaning there. The blanks before it belong to neither text.
inline constexpr textio::ProgramText kHelloEnd = "!!!"_cp866;
// Screen lines in order from top to bottom; an entry with indent 0 and empty text is a blank line.
// Where a text has blanks of its own they count too: indent 9 and two leading blanks put the
// department's line after 11 blanks.
inline constexpr Line kIntroduction[] = {
    {0, ""_cp866},
    {15, "Вас приветствует коллега из рода IBM_XT."_cp866},
    {15, "Всегда к Вашим услугам !"_cp866},
    {0, ""_cp866},
    {8, "Вы приступаете к работе с программой CRAWLGND"_cp866},
    {9, "  кафедры охраны труда ВИКОР"_cp866},
    {14, "по оценке несущей способности грунта"_cp866},
    {8, "по СНиП 2.02.01-83 под нагруженной опорой крана."_cp866},
    {0, ""_cp866},
    {8, "Приготовьте исходные данные по расчетным значениям"_cp866},
    {11, "g1,c1,f1 физико-механ. характеристик грунта,"_cp866},
    {8, "весовым характеристикам крана, груза, грузозахвата,"_cp866},
    {12, "по габаритам опорной части гусеницы крана,"_cp866},
    {8, "по оценочному зн-ю эксцентриситета приложения сил"_cp866},
    {8, "давления крана относительно продольной и поперечной"_cp866},
    {20, "осей нагруженной гусеницы."_cp866},
    {0, ""_cp866},
    {20, "Будьте внимательны !!!"_cp866},
    {0, ""_cp866},
    {17, "Ж е л а ю    У с п е х а   ! ! !"_cp866},
    {0, ""_cp866},
    {0, ""_cp866},
};

inline constexpr Line kAskFileName{5, "Введите латинское имя файла с результ-ми (8 симв.)"_cp866};
// Three characters, the backslash being escaped. It belongs to the name shown on screen: for the
// entry crane1 that is e:\crane1.dat, while the file itself is crane1.dat in the current folder.
inline constexpr textio::ProgramText kDrivePrefix = "e:\\"_cp866;
inline constexpr textio::ProgramText kFileExtension = ".dat"_cp866;

// Listing heading. The line of the student and the date line carry values.
inline constexpr Line kHeadingTop[] = {
    {0, ""_cp866},
    {0, ""_cp866},
    {15, "Раздел   ОХРАНА ТРУДА"_cp866},
    {0, ""_cp866},
    {8, "Оценка несущей способности грунтового основания"_cp866},
    {10, "под нагруженной гусеницей при работе крана"_cp866},
    {0, ""_cp866},
};
inline constexpr Line kStudent{7, "ФИО"_cp866};
// Ends in a dash with no blank, so a group number written straight after it, such as 12, reads
// "V-12".
inline constexpr textio::ProgramText kGroupLabel = "Группа V-"_cp866;
inline constexpr Line kHeadingMiddle[] = {
    {0, ""_cp866},
    {15, "Консультант: доцент Тулимов"_cp866},
    {0, ""_cp866},
};
inline constexpr Line kDate{20, "Дата"_cp866};
// Fixed text, not taken from a clock or from the entries, so each listing carries the same year.
inline constexpr textio::ProgramText kYear = "1992 г."_cp866;

// Crane dialogue.
inline constexpr Line kAskCraneType[] = {
    {0, ""_cp866},
    {5, "Введите s4 - тип строительного крана:"_cp866},
};
// The answer gives three numbers in the order of the names: "4 1 0.5" means qk=4, gm=1, gu=0.5.
// The terminal tests wait for the end of the second line and expect the typed numbers on the line
// below, so a change of its wording must be made there too.
inline constexpr Line kAskWeights[] = {
    {5, "Введите через пробел расчетные зн-я qk,gm,gu -"_cp866},
    {5, "веса крана с противовесом, груза и грузозахвата:"_cp866},
};
// Takes el first, then eb: "0.5 0.25" in the worked example. The first line starts after 6 blanks,
// 5 from the indent and one in the text.
inline constexpr Line kAskEccentricities[] = {
    {5, " Введите чеерез пробел расч-е значения el,eb -"_cp866},
    {3, "эксцентриситета приложения сил давления крана на"_cp866},
    {3, "основание относит-но продольной и поперечной осей:"_cp866},
};
// Length before width: "3 1.5" is lg=3, bg=1.5.
inline constexpr Line kAskTrack[] = {
    {5, "Введите длину lg и ширину bg опорной поверхности"_cp866},
    {12, "нагруженной гусеницы:"_cp866},
};
// Three numbers, with the angle last and in degrees like the f1 row of the table below: "2 1 20"
// is g1=2, c1=1, f1=20.
inline constexpr Line kAskSoil[] = {
    {3, "Введите через пробел расчетные зн-я удельного"_cp866},
    {3, "веса g1, сцепления c1 и угла внутреннего трения f1 грунта"_cp866},
};
// The table is only shown; the user interpolates and types ng and nc. For f1=22, two fifths of the
// way from 20 to 25, ng is 2.88 + 0.4 * 2.99 = 4.076 and nc is 14.84 + 0.4 * 5.88 = 17.192. The
// worked example answers "1 1" at f1=20 and still runs to a normal end, so entries need not match
// the table. Cells must keep their widths for the bars to line up.
inline constexpr Line kCoefficientTable[] = {
    {3, "Коэффициенты ng,nc по данным табл.7 СНиП 2-02-01-83"_cp866},
    {0, "---------------------------------------------------------------"_cp866},
    {0, "| f1| 0  |  5 |  10 |  15 |  20 |  25 |  30 |  35 |  40 |  45 |"_cp866},
    {0, "| ng| 0  |0.20| 0.60| 1.35| 2.88| 5.87|12.39|27.50|66.01|177.6|"_cp866},
    {0, "| nc|5.14|6.49| 8.34|10.98|14.84|20.72|30.14|46.12|75.31|133.9|"_cp866},
    {0, "---------------------------------------------------------------"_cp866},
    {4, "Введите через пробелы коэффициенты ng,nc,"_cp866},
    {3, "интерполируя данные табл.7 СНиП 2-02-01-83"_cp866},
};
inline constexpr Line kLimitForceTitle{10, "Полученное предельное зн-е силы :"_cp866};
inline constexpr Line kNuScreen{15, "nu="_cp866};
inline constexpr textio::ProgramText kScreenPressure = "Сила давления="_cp866;
// The ">" is part of the text, so this wording fits only a pressure greater than the resistance.
inline constexpr textio::ProgramText kScreenResistance = "> Силы сопротивления= "_cp866;

// Listing groups.
inline constexpr Line kCraneAccepted{18, "Принимаем гусеничный кран "_cp866};
// Not yet in the listing while the weights are being asked for: a break at that prompt leaves the
// crane's line as the last one.
inline constexpr Line kWeightsTitle[] = {
    {18, "с весовыми характеристиками :"_cp866},
    {0, ""_cp866},
};
// The labels end at the equals sign, so a blank after it can only come from the number's field:
// 1.5 as fixed(5,2) gives " 1.50".
inline constexpr Line kQk{15, "Вес крана с противовесом qk="_cp866};
inline constexpr Line kGm{15, "Вес полеезного груза gm="_cp866};
inline constexpr Line kGu{15, "Вес грузовахвате gu="_cp866};
inline constexpr Line kTotalForceTitle[] = {
    {12, "Сила полного давления крана на основание:"_cp866},
    {0, ""_cp866},
};
inline constexpr Line kSigmaG{18, "sigma_g="_cp866};
inline constexpr Line kEl{10, "Вдоль гусеницы: el="_cp866};
inline constexpr Line kEb{10, "Поперек гусеницы: eb="_cp866};
inline constexpr Line kLg{5, "Длина опорной части гусеницы:lg="_cp866};
inline constexpr Line kBg{5, "Ширина опорной части гусеницы:bg="_cp866};
inline constexpr Line kL1{5, "Приведенная длина: l1="_cp866};
inline constexpr Line kB1{5, "Приведенная ширина: b1="_cp866};
inline constexpr Line kEta{5, "Параметр  eta="_cp866};
inline constexpr Line kShapeTitle{5, "Коэффициент формы опорной поверхности:"_cp866};
inline constexpr Line kEg{12, "eg="_cp866};
// Continues the line that kEg opens, hence no indent; its leading blank parts it from the value of
// eg.
inline constexpr textio::ProgramText kEc = " ec="_cp866;
inline constexpr Line kG1{8, "Удельный вес грунта g1="_cp866};
inline constexpr Line kC1{8, "Удельное сцепление грунта c1="_cp866};
inline constexpr Line kF1{8, "Угол внутреннего трения f1="_cp866};
inline constexpr Line kNg{3, "Коэффициент   ng="_cp866};
inline constexpr Line kNc{3, "Коэффициент   nc="_cp866};
inline constexpr Line kLimitForceListing[] = {
    {8, "Сила предельного сопротивления основания,"_cp866},
    {13, "слагаемого из связного грунта:"_cp866},
};
// Same indent and text as kNuScreen, but a separate constant: changing the screen's label leaves
// the listing's as it was.
inline constexpr Line kNuListing{15, "nu="_cp866};
inline constexpr Line kCheckTitle[] = {
    {0, ""_cp866},
    {10, "Проверка усовия прочности основания"_cp866},
    {7, "под действием сил давления работающего крана"_cp866},
    {0, ""_cp866},
};
// With kFailNu it forms one line, "sigma_g=" value " > nu=" value. The sign is fixed text, so the
// comparison has to be settled before this pair or the kHoldSigma pair is picked.
inline constexpr Line kFailSigma{3, "sigma_g="_cp866};
inline constexpr textio::ProgramText kFailNu = " > nu="_cp866;
inline constexpr Line kFailVerdict[] = {
    {0, ""_cp866},
    {3, "Основание не выдержит давления нагруж-й опоры крана !"_cp866},
    {8, "Возможно аварийное опрокидывание крана"_cp866},
    {6, "при внезапном выпоре грунта под его опорой !!!"_cp866},
    {3, "Приведите обоснованное техническое решение по усилению"_cp866},
    {10, "грунтового основания в месте работы крана."_cp866},
    {0, ""_cp866},
};
inline constexpr Line kHoldSigma{3, "Сила дав-я="_cp866};
// Unlike kFailNu it has no blank in front, so the "<" stands directly against whatever is written
// before it.
inline constexpr textio::ProgramText kHoldNu = "< Силы сопрот-я="_cp866;
// The counterpart of kFailVerdict: the two state opposite outcomes, so a listing can carry just
// one of them.
inline constexpr Line kHoldVerdict[] = {
    {0, ""_cp866},
    {3, "Грунтовое основание выдержит опорное давление"_cp866},
    {10, "самоходного монтажного крана !"_cp866},
    {0, ""_cp866},
    {3, "Работа крана на данном грунтовом основании возможна -"_cp866},
    {12, "выпора грунта не ожидается !!!"_cp866},
    {0, ""_cp866},
    {19, "*"_cp866},
};
// Neither verdict includes these closing lines, so they have to be written separately.
inline constexpr Line kTail[] = {
    {3, "ВИКОР."_cp866},
    {12, "кафедра Охраны труда. Москва - 1992"_cp866},
};

// Closing screen.
inline constexpr Line kDone{7, "Работа программы CRAWLGND закончилась успешно !"_cp866};
inline constexpr Line kSeeFile{5, "Результаты работы программы смотри в файле:"_cp866};
inline constexpr Line kFarewell{15, "ВИКОР. Кафедра охраны труда. Москва-1992 г."_cp866};
// The trailing blank keeps the cursor off the text. The empty last line of the worked example's
// input is the Enter asked for here.
inline constexpr Line kPressEnter{0, "Нажмите <ENTER> для выхода в NORTON. "_cp866};

// The answer to -h and --help, before the lines that every program's help
// ends with (the options, and where the full description is).
inline constexpr textio::ProgramText kHelp =
    "CRAWLGND - несущая способность грунта под гусеницей крана.\n"
    "Спрашивает данные крана, груза, грунта и имя файла результатов;\n"
    "расчет записывается в текущей папке в файл ИМЯ.dat (кодовая страница 866),\n"
    "на экране программа называет его e:\\ИМЯ.dat.\n"_cp866;
}  // namespace crawlgnd
