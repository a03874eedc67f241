/*
 * Turns the command line into one request and answers it on the console. The value from
 * program_request goes to answer_program_request, which returns false when the program still has
 * to run and true once an answer is written. Help is the caller's text followed by help_ending,
 * put together from CP866 bytes.
 */
#include "program_request.h"

#include "cp866.h"
#include "version.h"

namespace textio {

using literals::operator""_cp866;

ProgramRequest program_request(int argc, const char* const* argv) {
  // Starts at 1 because argv[0] holds the program's name; with argc 0 or 1 the result is kRun.
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "-h" || argument == "--help") return ProgramRequest::kHelp;
    if (argument == "--version") return ProgramRequest::kVersion;
  }
  return ProgramRequest::kRun;
}

namespace {

constexpr ProgramText kKeysLine = "Ключи: -h, --help - эта справка; --version - номер версии.\n"_cp866;
constexpr ProgramText kMoreAt = "Подробнее: "_cp866;
constexpr ProgramText kReadmeBesideBin = "README.txt рядом с папкой bin"_cp866;
constexpr ProgramText kPageHelp = "справка на странице программ"_cp866;

}  // namespace

std::string help_ending(ManualPlace place, std::string_view name) {
  std::string lines(kKeysLine.cp866());
  lines += kMoreAt.cp866();
  switch (place) {
    case ManualPlace::kManualPages:
      lines += "man ";
      lines += name;
      break;
    case ManualPlace::kReadmeFile:
      lines += kReadmeBesideBin.cp866();
      break;
    case ManualPlace::kPageHelp:
      lines += kPageHelp.cp866();
      break;
  }
  lines += '\n';
  return lines;
}

bool answer_program_request(Console& console, ProgramRequest request, std::string_view name,
                            std::string_view help) {
  switch (request) {
    case ProgramRequest::kRun:
      return false;
    case ProgramRequest::kHelp:
      console.write(help);
      console.write(help_ending(manual_place(), name));
      break;
    case ProgramRequest::kVersion:
      console.write_line(std::string(name) + " " + kVersion);
      break;
  }
  // The caller ends the process with code 0 on true and does not flush the console itself.
  console.flush();
  return true;
}

}  // namespace textio
