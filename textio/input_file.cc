/*
 * Hands a file out one character at a time from a buffer that next() refills when it is used up.
 */
#include "input_file.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

namespace textio {

InputFile::~InputFile() {
  if (fd_ >= 0) ::close(fd_);
}

int InputFile::open_or_create(const std::string& host_path) {
  const int fd = ::open(host_path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  fd_ = fd;
  pos_ = size_ = 0;
  last_ = 0;
  return 0;
}

int InputFile::next() {
  // End and failure stick: later calls repeat the answer without reading again.
  if (last_ != 0) return last_;
  if (pos_ == size_) {
    if (fd_ < 0) return last_ = kFailed;
    ssize_t n;
    do {
      n = ::read(fd_, buffer_, sizeof buffer_);
    } while (n < 0 && errno == EINTR);
    if (n < 0) return last_ = kFailed;
    if (n == 0) return last_ = kEnd;
    pos_ = 0;
    size_ = static_cast<std::size_t>(n);
  }
  const unsigned char c = static_cast<unsigned char>(buffer_[pos_++]);
  return c == '\r' ? ' ' : c;
}

int InputFile::close() {
  if (fd_ < 0) return 0;
  const int result = ::close(fd_);
  // Cleared even when the close fails, so the destructor cannot close the same descriptor number
  // twice.
  fd_ = -1;
  return result == 0 ? 0 : errno;
}

}  // namespace textio
