#include "replaced_file.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace textio {
namespace {

constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;

int write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return ENOSPC;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

// Creates a new temporary file beside `host_path`; its name goes to `temp_path`.
int create_temporary(const std::string& host_path, std::string& temp_path, int& fd) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp_path = host_path + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(attempt);
    fd = ::open(temp_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return 0;
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

}  // namespace

int prepare_replaced_file(const std::string& host_path) {
  struct stat info {};
  if (::stat(host_path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
      (info.st_mode & kAnyWrite) == 0) {
    return EACCES;
  }
  const int fd = ::open(host_path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  return ::close(fd) == 0 ? 0 : errno;
}

int replace_file(const std::string& host_path, std::string_view bytes) {
  struct stat old_info {};
  const bool had_file = ::stat(host_path.c_str(), &old_info) == 0;
  if (had_file && S_ISREG(old_info.st_mode) && (old_info.st_mode & kAnyWrite) == 0) {
    return EACCES;
  }
  std::string temp_path;
  int fd = -1;
  int error = create_temporary(host_path, temp_path, fd);
  if (error != 0) return error;
  if (had_file && S_ISREG(old_info.st_mode) && ::fchmod(fd, old_info.st_mode & 07777) != 0) {
    error = errno;
  }
  if (error == 0) error = write_all(fd, bytes);
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temp_path.c_str(), host_path.c_str()) != 0) error = errno;
  if (error != 0) ::unlink(temp_path.c_str());
  return error;
}

}  // namespace textio
