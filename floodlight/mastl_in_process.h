// The dialogue of MASTL run in-process on the in-memory platform, for the
// tests: the worked example's input and the run that gives the error it stops
// with.
#pragma once

#include <optional>

#include "console.h"
#include "mastl_dialogue.h"
#include "platform/fake_platform.h"
#include "run_error.h"

namespace mastl {

inline constexpr char kWorkedExample[] = "2\n100 200\n20\n";

// The dialogue in-process; the error it stops with, if any.
inline std::optional<textio::RunError> run_in_process(textio::FakePlatform& platform) {
  textio::Console console(platform);
  try {
    run(console);
  } catch (const textio::RunError& error) {
    console.error_line(error_line(error));
    return error;
  }
  return std::nullopt;
}

}  // namespace mastl
