/*
 * Checks which request a list of arguments gives and how the help text ends for three manual
 * places. Argument lists pass through request_of, which builds the argv form program_request
 * expects. The endings are compared as whole strings, so a changed word or line break fails the
 * test.
 */
#include "program_request.h"

#include <gtest/gtest.h>

#include <vector>

#include "cp866.h"

namespace textio {
namespace {

// Taken by value, so the inserted name does not alter the case's own list. The scan skips slot 0:
// without the name, {"-h"} would give kRun. An empty list becomes argc 1.
ProgramRequest request_of(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "PROGRAM");
  return program_request(static_cast<int>(arguments.size()), arguments.data());
}

TEST(ProgramRequest, TheFirstRequestAmongTheArgumentsCounts) {
  const struct Case {
    std::vector<const char*> arguments;
    ProgramRequest request;
  } kCases[] = {
      {{}, ProgramRequest::kRun},
      {{"-h"}, ProgramRequest::kHelp},
      {{"--help"}, ProgramRequest::kHelp},
      {{"--version"}, ProgramRequest::kVersion},
      {{"-h", "--version"}, ProgramRequest::kHelp},
      {{"--version", "-h"}, ProgramRequest::kVersion},
      {{"crane1", "-h"}, ProgramRequest::kHelp},
      // Nothing else is a request: not a prefix, a bundle or another case.
      {{"-help"}, ProgramRequest::kRun},
      {{"--h"}, ProgramRequest::kRun},
      {{"-hv"}, ProgramRequest::kRun},
      {{"-H"}, ProgramRequest::kRun},
      {{"-v"}, ProgramRequest::kRun},
      {{"--vers"}, ProgramRequest::kRun},
      {{""}, ProgramRequest::kRun},
  };
  for (const Case& c : kCases) {
    // Quotes each argument in the failure message, so the empty argument shows as ''.
    std::string shown;
    for (const char* argument : c.arguments) shown += std::string(" '") + argument + "'";
    EXPECT_EQ(request_of(c.arguments), c.request) << shown;
  }
}

TEST(ProgramRequest, TheHelpEndsWhereTheManualIs) {
  // The ending is in CP866 and the literals here are UTF-8, hence the conversion before comparing.
  EXPECT_EQ(cp866_to_utf8(help_ending(ManualPlace::kManualPages, "SOLE1")),
            "Ключи: -h, --help - эта справка; --version - номер версии.\n"
            "Подробнее: man SOLE1\n");
  EXPECT_EQ(cp866_to_utf8(help_ending(ManualPlace::kReadmeFile, "SOLE1")),
            "Ключи: -h, --help - эта справка; --version - номер версии.\n"
            "Подробнее: README.txt рядом с папкой bin\n");
  EXPECT_EQ(cp866_to_utf8(help_ending(ManualPlace::kPageHelp, "SOLE1")),
            "Ключи: -h, --help - эта справка; --version - номер версии.\n"
            "Подробнее: справка на странице программ\n");
}

}  // namespace
}  // namespace textio
