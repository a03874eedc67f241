// The dialogue of CRAWLGND run in-process on the in-memory platform, for the
// tests: the worked example's input and the run that gives a stop's exit code.
#pragma once

#include <string>

#include "console.h"
#include "crawlgnd_dialogue.h"
#include "fake_platform.h"

namespace crawlgnd {

inline const std::string kWorkedExample =
    "Иванов\nИван\nРоссия\n15 мая\n12\ncrane1\nРДК-25\n4 1 0.5\n0.5 0.25\n3 1.5\n2 1 20\n1 1\n\n";

// The dialogue in-process; the code the program would exit with.
inline int run_in_process(textio::FakePlatform& platform) {
  textio::Console console(platform);
  return run_program(console);
}

}  // namespace crawlgnd
