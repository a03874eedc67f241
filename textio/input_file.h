// A text file read once, front to back, by the free-form reading: SOLE1's task
// file. LF ends a line and a CR reads as a blank, so DOS and Unix line ends
// read alike.
#pragma once

#include <string>

#include "free_form.h"

namespace textio {

class InputFile final : public CharSource {
 public:
  InputFile() = default;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  ~InputFile() override;

  // Opens `host_path` for reading, creating it empty when it does not exist.
  // Returns 0 or the errno of the failure.
  int open_or_create(const std::string& host_path);

  int next() override;

  // Closes the file. Returns 0 or the errno of the failure.
  int close();

 private:
  int fd_ = -1;
  char buffer_[4096];
  std::size_t pos_ = 0;
  std::size_t size_ = 0;
  int last_ = 0;  // kEnd or kFailed once the reading has stopped
};

}  // namespace textio
