/*
 * Gives each test a private folder under /tmp and the means to fill it, read it and snapshot it.
 * The constructor creates the folder and the destructor deletes it, while the other methods
 * resolve names against path_. contents and tree return maps, so two folders, or one folder before
 * and after a run, can be compared with ==.
 */
#include "temp_dir.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testing_support {

std::string read_whole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TempDir::TempDir() {
  // mkdtemp overwrites the six X in place, so this must be a writable array and not a pointer to a
  // literal.
  char pattern[] = "/tmp/calc-test-XXXXXX";
  if (mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Folders made read-only by a test must be writable again to be removed.
  for (auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
    // The walk visits a folder before entering it, so its permissions are restored in time for its
    // entries to be reached.
    std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
  }
  std::filesystem::remove_all(path_, ignored);
}

bool TempDir::exists(const std::string& name) const { return std::filesystem::exists(file(name)); }

std::map<std::string, std::string> TempDir::contents() const {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(path_)) {
    if (entry.is_regular_file()) files[entry.path().filename()] = read_whole(entry.path());
  }
  return files;
}

std::map<std::string, std::string> TempDir::tree() const {
  std::map<std::string, std::string> entries;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(path_)) {
    const std::string name = std::filesystem::relative(entry.path(), path_);
    // Folders are recorded too, so that even a new empty one changes the map.
    entries[name] = entry.is_directory() ? "/" : read_whole(entry.path());
  }
  return entries;
}

std::string TempDir::read(const std::string& name) const { return read_whole(file(name)); }

void TempDir::write(const std::string& name, const std::string& bytes) const {
  // Creates or replaces the file but not its folders: subfolders in `name` must exist already.
  std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
  out << bytes;
}

}  // namespace testing_support
