// Every text site-report shows, in one place.
#pragma once

#include "cp866.h"

namespace site_report::texts {

using textio::literals::operator""_cp866;

// The pieces join into one literal before the suffix applies, so the single _cp866 after the last
// piece covers the whole help text.
inline constexpr textio::ProgramText kHelp =
    "site-report - листинг в пояснительную записку: документ Word и чертеж.\n"
    "Использование: site-report [-o ПАПКА] ФАЙЛ...\n"
    "Каждый ФАЙЛ - листинг SOLE1 (SOLE1.REZ), MASTL (MASTL2.DOC), SLABFIRE\n"
    "или CRAWLGND (ИМЯ.dat). Рядом с ним записываются ИМЯ.rtf (текст листинга\n"
    "моноширинным шрифтом, для Word) и ИМЯ.svg (чертеж расчета на листе A4).\n"
    "Для SOLE1.REZ читается и SOLE1.DAN рядом с ним, если он есть.\n"
    "  -o ПАПКА  записать файлы в ПАПКУ, а не рядом с листингами.\n"_cp866;

inline constexpr textio::ProgramText kNoFiles =
    "site-report: не указаны листинги (site-report ФАЙЛ...; справка: site-report --help)"_cp866;
inline constexpr textio::ProgramText kOutputFolderMissing =
    "site-report: после -o не указана папка"_cp866;
// Opens with a colon because it is the tail of a line: the name of the folder stands before it.
inline constexpr textio::ProgramText kNoSuchFolder = ": такой папки нет"_cp866;
inline constexpr textio::ProgramText kUnknownOption = ": неизвестный ключ"_cp866;

inline constexpr textio::ProgramText kMissing = ": файл не найден"_cp866;
inline constexpr textio::ProgramText kNotAFile = ": это не файл"_cp866;
// The 1 МБ agrees with kLargestListing, 1 << 20 bytes; if that limit changes, this text has to
// change with it.
inline constexpr textio::ProgramText kTooLarge = ": файл больше 1 МБ, это не листинг"_cp866;
inline constexpr textio::ProgramText kUnreadable = ": файл не читается"_cp866;
inline constexpr textio::ProgramText kOwnName =
    ": листинг назван как выходной файл (.rtf или .svg); переименуйте его"_cp866;
// Ends in a blank so that the name of the output file can follow at once.
inline constexpr textio::ProgramText kNotWritten = ": не записан файл "_cp866;
inline constexpr textio::ProgramText kSameOutput =
    ": его файлы заменили бы файлы листинга "_cp866;
// Together with kAnd this makes a line with places for three names, as in "A: записаны B и C".
inline constexpr textio::ProgramText kWritten = ": записаны "_cp866;
inline constexpr textio::ProgramText kAnd = " и "_cp866;

}  // namespace site_report::texts
