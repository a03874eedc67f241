#include "program_request.h"

#include <string>

#include "version.h"

namespace textio {

ProgramRequest program_request(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help") return ProgramRequest::kHelp;
    if (argument == "--version") return ProgramRequest::kVersion;
  }
  return ProgramRequest::kRun;
}

bool answer_program_request(Console& console, ProgramRequest request, std::string_view name,
                            std::string_view help) {
  switch (request) {
    case ProgramRequest::kRun:
      return false;
    case ProgramRequest::kHelp:
      console.write(help);
      break;
    case ProgramRequest::kVersion:
      console.write_line(std::string(name) + " " + kVersion);
      break;
  }
  console.flush();
  return true;
}

}  // namespace textio
