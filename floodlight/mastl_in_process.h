// The dialogue of MASTL run in-process on the in-memory platform, for the
// tests: the worked example's input and the run.
#pragma once

#include "console.h"
#include "fake_platform.h"
#include "mastl_dialogue.h"

namespace mastl {

inline constexpr char kWorkedExample[] = "2\n100 200\n20\n";

// The dialogue in-process; its error line, if any, is in platform.err.
inline int run_in_process(textio::FakePlatform& platform) {
  textio::Console console(platform);
  return run_program(console);
}

}  // namespace mastl
