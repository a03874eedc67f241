// Every text SLABFIRE writes on the screen or into its results listing, as the
// program shows it (written in UTF-8 here, held as code page 866 bytes made
// while the program is built).
// Misspellings, trailing blanks and the Latin letters inside Russian words
// ("Cтепень", "Алгоpитм") are the program's own and must stay.
#pragma once

#include <array>
#include <string_view>

#include "cp866.h"

namespace slabfire::texts {

using textio::literals::operator""_cp866;

// The identification block.
inline constexpr textio::ProgramText kAskSurname = "        Введите свою фамилию (русск.)"_cp866;
// Asked second but shown first: the greeting puts the given name before the surname, so the two
// entries have to be kept apart until then.
inline constexpr textio::ProgramText kAskGivenName = "             Введите свое имя"_cp866;
inline constexpr textio::ProgramText kAskCountry =
    "   Введите название страны Вашего подданства"_cp866;
// The answer is the bare number. kGroupMark brings the fixed part of the group's name, so the
// entry 12 follows its hyphen as "Гр.V-12".
inline constexpr textio::ProgramText kAskGroup = "          Введите номер своей группы"_cp866;
// Day and month are typed as one entry with a blank inside, such as "15 мая". The year is not
// asked for, because kYear holds it as fixed text. The trailing blank belongs to the text.
inline constexpr textio::ProgramText kAskDate = "   Введите через пробел число и месяц года "_cp866;

// The greeting line: kHello + GivenName + 2 blanks + Surname + kHelloEnd.
inline constexpr textio::ProgramText kHello = "          Здравствуйте   "_cp866;
// The two leading blanks part the surname from the marks. With the entries Иванов and Пётр the
// pieces join to "Здравствуйте   Пётр  Иванов  !!!" behind the indent of kHello.
inline constexpr textio::ProgramText kHelloEnd = "  !!!"_cp866;

// The introduction after the greeting, up to the first pause.
inline constexpr std::array<textio::ProgramText, 9> kIntroduction = {
    "          Вас приветствует от автора"_cp866,
    "         Ваш коллега комппьютер IBM_XT."_cp866,
    "   Мы приступаем с Вами к работе на АРМ специалиста"_cp866,
    "     с компьютерной программой SLABFIRE,opal_v.1.93"_cp866,
    "        (алгоритм, программа: доц. Тулимов)"_cp866,
    "             кафедры охраны труда ВИКОР"_cp866,
    "   по Оценке предела огнестойкости в условиях стандартного"_cp866,
    "    пожара плоских ж.б. плит перекрытия сплошного сечения"_cp866,
    "       с одноряной однородной ненапрягаемой арматурой."_cp866,
};
// The answer to a pause is an empty line. In the entries of the waiting test it is the blank one
// between the date and the file name.
inline constexpr textio::ProgramText kPressEnter =
    "       Для продолжения диалога нажмите клавишу <Enter>"_cp866;

// The scenario and advice screen.
inline constexpr std::array<textio::ProgramText, 20> kScenario = {
    "       Мы будем работать с Вами в Диалоговом режиме"_cp866,
    "                 п о   с ц е н а р и ю"_cp866,
    "   ┌──────────────────┐      ┌───────────────────┐ "_cp866,
    "   │   Запрос ПЭВМ    │ ===> │    Ввод данных    │ "_cp866,
    "   │с экрана монитора │ <=== │запрашиваемого типа│ "_cp866,
    "   │ на ввод данных   │      │   Пользователем   │ "_cp866,
    "   │  нужного типа    │      │ с клавиатуры ПЭВМ │ "_cp866,
    "   ┴──────────────────┴      ┴───────────────────┴ "_cp866,
    "             Приготовьте Входные Данные "_cp866,
    " по геометрическим и физико-механическим характеристикам"_cp866,
    "             конструкции и ее материала."_cp866,
    "               Будьте Внимательны   ! ! ! "_cp866,
    "  Напоминаюю, что знание Размерностй Физичских Величин"_cp866,
    "        гарантия точности полученных результатов"_cp866,
    "           и Надежности Практических Выводов"_cp866,
    "    при их интерппретации Пользователем-дипСциалистом."_cp866,
    "            Ж е л а ю    У с п е х а    !!!"_cp866,
    ""_cp866,
    "                         Ваш коллега IBM_XT."_cp866,
    ""_cp866,
};

// The name is typed without an extension, since kExtension is added to it: slab1 gives slab1.dat.
// The waiting test looks for its listing under that name.
inline constexpr textio::ProgramText kAskFileName =
    "     Введите латинское имя файла с результ-ми (8 симв.)"_cp866;

// The heading of the listing. Line 14 (the student) and line 18 (the date) are
// built from the entries.
inline constexpr std::array<textio::ProgramText, 13> kHeadingTop = {
    "  <Листинг результатов работы программы SLABFIRE,pal"_cp866,
    ""_cp866,
    ""_cp866,
    "  ВИКОР"_cp866,
    "               Гидротехнический факультет"_cp866,
    ""_cp866,
    "                  Раздел ОХРАНА ТРУДА"_cp866,
    ""_cp866,
    "             ОЦЕНКА  ПРЕДЕЛА  ОГНЕСТОЙКОСТИ"_cp866,
    "      плоских ж.б. плит перекрытия сплошного сечения"_cp866,
    "         с однородной ненапрягаемой арматурой "_cp866,
    "           в условиях стандартного пожара"_cp866,
    ""_cp866,
};
inline constexpr textio::ProgramText kStudent = "   Дипломник:  "_cp866;
// Stands inside the student's line and brings its own two blanks as a separator. It ends in a
// hyphen, so the group number has to follow with nothing between.
inline constexpr textio::ProgramText kGroupMark = "  Гр.V-"_cp866;
// A complete line, unlike kStudent and kDate, which wait for an entry to finish them.
inline constexpr textio::ProgramText kConsultant =
    "               Консультант: доцент Тулимов"_cp866;
// The typed day and month go between this and kYear. The entry "15 мая" gives "Дата 15 мая 1993
// г.", the blank before the entry coming from here and the one after it from kYear.
inline constexpr textio::ProgramText kDate = "                    Дата "_cp866;
inline constexpr textio::ProgramText kYear = " 1993 г."_cp866;

// The required fire rating.
inline constexpr textio::ProgramText kAskNormFire =
    "  Введите степень огнестойкости обьекта (арабск.)"_cp866;
// One sentence split over two lines, so both must be shown, in this order. No unit is named, but
// the calculated limit is titled in hours and is judged against this one, so the entry 0.75 means
// 45 minutes.
inline constexpr std::array<textio::ProgramText, 2> kAskNormLimit = {
    "  Введите требуемый предел огнестойкости для ж.б. плит"_cp866,
    "            перекрытия/покрытия:"_cp866,
};
// Counterpart of kResultsHeading: this one stands over the values that were typed, the other over
// those that were calculated.
inline constexpr textio::ProgramText kInputHeading =
    "     ________________Входные данные:__________________"_cp866;
// The first letter is a Latin C, held as byte 0x43, where the Cyrillic letter of the same shape
// would be 0x91. Retyping the word changes the output without any visible difference, and a search
// for the Cyrillic spelling does not find this line.
inline constexpr textio::ProgramText kNormFireTitle =
    "  Cтепень огнестойкости обьекта по нормам СНиП"_cp866;
// From here on most values have a title that says in words what they are and a label that ends in
// "=" for the number to follow. The pair has to stay together, as the label alone gives just a
// symbol.
inline constexpr textio::ProgramText kNormFireLabel = "            NormFire="_cp866;
inline constexpr textio::ProgramText kNormLimitTitle =
    "  Требуемый по СНиП 2.01.02-85 предел огнестойкости:"_cp866;
inline constexpr textio::ProgramText kNormLimitLabel = "            NormLimit="_cp866;

// Table 1 and the concrete data.
inline constexpr std::array<textio::ProgramText, 14> kTable1 = {
    "     Таблица_1. Коэффициенты k_bet,k1_bet снижения прочности"_cp866,
    " ┌───────────┬──────┬──────┬──────┬──────┬──────┬──────┐"_cp866,
    " │ Плотность │      │      │      │      │      │      │"_cp866,
    " │  бетона,  │  500 │ 1000 │ 1500 │ 2000 │ 2350 │ 2450 │"_cp866,
    " │ ro_0,kH/m3│      │      │      │      │      │      │"_cp866,
    " ├───────────┼──────┼──────┼──────┼──────┼──────┼──────┤"_cp866,
    " │   k_bet   │ 0.46 │ 0.55 │ 0.58 │ 0.60 │ 0.62 │ 0.65 │"_cp866,
    " ├───────────┼──────┼──────┼──────┼──────┼──────┼──────┤"_cp866,
    " │ Плотность │      │      │      │      │      │      │"_cp866,
    " │  бетона,  │  500 │  800 │ 1100 │ 1400 │ 1700 │ 2000 │"_cp866,
    " │ ro_0,kH/m3│      │      │      │      │      │      │"_cp866,
    " ├───────────┼──────┼──────┼──────┼──────┼──────┼──────┤"_cp866,
    " │  k1_bet   │ 1.0  │  0.9 │ 0.8  │ 0.7  │ 0.6  │ 0.5  │"_cp866,
    " └───────────┴──────┴──────┴──────┴──────┴──────┴──────┘"_cp866,
};
// Two numbers are asked for in one entry, w first and ro_w second, as in "3 2400". The order in
// the prompt is the one the user follows, so it must agree with the order in which the numbers are
// read.
inline constexpr std::array<textio::ProgramText, 2> kAskMoisture = {
    "     Введите через пробел экслуатационную влажность w "_cp866,
    "         и плотность бетона ro_w при этой влажности "_cp866,
};
// The two coefficients come from separate halves of table 1, each with its own row of densities.
// In the example entry "0.62 0.5", 0.62 stands under 2350 in the upper half and 0.5 under 2000 in
// the lower.
inline constexpr textio::ProgramText kAskStrength =
    "     Введите через пробел значение коэффициентов k_bet,k1_bet"_cp866;
inline constexpr textio::ProgramText kMoistureTitle =
    "          Влажность бетона эксплуатационная:"_cp866;
// Although w and ro_w are typed together, each has a title and a label of its own here.
inline constexpr textio::ProgramText kMoistureLabel = "                  w="_cp866;
inline constexpr textio::ProgramText kDensityTitle =
    "          Плотность бетона при эксплуатационной влажности:"_cp866;
inline constexpr textio::ProgramText kDensityLabel = "                  ro_w="_cp866;
// The plural title covers both coefficients, so kK1BetLabel has none of its own.
inline constexpr textio::ProgramText kStrengthTitle =
    "     Коэффициенты снижения прочности бетона при прогреве:"_cp866;
inline constexpr textio::ProgramText kKBetLabel = "          k_bet="_cp866;
// The two leading blanks keep this label clear of whatever stands before it, such as the value
// after kKBetLabel.
inline constexpr textio::ProgramText kK1BetLabel = "  k1_bet="_cp866;

// Table 2 in its first form, shown before the thermal entries.
inline constexpr std::array<textio::ProgramText, 28> kTable2 = {
    "     Таблица_2. Эначения параметров a,b при определении"_cp866,
    "        температурных коэффициентов теплопроводности и"_cp866,
    "          c,d - удельной теплоемкости по формулам:"_cp866,
    "              lambda_m=a+b*t, c=c+d*t"_cp866,
    " ┌──────────────────┬─────────┬─────────────────────────────────┐"_cp866,
    " │                  │ Средняя │ Параметры для оценки темпер-ных │"_cp866,
    " │ М а т е р и а л  │плотность│значений уделной теплороводности,│"_cp866,
    " │   конструкции    │ бетона. │Вт/м.гр_С, и телоемкости,кДж/кг.ч│"_cp866,
    " │                  │  кг/м3  │   a   │    b    │  c   │    d   │"_cp866,
    " ├──────────────────┼─────────┼───────┼─────────┼──────┼────────┤"_cp866,
    " │ТяжБетон: КрупЗап │  2350   │ 1.20  │ -3.5e-4 │ 0.71 │ 8.4e-4 │"_cp866,
    " │ из СиликатПород  │         │       │         │      │        │"_cp866,
    " ├──────────────────┼─────────┼───────┼─────────┼──────┼────────┤"_cp866,
    " │ТяжБетон: КрупЗап │  2350   │ 1.14  │ -5.5e-4 │ 0.71 │ 8.4e-4 │"_cp866,
    " │ из КарбонатПород │         │       │         │      │        │"_cp866,
    " ├──────────────────┼─────────┼───────┼─────────┼──────┼────────┤"_cp866,
    " │ Легкий: КрупЗап  │  1600   │ 0.36  │  1.2e-4 │ 0.83 │ 4.2e-4 │"_cp866,
    " │ из Керамзита     │         │       │         │      │        │"_cp866,
    " ├──────────────────┼─────────┼───────┼─────────┼──────┼────────┤"_cp866,
    " │ КерамзитоПерлито │  1200   │ 0.18  │  0.8e-4 │ 0.92 │ 4.8e-4 │"_cp866,
    " │     Бетон        │         │       │         │      │        │"_cp866,
    " ├──────────────────┼─────────┼───────┼─────────┼──────┼────────┤"_cp866,
    " │Легкий:Круп/Мелкий│   750   │ 0.19  │  0.8e-4 │ 0.92 │ 6.3e-4 │"_cp866,
    " │   Заполнитель    │         │       │         │      │        │"_cp866,
    " │ из Керамзита     │         │       │         │      │        │"_cp866,
    " ├──────────────────┼─────────┼───────┼─────────┼──────┼────────┤"_cp866,
    " │ Арматурная сталь │         │   65  │ -0.048  │ 0.44 │ 6.3e-4 │"_cp866,
    " └──────────────────┴─────────┴───────┴─────────┴──────┼────────┘"_cp866,
};
// The lines (by index from 0) in which the second form, shown after the
// entries, differs from the first.
struct TableLine {
  // Position in kTable2, counted from 0. Nothing here ties the number to the row it means, so a
  // line inserted in or removed from kTable2 calls for new numbers in kTable2Second.
  int index;
  // Replaces the whole line and not just the changed number, so a table row needs the same width
  // and the same column borders as the row it stands in for, or the frame breaks.
  textio::ProgramText text;
};
inline constexpr std::array<TableLine, 5> kTable2Second = {{
    {3, "              lambda_m=a+b*t_cr, c=c+d*t_cr"_cp866},
    {10, " │ТяжБетон: КрупЗап │  2350   │ 1.20  │ -3.5e-4 │ 0.71 │ 8.3e-4 │"_cp866},
    {13, " │ТяжБетон: КрупЗап │  2350   │ 1.14  │ -5.5e-4 │ 0.71 │ 8.3e-4 │"_cp866},
    {19, " │ КерамзитоПерлито │  1200   │ 0.18  │  0.8e-5 │ 0.92 │ 4.8e-4 │"_cp866},
    {22, " │Легкий:Круп/Мелкий│   750   │ 0.19  │  0.8e-4 │ 0.92 │ 4.8e-4 │"_cp866},
}};
// a comes first, then b, which is negative for the heavy concretes and for steel, whose
// conductivity falls as they heat up. The example entry "1.20 -3.5e-4" is the silicate row of
// table 2.
inline constexpr std::array<textio::ProgramText, 2> kAskConductivity = {
    "     Введите через пробел зн-я параметров a,b для оценки"_cp866,
    "      темературозависимых коэффициентов теплопроводности."_cp866,
};
// Typed while the first form of table 2 is the one shown, so the example entry "0.71 8.4e-4"
// agrees with that form; the second form prints 8.3e-4 in the same row.
inline constexpr std::array<textio::ProgramText, 2> kAskHeat = {
    "     Введите через пробел зн-я параметров c,d для оценки"_cp866,
    "      темературозависимых коэффициентов теплоемкости."_cp866,
};

// Table 3 and the steel data.
inline constexpr std::array<textio::ProgramText, 24> kTable3 = {
    "    Таблица_3. Физико-механические характеристики стержневой"_cp866,
    "      арматуыры и коэффициенты условий ее работы при режиме"_cp866,
    "                       стандартного пожара"_cp866,
    " ┌──────────────────┬─────────────────┬─────────┐"_cp866,
    " │  Класс/Марка/    │ ФизМех характ-ки│ Критич. │"_cp866,
    " │    Профиль       │арматурной стали │температ.│"_cp866,
    " │  арматурной      │   R_st  │  E_st │  T_cr   │"_cp866,
    " │    стали         │    МПа  │  МПа  │ град С  │"_cp866,
    " ├──────────────────┼─────────┼───────┼─────────┤"_cp866,
    " │     А-1, Ст.3    │   240   │  2.1  │   510   │"_cp866,
    " │    #А-2, Ст.5    │   300   │  2.1  │   520   │"_cp866,
    " │ То же, Ст.10 гт  │   300   │  2.1  │   510   │"_cp866,
    " │ А-3, Ст.10 ХНДП  │   390   │  2.1  │   500   │"_cp866,
    " │  #А-3, Ст.25Г2С  │   400   │  2    │   550   │"_cp866,
    " │  То же, Ст.35ГС  │   400   │  2    │   550   │"_cp866,
    " │  #А-2в, Ст.5     │   450   │  2.1  │   500   │"_cp866,
    " │ #А-3в, Ст.25Г2С  │   550   │  2    │   520   │"_cp866,
    " │  То же, Ст.35ГС  │   550   │  2    │   520   │"_cp866,
    " │ #А-4, Ст.80С     │   600   │  2    │   510   │"_cp866,
    " ├──────────────────┴─────────┴───────┴─────────┤"_cp866,
    " │ Примечание: 1. Символом # обозначена арматура│"_cp866,
    " │ периодического профиля. 2. Не помечена симво-│"_cp866,
    " │ лом # - круглая арматура.                    │"_cp866,
    " └──────────────────────────────────────────────┘"_cp866,
};
// Both numbers are typed as table 3 prints them, so E_st is entered as 2.1 or 2 without a power of
// ten. The example entry "390 2.1" is the row "А-3, Ст.10 ХНДП".
inline constexpr std::array<textio::ProgramText, 2> kAskSteel = {
    "  Введите через пробел зн-я ФизМех характеристик арматуры"_cp866,
    "            R_st,E_st"_cp866,
};
inline constexpr textio::ProgramText kResistanceTitle =
    "  Расчетное сопротивление арматуры при 20 град С:"_cp866;
inline constexpr textio::ProgramText kResistanceLabel = "            R_st="_cp866;
inline constexpr textio::ProgramText kModulusTitle =
    "        Модуль уругости АрмСтали при 20 град С:"_cp866;
inline constexpr textio::ProgramText kModulusLabel = "            E_st="_cp866;
// T_cr is the last column of table 3 and has to be taken from the same row as R_st and E_st. For
// the example's 390 and 2.1 that is 500.
inline constexpr std::array<textio::ProgramText, 2> kAskCritical = {
    "  Введите по данным Таблицы_3 значения критической "_cp866,
    "        температуры T_cr. АрмСтали при 20 град С:"_cp866,
};
inline constexpr textio::ProgramText kCriticalTitle =
    "  Критическая температура заданной арматурной стали:"_cp866;
inline constexpr textio::ProgramText kCriticalLabel = "            T_cr="_cp866;

// The reinforcement groups.
inline constexpr std::array<textio::ProgramText, 2> kAskGroups = {
    "        Введите число групп АрмСтержней одного класса,"_cp866,
    "        но разного диаметра - n"_cp866,
};
// Number of bars and diameter form one entry, and the cover is a separate one. The example types
// "4 0.012" and then "0.02"; the prompts name no unit, so the scale of the numbers is left to the
// user.
inline constexpr textio::ProgramText kAskBars =
    "        Введите число m и диаметр dj АрмСтержней"_cp866;
inline constexpr textio::ProgramText kAskCover =
    "        Введите защитный слой бетона yj для этих АрмСтержней"_cp866;
// Close to kAskBars but not the same text: it adds the class of the bars, and kAskGroupCover
// likewise leaves out the yj of kAskCover. The two pairs cannot be merged without changing what
// the screen shows.
inline constexpr textio::ProgramText kAskGroupBars =
    "        Введите число m и диаметр dj АрмСтержней 1-го класса,"_cp866;
inline constexpr textio::ProgramText kAskGroupCover =
    "        Введите защитный слой бетона для этих АрмСтержней"_cp866;

// The slab thickness and the results heading.
inline constexpr textio::ProgramText kAskThickness =
    "  Введите толщину плиты перекрытия/покрытия h"_cp866;
// The example gives 0.2 here, on the same scale as its diameter 0.012 and cover 0.02.
inline constexpr textio::ProgramText kThicknessTitle =
    "  Толщина сечения плиты перекрытия/покрытия:"_cp866;
inline constexpr textio::ProgramText kThicknessLabel = "            h="_cp866;
inline constexpr textio::ProgramText kResultsHeading =
    " _____________Результаты счета:________________"_cp866;

// The calculation.
inline constexpr textio::ProgramText kConductivityTitle =
    "  Коэффициент теплопроводности при 450 град С:"_cp866;
inline constexpr textio::ProgramText kConductivityLabel = "          lambda_m="_cp866;
inline constexpr textio::ProgramText kHeatTitle =
    "  Уд. коэффициент теплоемкости бетона при 450 град С:"_cp866;
// The same step for c + d*t: 0.71 and 8.4e-4 give 0.71 + 0.378 = 1.088 at 450 degrees. The
// temperature is part of the title's wording, so a calculation at another one would need new
// titles here and in kConductivityTitle.
inline constexpr textio::ProgramText kHeatLabel = "  term_c="_cp866;
inline constexpr textio::ProgramText kDiffusivityTitle =
    "  Коэффициент температуропроводности приведенный:"_cp866;
inline constexpr textio::ProgramText kDiffusivityLabel = "  a_red="_cp866;
// This title and kDenominatorTitle describe x_star and r by their place in the expression for
// TauLimit. If that expression is rearranged, both titles have to be checked against it.
inline constexpr textio::ProgramText kNumeratorTitle =
    "        Числитель в выражении расчетного TauLimit:"_cp866;
inline constexpr textio::ProgramText kNumeratorLabel = "            x_star="_cp866;
inline constexpr textio::ProgramText kDenominatorTitle =
    "  Знаменатель в выражении расчетного TauLimit :"_cp866;
inline constexpr textio::ProgramText kDenominatorLabel = "            r="_cp866;
inline constexpr textio::ProgramText kLimitTitle =
    "        Расчетный предел огнестойкости ж.б. плиты, час:"_cp866;
// Written with a blank before "=", while kProductLabel has none. They mark two different values,
// the limit before and after the section coefficient, so one text cannot serve for both.
inline constexpr textio::ProgramText kLimitLabel = "          TauLimit ="_cp866;
// The coefficient scales the calculated limit: 1 leaves it as it is, while 0.9 for a hollow-core
// slab turns 1 hour into 0.9 hour, or 54 minutes.
inline constexpr std::array<textio::ProgramText, 2> kAskSection = {
    "  Введите коэффициент равный 1 для ж.б. плит"_cp866,
    "  сплошного сечения и 0.9 - многопустотных"_cp866,
};

// The verdict: title, met or not met, the product and the margin, and the
// advice of a limit that falls short.
inline constexpr textio::ProgramText kVerdictTitle =
    "        Требования СНиП 2.01.02-85 на огнестойксть"_cp866;
// Finishes the sentence that kVerdictTitle begins, so it makes sense just below that title. The
// same holds for kVerdictNotMet, which differs by the one word "не".
inline constexpr textio::ProgramText kVerdictMet =
    "            ж.б. плит перекрытия выполняются !"_cp866;
inline constexpr textio::ProgramText kVerdictNotMet =
    "            ж.б. плит перекрытия не выполняются !"_cp866;
inline constexpr textio::ProgramText kProductLabel = "            TauLimit="_cp866;
// The ":=" is part of the text, unlike the plain "=" of the other labels.
inline constexpr textio::ProgramText kMarginLabel = "            DeltaFire:="_cp866;
// One sentence runs through all five lines, so they are to be shown together and in order. The
// quotation marks are escaped for the compiler and appear as plain ones.
inline constexpr std::array<textio::ProgramText, 5> kAdvice = {
    "        Необходимо принятие эффективного технического"_cp866,
    "          решения по усилению огнестойксти ж.б. плиты"_cp866,
    "            перекрытия, что должно найти отражение "_cp866,
    "          в тексте Раздела \"Охрана труда\" Пояснительной"_cp866,
    "                  записки дипломного проекта."_cp866,
};

// The closing block of the listing and the closing screens.
inline constexpr std::array<textio::ProgramText, 5> kClosingBlock = {
    "@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@"_cp866,
    "  ВИКОР"_cp866,
    "                 кафедра Охраны труда"_cp866,
    "      Алгоpитм, поpогpамма: доц. Тулимов"_cp866,
    "            Москва - 24 января/16 июня 1994"_cp866,
};
// The second line ends in the drive and a single backslash, spelled out here and not taken from
// kDrive. Another drive would have to be changed in both places and in kHelp.
inline constexpr std::array<textio::ProgramText, 2> kFinished = {
    "       Работа программы SLABFIRE закончилась успешно !"_cp866,
    "     Результаты работы программы смотри в файле: e:\\"_cp866,
};
// Made of blanks alone, and they are its whole content: trimming it would leave nothing to indent
// with.
inline constexpr textio::ProgramText kFileNameIndent = "               "_cp866;
// The last prompt of the dialogue. The empty entry that closes the example's list answers it.
inline constexpr textio::ProgramText kPressEnterToLeave =
    "Нажмите <ENTER> для выхода в NORTON"_cp866;

// The path of the listing: kDrive + the typed name + kExtension.
inline constexpr textio::ProgramText kDrive = "e:\\"_cp866;
inline constexpr textio::ProgramText kExtension = ".dat"_cp866;

// The answer to -h and --help, before the lines that every program's help
// ends with (the options, and where the full description is).
inline constexpr textio::ProgramText kHelp =
    "SLABFIRE - предел огнестойкости железобетонной плиты перекрытия.\n"
    "Спрашивает данные бетона, арматуры, плиты и имя файла результатов;\n"
    "расчет записывается в текущей папке в файл ИМЯ.dat (кодовая страница 866),\n"
    "на экране программа называет его e:\\ИМЯ.dat.\n"_cp866;
}  // namespace slabfire::texts
