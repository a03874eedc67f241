// A built program run to its end on redirected input: the whole input ready
// in a file, standard output and standard error read into strings.
#pragma once

#include <string>
#include <vector>

#include "child_process.h"
#include "temp_dir.h"

namespace testing_support {

struct RunOptions {
  // Set after LC_ALL=C.UTF-8, so they may override it.
  Environment env;
  // A program still running after this long is killed.
  int timeout_seconds = 20;
  Limits limits;
  // The folder inside the run's folder that the program runs in; empty: the
  // run's folder itself.
  std::string subfolder;
};

// Runs `program` in `dir` with `input` as its redirected standard input, under
// LC_ALL=C.UTF-8 unless `options.env` says otherwise. Standard output and
// standard error go to pipes that are read to the end, so no file size limit
// touches them. Every started program, here and in the sessions, begins as
// from an interactive shell: no signal blocked or ignored.
RunResult run_program(const std::string& program, const std::string& input, const TempDir& dir,
                      const RunOptions& options = {});
// The same with only the environment and the time allowed set.
RunResult run_program(const std::string& program, const std::string& input, const TempDir& dir,
                      const Environment& env, int timeout_seconds = 20);

// Splits CR LF terminated bytes into lines; a last line without CR LF is
// returned with the marker "<no CR LF>" appended.
std::vector<std::string> listing_lines(const std::string& bytes);

}  // namespace testing_support
