/*
 * Prepares a file for writing and later swaps in its new content by rename. replace_file writes,
 * syncs and closes a temporary file before the rename, carrying the first errno through the steps
 * so that a failure skips to the cleanup.
 */
#include "replaced_file.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "file_io.h"

namespace textio {
namespace {

// Creates a new temporary file beside `host_path`; its name goes to `temp_path`.
int create_temporary(const std::string& host_path, std::string& temp_path, int& fd) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp_path = host_path + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(attempt);
    // O_EXCL refuses a name already taken, so no existing file is overwritten; after "_0" the loop
    // tries "_1", up to "_99".
    fd = ::open(temp_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return 0;
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

}  // namespace

int prepare_replaced_file(const std::string& host_path) {
  if (is_read_only_file(host_path)) return EACCES;
  // Without O_TRUNC, existing content survives this check.
  const int fd = ::open(host_path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  return ::close(fd) == 0 ? 0 : errno;
}

int replace_file(const std::string& host_path, std::string_view bytes) {
  if (is_read_only_file(host_path)) return EACCES;
  struct stat old_info {};
  const bool had_file = ::stat(host_path.c_str(), &old_info) == 0;
  std::string temp_path;
  int fd = -1;
  int error = create_temporary(host_path, temp_path, fd);
  if (error != 0) return error;
  // The umask may have narrowed the 0666 of the new file, so the old mode is set explicitly.
  if (had_file && S_ISREG(old_info.st_mode) && ::fchmod(fd, old_info.st_mode & 07777) != 0) {
    error = errno;
  }
  if (error == 0) error = write_fully(fd, bytes);
  // Data must reach the disk before the rename makes it the file's content.
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temp_path.c_str(), host_path.c_str()) != 0) error = errno;
  if (error != 0) ::unlink(temp_path.c_str());
  return error;
}

}  // namespace textio
