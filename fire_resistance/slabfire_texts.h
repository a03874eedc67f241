// Every text SLABFIRE writes on the screen or into its results listing, as the
// program shows it (UTF-8 here; converted to code page 866 when written).
// Misspellings, trailing blanks and the Latin letters inside Russian words
// ("Cтепень", "Алгоpитм") are the program's own and must stay.
#pragma once

#include <array>
#include <string_view>

namespace slabfire::texts {

// The identification block.
inline constexpr std::string_view kAskSurname = "        Введите свою фамилию (русск.)";
inline constexpr std::string_view kAskGivenName = "             Введите свое имя";
inline constexpr std::string_view kAskCountry = "   Введите название страны Вашего подданства";
inline constexpr std::string_view kAskGroup = "          Введите номер своей группы";
inline constexpr std::string_view kAskDate = "   Введите через пробел число и месяц года ";

// The greeting line: kHello + GivenName + 2 blanks + Surname + kHelloEnd.
inline constexpr std::string_view kHello = "          Здравствуйте   ";
inline constexpr std::string_view kHelloEnd = "  !!!";

// The introduction after the greeting, up to the first pause.
inline constexpr std::array<std::string_view, 9> kIntroduction = {
    "          Вас приветствует от автора",
    "         Ваш коллега комппьютер IBM_XT.",
    "   Мы приступаем с Вами к работе на АРМ специалиста",
    "     с компьютерной программой SLABFIRE,opal_v.1.93",
    "        (алгоритм, программа: доц. Тулимов)",
    "             кафедры охраны труда ВИКОР",
    "   по Оценке предела огнестойкости в условиях стандартного",
    "    пожара плоских ж.б. плит перекрытия сплошного сечения",
    "       с одноряной однородной ненапрягаемой арматурой.",
};
inline constexpr std::string_view kPressEnter =
    "       Для продолжения диалога нажмите клавишу <Enter>";

// The scenario and advice screen.
inline constexpr std::array<std::string_view, 20> kScenario = {
    "       Мы будем работать с Вами в Диалоговом режиме",
    "                 п о   с ц е н а р и ю",
    "   ┌──────────────────┐      ┌───────────────────┐ ",
    "   │   Запрос ПЭВМ    │ ===> │    Ввод данных    │ ",
    "   │с экрана монитора │ <=== │запрашиваемого типа│ ",
    "   │ на ввод данных   │      │   Пользователем   │ ",
    "   │  нужного типа    │      │ с клавиатуры ПЭВМ │ ",
    "   ┴──────────────────┴      ┴───────────────────┴ ",
    "             Приготовьте Входные Данные ",
    " по геометрическим и физико-механическим характеристикам",
    "             конструкции и ее материала.",
    "               Будьте Внимательны   ! ! ! ",
    "  Напоминаюю, что знание Размерностй Физичских Величин",
    "        гарантия точности полученных результатов",
    "           и Надежности Практических Выводов",
    "    при их интерппретации Пользователем-дипСциалистом.",
    "            Ж е л а ю    У с п е х а    !!!",
    "",
    "                         Ваш коллега IBM_XT.",
    "",
};

inline constexpr std::string_view kAskFileName =
    "     Введите латинское имя файла с результ-ми (8 симв.)";

// The heading of the listing. Line 14 (the student) and line 18 (the date) are
// built from the entries.
inline constexpr std::array<std::string_view, 13> kHeadingTop = {
    "  <Листинг результатов работы программы SLABFIRE,pal",
    "",
    "",
    "  ВИКОР",
    "               Гидротехнический факультет",
    "",
    "                  Раздел ОХРАНА ТРУДА",
    "",
    "             ОЦЕНКА  ПРЕДЕЛА  ОГНЕСТОЙКОСТИ",
    "      плоских ж.б. плит перекрытия сплошного сечения",
    "         с однородной ненапрягаемой арматурой ",
    "           в условиях стандартного пожара",
    "",
};
inline constexpr std::string_view kStudent = "   Дипломник:  ";
inline constexpr std::string_view kGroupMark = "  Гр.V-";
inline constexpr std::string_view kConsultant = "               Консультант: доцент Тулимов";
inline constexpr std::string_view kDate = "                    Дата ";
inline constexpr std::string_view kYear = " 1993 г.";

// The required fire rating.
inline constexpr std::string_view kAskNormFire =
    "  Введите степень огнестойкости обьекта (арабск.)";
inline constexpr std::array<std::string_view, 2> kAskNormLimit = {
    "  Введите требуемый предел огнестойкости для ж.б. плит",
    "            перекрытия/покрытия:",
};
inline constexpr std::string_view kInputHeading =
    "     ________________Входные данные:__________________";
inline constexpr std::string_view kNormFireTitle = "  Cтепень огнестойкости обьекта по нормам СНиП";
inline constexpr std::string_view kNormFireLabel = "            NormFire=";
inline constexpr std::string_view kNormLimitTitle =
    "  Требуемый по СНиП 2.01.02-85 предел огнестойкости:";
inline constexpr std::string_view kNormLimitLabel = "            NormLimit=";

// Table 1 and the concrete data.
inline constexpr std::array<std::string_view, 14> kTable1 = {
    "     Таблица_1. Коэффициенты k_bet,k1_bet снижения прочности",
    " ┌───────────┬──────┬──────┬──────┬──────┬──────┬──────┐",
    " │ Плотность │      │      │      │      │      │      │",
    " │  бетона,  │  500 │ 1000 │ 1500 │ 2000 │ 2350 │ 2450 │",
    " │ ro_0,kH/m3│      │      │      │      │      │      │",
    " ├───────────┼──────┼──────┼──────┼──────┼──────┼──────┤",
    " │   k_bet   │ 0.46 │ 0.55 │ 0.58 │ 0.60 │ 0.62 │ 0.65 │",
    " ├───────────┼──────┼──────┼──────┼──────┼──────┼──────┤",
    " │ Плотность │      │      │      │      │      │      │",
    " │  бетона,  │  500 │  800 │ 1100 │ 1400 │ 1700 │ 2000 │",
    " │ ro_0,kH/m3│      │      │      │      │      │      │",
    " ├───────────┼──────┼──────┼──────┼──────┼──────┼──────┤",
    " │  k1_bet   │ 1.0  │  0.9 │ 0.8  │ 0.7  │ 0.6  │ 0.5  │",
    " └───────────┴──────┴──────┴──────┴──────┴──────┴──────┘",
};
inline constexpr std::array<std::string_view, 2> kAskMoisture = {
    "     Введите через пробел экслуатационную влажность w ",
    "         и плотность бетона ro_w при этой влажности ",
};
inline constexpr std::string_view kAskStrength =
    "     Введите через пробел значение коэффициентов k_bet,k1_bet";
inline constexpr std::string_view kMoistureTitle = "          Влажность бетона эксплуатационная:";
inline constexpr std::string_view kMoistureLabel = "                  w=";
inline constexpr std::string_view kDensityTitle =
    "          Плотность бетона при эксплуатационной влажности:";
inline constexpr std::string_view kDensityLabel = "                  ro_w=";
inline constexpr std::string_view kStrengthTitle =
    "     Коэффициенты снижения прочности бетона при прогреве:";
inline constexpr std::string_view kKBetLabel = "          k_bet=";
inline constexpr std::string_view kK1BetLabel = "  k1_bet=";

// Table 2 in its first form, shown before the thermal entries.
inline constexpr std::array<std::string_view, 28> kTable2 = {
    "     Таблица_2. Эначения параметров a,b при определении",
    "        температурных коэффициентов теплопроводности и",
    "          c,d - удельной теплоемкости по формулам:",
    "              lambda_m=a+b*t, c=c+d*t",
    " ┌──────────────────┬─────────┬─────────────────────────────────┐",
    " │                  │ Средняя │ Параметры для оценки темпер-ных │",
    " │ М а т е р и а л  │плотность│значений уделной теплороводности,│",
    " │   конструкции    │ бетона. │Вт/м.гр_С, и телоемкости,кДж/кг.ч│",
    " │                  │  кг/м3  │   a   │    b    │  c   │    d   │",
    " ├──────────────────┼─────────┼───────┼─────────┼──────┼────────┤",
    " │ТяжБетон: КрупЗап │  2350   │ 1.20  │ -3.5e-4 │ 0.71 │ 8.4e-4 │",
    " │ из СиликатПород  │         │       │         │      │        │",
    " ├──────────────────┼─────────┼───────┼─────────┼──────┼────────┤",
    " │ТяжБетон: КрупЗап │  2350   │ 1.14  │ -5.5e-4 │ 0.71 │ 8.4e-4 │",
    " │ из КарбонатПород │         │       │         │      │        │",
    " ├──────────────────┼─────────┼───────┼─────────┼──────┼────────┤",
    " │ Легкий: КрупЗап  │  1600   │ 0.36  │  1.2e-4 │ 0.83 │ 4.2e-4 │",
    " │ из Керамзита     │         │       │         │      │        │",
    " ├──────────────────┼─────────┼───────┼─────────┼──────┼────────┤",
    " │ КерамзитоПерлито │  1200   │ 0.18  │  0.8e-4 │ 0.92 │ 4.8e-4 │",
    " │     Бетон        │         │       │         │      │        │",
    " ├──────────────────┼─────────┼───────┼─────────┼──────┼────────┤",
    " │Легкий:Круп/Мелкий│   750   │ 0.19  │  0.8e-4 │ 0.92 │ 6.3e-4 │",
    " │   Заполнитель    │         │       │         │      │        │",
    " │ из Керамзита     │         │       │         │      │        │",
    " ├──────────────────┼─────────┼───────┼─────────┼──────┼────────┤",
    " │ Арматурная сталь │         │   65  │ -0.048  │ 0.44 │ 6.3e-4 │",
    " └──────────────────┴─────────┴───────┴─────────┴──────┼────────┘",
};
// The lines (by index from 0) in which the second form, shown after the
// entries, differs from the first.
struct TableLine {
  int index;
  std::string_view text;
};
inline constexpr std::array<TableLine, 5> kTable2Second = {{
    {3, "              lambda_m=a+b*t_cr, c=c+d*t_cr"},
    {10, " │ТяжБетон: КрупЗап │  2350   │ 1.20  │ -3.5e-4 │ 0.71 │ 8.3e-4 │"},
    {13, " │ТяжБетон: КрупЗап │  2350   │ 1.14  │ -5.5e-4 │ 0.71 │ 8.3e-4 │"},
    {19, " │ КерамзитоПерлито │  1200   │ 0.18  │  0.8e-5 │ 0.92 │ 4.8e-4 │"},
    {22, " │Легкий:Круп/Мелкий│   750   │ 0.19  │  0.8e-4 │ 0.92 │ 4.8e-4 │"},
}};
inline constexpr std::array<std::string_view, 2> kAskConductivity = {
    "     Введите через пробел зн-я параметров a,b для оценки",
    "      темературозависимых коэффициентов теплопроводности.",
};
inline constexpr std::array<std::string_view, 2> kAskHeat = {
    "     Введите через пробел зн-я параметров c,d для оценки",
    "      темературозависимых коэффициентов теплоемкости.",
};

// Table 3 and the steel data.
inline constexpr std::array<std::string_view, 24> kTable3 = {
    "    Таблица_3. Физико-механические характеристики стержневой",
    "      арматуыры и коэффициенты условий ее работы при режиме",
    "                       стандартного пожара",
    " ┌──────────────────┬─────────────────┬─────────┐",
    " │  Класс/Марка/    │ ФизМех характ-ки│ Критич. │",
    " │    Профиль       │арматурной стали │температ.│",
    " │  арматурной      │   R_st  │  E_st │  T_cr   │",
    " │    стали         │    МПа  │  МПа  │ град С  │",
    " ├──────────────────┼─────────┼───────┼─────────┤",
    " │     А-1, Ст.3    │   240   │  2.1  │   510   │",
    " │    #А-2, Ст.5    │   300   │  2.1  │   520   │",
    " │ То же, Ст.10 гт  │   300   │  2.1  │   510   │",
    " │ А-3, Ст.10 ХНДП  │   390   │  2.1  │   500   │",
    " │  #А-3, Ст.25Г2С  │   400   │  2    │   550   │",
    " │  То же, Ст.35ГС  │   400   │  2    │   550   │",
    " │  #А-2в, Ст.5     │   450   │  2.1  │   500   │",
    " │ #А-3в, Ст.25Г2С  │   550   │  2    │   520   │",
    " │  То же, Ст.35ГС  │   550   │  2    │   520   │",
    " │ #А-4, Ст.80С     │   600   │  2    │   510   │",
    " ├──────────────────┴─────────┴───────┴─────────┤",
    " │ Примечание: 1. Символом # обозначена арматура│",
    " │ периодического профиля. 2. Не помечена симво-│",
    " │ лом # - круглая арматура.                    │",
    " └──────────────────────────────────────────────┘",
};
inline constexpr std::array<std::string_view, 2> kAskSteel = {
    "  Введите через пробел зн-я ФизМех характеристик арматуры",
    "            R_st,E_st",
};
inline constexpr std::string_view kResistanceTitle =
    "  Расчетное сопротивление арматуры при 20 град С:";
inline constexpr std::string_view kResistanceLabel = "            R_st=";
inline constexpr std::string_view kModulusTitle = "        Модуль уругости АрмСтали при 20 град С:";
inline constexpr std::string_view kModulusLabel = "            E_st=";
inline constexpr std::array<std::string_view, 2> kAskCritical = {
    "  Введите по данным Таблицы_3 значения критической ",
    "        температуры T_cr. АрмСтали при 20 град С:",
};
inline constexpr std::string_view kCriticalTitle =
    "  Критическая температура заданной арматурной стали:";
inline constexpr std::string_view kCriticalLabel = "            T_cr=";

// The reinforcement groups.
inline constexpr std::array<std::string_view, 2> kAskGroups = {
    "        Введите число групп АрмСтержней одного класса,",
    "        но разного диаметра - n",
};
inline constexpr std::string_view kAskBars = "        Введите число m и диаметр dj АрмСтержней";
inline constexpr std::string_view kAskCover =
    "        Введите защитный слой бетона yj для этих АрмСтержней";
inline constexpr std::string_view kAskGroupBars =
    "        Введите число m и диаметр dj АрмСтержней 1-го класса,";
inline constexpr std::string_view kAskGroupCover =
    "        Введите защитный слой бетона для этих АрмСтержней";

// The slab thickness and the results heading.
inline constexpr std::string_view kAskThickness = "  Введите толщину плиты перекрытия/покрытия h";
inline constexpr std::string_view kThicknessTitle = "  Толщина сечения плиты перекрытия/покрытия:";
inline constexpr std::string_view kThicknessLabel = "            h=";
inline constexpr std::string_view kResultsHeading =
    " _____________Результаты счета:________________";

// The calculation.
inline constexpr std::string_view kConductivityTitle =
    "  Коэффициент теплопроводности при 450 град С:";
inline constexpr std::string_view kConductivityLabel = "          lambda_m=";
inline constexpr std::string_view kHeatTitle =
    "  Уд. коэффициент теплоемкости бетона при 450 град С:";
inline constexpr std::string_view kHeatLabel = "  term_c=";
inline constexpr std::string_view kDiffusivityTitle =
    "  Коэффициент температуропроводности приведенный:";
inline constexpr std::string_view kDiffusivityLabel = "  a_red=";
inline constexpr std::string_view kNumeratorTitle =
    "        Числитель в выражении расчетного TauLimit:";
inline constexpr std::string_view kNumeratorLabel = "            x_star=";
inline constexpr std::string_view kDenominatorTitle =
    "  Знаменатель в выражении расчетного TauLimit :";
inline constexpr std::string_view kDenominatorLabel = "            r=";
inline constexpr std::string_view kLimitTitle =
    "        Расчетный предел огнестойкости ж.б. плиты, час:";
inline constexpr std::string_view kLimitLabel = "          TauLimit =";
inline constexpr std::array<std::string_view, 2> kAskSection = {
    "  Введите коэффициент равный 1 для ж.б. плит",
    "  сплошного сечения и 0.9 - многопустотных",
};

// The verdict: title, met or not met, the product and the margin, and the
// advice of a limit that falls short.
inline constexpr std::string_view kVerdictTitle =
    "        Требования СНиП 2.01.02-85 на огнестойксть";
inline constexpr std::string_view kVerdictMet = "            ж.б. плит перекрытия выполняются !";
inline constexpr std::string_view kVerdictNotMet =
    "            ж.б. плит перекрытия не выполняются !";
inline constexpr std::string_view kProductLabel = "            TauLimit=";
inline constexpr std::string_view kMarginLabel = "            DeltaFire:=";
inline constexpr std::array<std::string_view, 5> kAdvice = {
    "        Необходимо принятие эффективного технического",
    "          решения по усилению огнестойксти ж.б. плиты",
    "            перекрытия, что должно найти отражение ",
    "          в тексте Раздела \"Охрана труда\" Пояснительной",
    "                  записки дипломного проекта.",
};

// The closing block of the listing and the closing screens.
inline constexpr std::array<std::string_view, 5> kClosingBlock = {
    "@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@",   "  ВИКОР",
    "                 кафедра Охраны труда",       "      Алгоpитм, поpогpамма: доц. Тулимов",
    "            Москва - 24 января/16 июня 1994",
};
inline constexpr std::array<std::string_view, 2> kFinished = {
    "       Работа программы SLABFIRE закончилась успешно !",
    "     Результаты работы программы смотри в файле: e:\\",
};
inline constexpr std::string_view kFileNameIndent = "               ";
inline constexpr std::string_view kPressEnterToLeave = "Нажмите <ENTER> для выхода в NORTON";

// The path of the listing: kDrive + the typed name + kExtension.
inline constexpr std::string_view kDrive = "e:\\";
inline constexpr std::string_view kExtension = ".dat";

}  // namespace slabfire::texts
