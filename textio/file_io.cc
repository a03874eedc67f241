/*
 * Pushes a whole buffer out through partial and interrupted writes, and judges read-only files by
 * their permission bits.
 */
#include "file_io.h"

#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

namespace textio {

int write_fully(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // Without this exit, a write that takes nothing would repeat forever on the same bytes.
    if (n == 0) return ENOSPC;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

bool is_read_only_file(const std::string& host_path) {
  struct stat info {};
  return ::stat(host_path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace textio
