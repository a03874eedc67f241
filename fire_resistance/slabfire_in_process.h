// The dialogue of SLABFIRE run in-process on the in-memory platform, for the
// tests: the worked example's input and the run that gives a stop's code.
#pragma once

#include "console.h"
#include "fake_platform.h"
#include "slabfire_dialogue.h"

namespace slabfire {

inline constexpr char kWorkedExample[] =
    "Иванов\nПётр\nРоссия\n12\n15 мая\n\nslab1\n2\n0.75\n3 2400\n0.62 0.5\n1.20 -3.5e-4\n"
    "0.71 8.4e-4\n390 2.1\n500\n1\n4 0.012\n0.02\n0.2\n\n1\n\n";

// The dialogue run in-process on `platform`; gives the code the program
// would exit with.
inline int run_in_process(textio::FakePlatform& platform) {
  textio::Console console(platform);
  return run_program(console);
}

}  // namespace slabfire
