/*
 * Runs the program again and again under a rising cap on its address space and sorts the endings
 * into normal ends, out-of-memory stops and faults. An ending that looks like a failed start by
 * the system is counted nowhere.
 */
#include "memory_scan.h"

#include <csignal>
#include <cstdlib>

#include "redirected_run.h"

namespace testing_support {

bool memory_caps_apply() {
#if defined(__SANITIZE_ADDRESS__)
  return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return false;
#endif
#endif
  // An emulator variable that is set but empty counts as not set.
  const char* emulator = std::getenv("CALC_PROGRAM_EMULATOR");
  return emulator == nullptr || *emulator == '\0';
}

MemoryScan scan_memory_caps(const std::string& program, const std::string& input,
                            const std::string& line,
                            const std::map<std::string, std::string>& files) {
  constexpr long long kKiB = 1024;
  MemoryScan scan;
  // From 1024 to 4096 KiB in steps of 16 gives 193 runs, both ends included.
  for (long long cap = 1024 * kKiB; cap <= 4096 * kKiB; cap += 16 * kKiB) {
    // A fresh folder for each cap keeps the leftovers of one run out of the next comparison.
    TempDir dir;
    for (const auto& [name, bytes] : files) dir.write(name, bytes);
    RunOptions options;
    options.limits.address_space = cap;
    const RunResult result = run_program(program, input, dir, options);
    const auto contents = dir.contents();
    // Comparing the whole maps also catches an added file, which files_kept allows unless its name
    // holds ".tmp".
    const bool wrote_nothing = result.out.empty() && contents == files;
    // The files the run found stay as they were, and no temporary one is left.
    bool files_kept = true;
    for (const auto& [name, bytes] : files) {
      const auto found = contents.find(name);
      files_kept = files_kept && found != contents.end() && found->second == bytes;
    }
    for (const auto& [name, bytes] : contents) {
      files_kept = files_kept && name.find(".tmp") == std::string::npos;
    }
    const std::string at = "under " + std::to_string(cap / kKiB) + " KiB: ";
    // Exit code 0 is enough here; the output and the files are not looked at.
    if (result.exit_code == 0) {
      ++scan.normal_ends;
    } else if (result.exit_code == 203 && result.err == line + "\n" && files_kept) {
      ++scan.out_of_memory_stops;
    } else if (wrote_nothing && (result.signal != 0 || result.exit_code == 127) &&
               result.err.find("bad_alloc") == std::string::npos &&
               result.signal != SIGABRT) {
      // The system's start of the program failed before its own code ran.
    } else {
      // The error text is cut to 120 bytes to keep the report readable.
      scan.faults.push_back(at + "exit " + std::to_string(result.exit_code) + ", signal " +
                            std::to_string(result.signal) + ", error stream \"" +
                            result.err.substr(0, 120) + "\"");
    }
  }
  return scan;
}

}  // namespace testing_support
