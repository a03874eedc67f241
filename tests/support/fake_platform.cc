/*
 * Serves reads and file operations from strings and maps in memory, with failures where the test
 * asked for them. An output file writes straight into the platform's `files` map under its path,
 * so the bytes can still be checked after the file object is gone; an input stream reads from a
 * string of its own. Creating, opening and preparing a file look up the path in `create_failures`
 * first and leave `files` alone when a failure is set.
 */
#include "fake_platform.h"

#include <algorithm>
#include <cstring>

namespace textio {
namespace {

// A path without an entry gives kNone, so callers need no check of their own.
FileError failure_for(const std::map<std::string, FileError>& failures, const std::string& path) {
  const auto it = failures.find(path);
  return it == failures.end() ? FileError::kNone : it->second;
}

// Holds a reference to the platform, which must therefore outlive the file.
class FakeOutputFile final : public OutputFile {
 public:
  FakeOutputFile(FakePlatform& platform, std::string path)
      : platform_(platform), path_(std::move(path)) {}

  // Counts the call even when it fails. With after_bytes 10 and 8 bytes held, a write of 5 stores
  // 2 and returns the error, while a write of 2 just fits and succeeds.
  FileError write(std::string_view bytes) override {
    if (closed_) return FileError::kAccessDenied;
    ++platform_.file_writes[path_];
    std::string& content = platform_.files[path_];
    const auto failure = platform_.write_failures.find(path_);
    if (failure != platform_.write_failures.end()) {
      // The file may already be past the limit, and the unsigned difference would then wrap round
      // to a huge room.
      const std::size_t room = failure->second.after_bytes > content.size()
                                   ? failure->second.after_bytes - content.size()
                                   : 0;
      if (bytes.size() > room) {
        content.append(bytes.substr(0, room));
        return failure->second.error;
      }
    }
    content.append(bytes);
    return FileError::kNone;
  }

  FileError close() override {
    if (closed_) return FileError::kNone;
    closed_ = true;
    return failure_for(platform_.close_failures, path_);
  }

 private:
  FakePlatform& platform_;
  std::string path_;
  bool closed_ = false;
};

class FakeInputStream final : public InputStream {
 public:
  explicit FakeInputStream(std::string content) : content_(std::move(content)) {}

  // Returns 0 once the content is used up.
  long read(char* buffer, std::size_t size) override {
    const std::size_t n = std::min(size, content_.size() - pos_);
    std::memcpy(buffer, content_.data() + pos_, n);
    pos_ += n;
    return static_cast<long>(n);
  }
  FileError close() override { return FileError::kNone; }

 private:
  std::string content_;
  std::size_t pos_ = 0;
};

}  // namespace

long FakePlatform::read_input(char* buffer, std::size_t size) {
  if (pos_ == break_at_) {
    ++break_at_;  // only once
    return kInterrupted;
  }
  // At the end of the input nothing is left, so n and the result are 0.
  std::size_t n = std::min({size, input_.size() - pos_, piece_});
  if (break_at_ > pos_) n = std::min(n, break_at_ - pos_);
  std::memcpy(buffer, input_.data() + pos_, n);
  pos_ += n;
  return static_cast<long>(n);
}

std::unique_ptr<OutputFile> FakePlatform::create_file(std::string_view cp866_path,
                                                      FileError& error) {
  const std::string path(cp866_path);
  error = failure_for(create_failures, path);
  if (error != FileError::kNone) return nullptr;
  // Makes the entry or empties an old one, as truncation does.
  files[path].clear();
  return std::make_unique<FakeOutputFile>(*this, path);
}

std::unique_ptr<InputStream> FakePlatform::open_or_create(std::string_view cp866_path,
                                                          FileError& error, bool& created) {
  const std::string path(cp866_path);
  created = false;
  error = failure_for(create_failures, path);
  if (error != FileError::kNone) return nullptr;
  // Must be asked before files[path] below, which itself makes a missing entry.
  created = files.count(path) == 0;
  return std::make_unique<FakeInputStream>(files[path]);
}

FileError FakePlatform::prepare_replaced_file(std::string_view cp866_path) {
  const std::string path(cp866_path);
  const FileError error = failure_for(create_failures, path);
  // The bare lookup adds an empty file where there was none and keeps existing content.
  if (error == FileError::kNone) files[path];
  return error;
}

FileError FakePlatform::replace_file(std::string_view cp866_path, std::string_view bytes) {
  const std::string path(cp866_path);
  const auto failure = write_failures.find(path);
  // All or nothing: a replacement that is too long leaves the old content whole, and only the new
  // bytes count against the limit.
  if (failure != write_failures.end() && bytes.size() > failure->second.after_bytes) {
    return failure->second.error;
  }
  files[path] = std::string(bytes);
  return FileError::kNone;
}

}  // namespace textio
