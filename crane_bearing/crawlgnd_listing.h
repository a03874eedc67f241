// The listing a run of the built CRAWLGND left in its folder, for the tests
// of the program on redirected input and on a terminal.
#pragma once

#include <string>
#include <vector>

#include "cp866.h"
#include "program_runner.h"

namespace crawlgnd {

// The listing in UTF-8 lines; a last line without its CR LF is marked.
inline std::vector<std::string> listing_of(const testing_support::TempDir& dir,
                                           const std::string& name = "crane1.dat") {
  std::vector<std::string> lines;
  for (const auto& line : testing_support::listing_lines(dir.read(name)))
    lines.push_back(textio::cp866_to_utf8(line));
  return lines;
}

}  // namespace crawlgnd
