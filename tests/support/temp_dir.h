// A fresh temporary folder for a test run, and the file reads tests need.
#pragma once

#include <map>
#include <string>

namespace testing_support {

// A fresh temporary folder, removed with everything in it at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  bool exists(const std::string& name) const;
  // Every file in the folder (not in its subfolders) with its bytes.
  std::map<std::string, std::string> contents() const;
  // Every file and folder under the folder, subfolders too, by its path
  // relative to it, with a file's bytes ("/" for a folder).
  std::map<std::string, std::string> tree() const;
  // The whole file's bytes; empty when it is missing.
  std::string read(const std::string& name) const;
  void write(const std::string& name, const std::string& bytes) const;

 private:
  std::string path_;
};

// The whole file's bytes at `path`; empty when it cannot be read.
std::string read_whole(const std::string& path);

}  // namespace testing_support
