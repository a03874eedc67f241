// A built program run on the same input under a rising cap on its memory: at
// every cap it either ends as it does without one, stops with its
// out-of-memory line, or never gets as far as its own code (the system's
// start of a static program needs some memory of its own).
#pragma once

#include <map>
#include <string>
#include <vector>

namespace testing_support {

struct MemoryScan {
  int normal_ends = 0;         // exit code 0
  // The out-of-memory line and its exit code, the given files as they were.
  int out_of_memory_stops = 0;
  // Every other end, described: an abort, a crash after output, a wrong line.
  std::vector<std::string> faults;
};

// False where a cap on the address space says nothing about the program:
// under AddressSanitizer (its shadow memory needs terabytes) and through an
// emulator.
bool memory_caps_apply();

// Runs `program` on `input`, in a fresh folder holding `files` (name and
// bytes), under caps on its address space from 1 MiB to 4 MiB, in steps small
// enough to meet the narrow band in which the system's start succeeds and the
// program's first requests fail. `line` is the out-of-memory line the program
// writes on standard error, 203 its exit code.
MemoryScan scan_memory_caps(const std::string& program, const std::string& input,
                            const std::string& line,
                            const std::map<std::string, std::string>& files = {});

}  // namespace testing_support
