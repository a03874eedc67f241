// The files that site-report's tests read: a whole file's bytes, and the
// example listings and tasks of the project.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace site_report::test_files {

inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A file of the examples folder, by its path there ("expected/crane1.dat").
inline std::string example(const std::string& name) {
  return read_file(std::filesystem::path(EXAMPLES_DIR) / name);
}

}  // namespace site_report::test_files
