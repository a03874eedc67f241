// Every screen and listing text of CRAWLGND, as it stands. A Line is a text
// after so many blanks; texts are UTF-8 here and CP866 in the program.
#pragma once

#include <string>
#include <string_view>

namespace crawlgnd {

struct Line {
  int indent;
  std::string_view text;
};

// The CP866 form of a line: its blanks, then its text.
std::string render(const Line& line);

// Identification block.
inline constexpr Line kAskNames{5, "Введите : Фамилию <Enter> ,Имя (русск.) <Enter>"};
inline constexpr Line kAskCountry{5, "Введите название страны Вашего подданства"};
inline constexpr Line kAskDate{5, "Введите через пробел число и месяц года "};
inline constexpr Line kAskGroup{5, "Введите номер своей группы"};

// Greeting: "Здравствуйте" + 3 blanks + given name + 2 blanks + surname + 2 blanks + "!!!".
inline constexpr Line kHello{10, "Здравствуйте"};
inline constexpr std::string_view kHelloEnd = "!!!";
inline constexpr Line kIntroduction[] = {
    {0, ""},
    {15, "Вас приветствует коллега из рода IBM_XT."},
    {15, "Всегда к Вашим услугам !"},
    {0, ""},
    {8, "Вы приступаете к работе с программой CRAWLGND"},
    {9, "  кафедры охраны труда ВИКОР"},
    {14, "по оценке несущей способности грунта"},
    {8, "по СНиП 2.02.01-83 под нагруженной опорой крана."},
    {0, ""},
    {8, "Приготовьте исходные данные по расчетным значениям"},
    {11, "g1,c1,f1 физико-механ. характеристик грунта,"},
    {8, "весовым характеристикам крана, груза, грузозахвата,"},
    {12, "по габаритам опорной части гусеницы крана,"},
    {8, "по оценочному зн-ю эксцентриситета приложения сил"},
    {8, "давления крана относительно продольной и поперечной"},
    {20, "осей нагруженной гусеницы."},
    {0, ""},
    {20, "Будьте внимательны !!!"},
    {0, ""},
    {17, "Ж е л а ю    У с п е х а   ! ! !"},
    {0, ""},
    {0, ""},
};

inline constexpr Line kAskFileName{5, "Введите латинское имя файла с результ-ми (8 симв.)"};
inline constexpr std::string_view kDrivePrefix = "e:\\";
inline constexpr std::string_view kFileExtension = ".dat";

// Listing heading. The line of the student and the date line carry values.
inline constexpr Line kHeadingTop[] = {
    {0, ""},
    {0, ""},
    {15, "Раздел   ОХРАНА ТРУДА"},
    {0, ""},
    {8, "Оценка несущей способности грунтового основания"},
    {10, "под нагруженной гусеницей при работе крана"},
    {0, ""},
};
inline constexpr Line kStudent{7, "ФИО"};
inline constexpr std::string_view kGroupLabel = "Группа V-";
inline constexpr Line kHeadingMiddle[] = {
    {0, ""},
    {15, "Консультант: доцент Тулимов"},
    {0, ""},
};
inline constexpr Line kDate{20, "Дата"};
inline constexpr std::string_view kYear = "1992 г.";

// Crane dialogue.
inline constexpr Line kAskCraneType[] = {
    {0, ""},
    {5, "Введите s4 - тип строительного крана:"},
};
inline constexpr Line kAskWeights[] = {
    {5, "Введите через пробел расчетные зн-я qk,gm,gu -"},
    {5, "веса крана с противовесом, груза и грузозахвата:"},
};
inline constexpr Line kAskEccentricities[] = {
    {5, " Введите чеерез пробел расч-е значения el,eb -"},
    {3, "эксцентриситета приложения сил давления крана на"},
    {3, "основание относит-но продольной и поперечной осей:"},
};
inline constexpr Line kAskTrack[] = {
    {5, "Введите длину lg и ширину bg опорной поверхности"},
    {12, "нагруженной гусеницы:"},
};
inline constexpr Line kAskSoil[] = {
    {3, "Введите через пробел расчетные зн-я удельного"},
    {3, "веса g1, сцепления c1 и угла внутреннего трения f1 грунта"},
};
inline constexpr Line kCoefficientTable[] = {
    {3, "Коэффициенты ng,nc по данным табл.7 СНиП 2-02-01-83"},
    {0, "---------------------------------------------------------------"},
    {0, "| f1| 0  |  5 |  10 |  15 |  20 |  25 |  30 |  35 |  40 |  45 |"},
    {0, "| ng| 0  |0.20| 0.60| 1.35| 2.88| 5.87|12.39|27.50|66.01|177.6|"},
    {0, "| nc|5.14|6.49| 8.34|10.98|14.84|20.72|30.14|46.12|75.31|133.9|"},
    {0, "---------------------------------------------------------------"},
    {4, "Введите через пробелы коэффициенты ng,nc,"},
    {3, "интерполируя данные табл.7 СНиП 2-02-01-83"},
};
inline constexpr Line kLimitForceTitle{10, "Полученное предельное зн-е силы :"};
inline constexpr Line kNuScreen{15, "nu="};
inline constexpr std::string_view kScreenPressure = "Сила давления=";
inline constexpr std::string_view kScreenResistance = "> Силы сопротивления= ";

// Listing groups.
inline constexpr Line kCraneAccepted{18, "Принимаем гусеничный кран "};
inline constexpr Line kWeightsTitle[] = {
    {18, "с весовыми характеристиками :"},
    {0, ""},
};
inline constexpr Line kQk{15, "Вес крана с противовесом qk="};
inline constexpr Line kGm{15, "Вес полеезного груза gm="};
inline constexpr Line kGu{15, "Вес грузовахвате gu="};
inline constexpr Line kTotalForceTitle[] = {
    {12, "Сила полного давления крана на основание:"},
    {0, ""},
};
inline constexpr Line kSigmaG{18, "sigma_g="};
inline constexpr Line kEl{10, "Вдоль гусеницы: el="};
inline constexpr Line kEb{10, "Поперек гусеницы: eb="};
inline constexpr Line kLg{5, "Длина опорной части гусеницы:lg="};
inline constexpr Line kBg{5, "Ширина опорной части гусеницы:bg="};
inline constexpr Line kL1{5, "Приведенная длина: l1="};
inline constexpr Line kB1{5, "Приведенная ширина: b1="};
inline constexpr Line kEta{5, "Параметр  eta="};
inline constexpr Line kShapeTitle{5, "Коэффициент формы опорной поверхности:"};
inline constexpr Line kEg{12, "eg="};
inline constexpr std::string_view kEc = " ec=";
inline constexpr Line kG1{8, "Удельный вес грунта g1="};
inline constexpr Line kC1{8, "Удельное сцепление грунта c1="};
inline constexpr Line kF1{8, "Угол внутреннего трения f1="};
inline constexpr Line kNg{3, "Коэффициент   ng="};
inline constexpr Line kNc{3, "Коэффициент   nc="};
inline constexpr Line kLimitForceListing[] = {
    {8, "Сила предельного сопротивления основания,"},
    {13, "слагаемого из связного грунта:"},
};
inline constexpr Line kNuListing{15, "nu="};
inline constexpr Line kCheckTitle[] = {
    {0, ""},
    {10, "Проверка усовия прочности основания"},
    {7, "под действием сил давления работающего крана"},
    {0, ""},
};
inline constexpr Line kFailSigma{3, "sigma_g="};
inline constexpr std::string_view kFailNu = " > nu=";
inline constexpr Line kFailVerdict[] = {
    {0, ""},
    {3, "Основание не выдержит давления нагруж-й опоры крана !"},
    {8, "Возможно аварийное опрокидывание крана"},
    {6, "при внезапном выпоре грунта под его опорой !!!"},
    {3, "Приведите обоснованное техническое решение по усилению"},
    {10, "грунтового основания в месте работы крана."},
    {0, ""},
};
inline constexpr Line kHoldSigma{3, "Сила дав-я="};
inline constexpr std::string_view kHoldNu = "< Силы сопрот-я=";
inline constexpr Line kHoldVerdict[] = {
    {0, ""},
    {3, "Грунтовое основание выдержит опорное давление"},
    {10, "самоходного монтажного крана !"},
    {0, ""},
    {3, "Работа крана на данном грунтовом основании возможна -"},
    {12, "выпора грунта не ожидается !!!"},
    {0, ""},
    {19, "*"},
};
inline constexpr Line kTail[] = {
    {3, "ВИКОР."},
    {12, "кафедра Охраны труда. Москва - 1992"},
};

// Closing screen.
inline constexpr Line kDone{7, "Работа программы CRAWLGND закончилась успешно !"};
inline constexpr Line kSeeFile{5, "Результаты работы программы смотри в файле:"};
inline constexpr Line kFarewell{15, "ВИКОР. Кафедра охраны труда. Москва-1992 г."};
inline constexpr Line kPressEnter{0, "Нажмите <ENTER> для выхода в NORTON. "};

}  // namespace crawlgnd
