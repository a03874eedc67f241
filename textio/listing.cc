#include "listing.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include "file_io.h"

namespace textio {

int listing_error_number(int host_error, ErrorNumbering numbering) {
  const bool dos = numbering == ErrorNumbering::kDos;
  switch (host_error) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
      return dos ? 3 : 76;
    case EMFILE:
    case ENFILE:
      return dos ? 4 : 67;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return dos ? 101 : 61;
    case EROFS:
      return dos ? 150 : 70;
    case ENXIO:
    case ENODEV:
      return dos ? 152 : 71;
    case EIO:
      return dos ? 160 : 57;
    default:
      return dos ? 5 : 75;
  }
}

std::string drive_path_to_host(std::string_view drive_path) {
  std::string path(drive_path.substr(0, 79));
  if (path.size() >= 3 && (path[0] == 'e' || path[0] == 'E') && path[1] == ':' && path[2] == '\\') {
    path.erase(0, 3);
  }
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

ListingFile::~ListingFile() {
  if (fd_ >= 0) ::close(fd_);
}

int ListingFile::create(const std::string& host_path) {
  if (is_read_only_file(host_path)) return EACCES;
  const int fd = ::open(host_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  fd_ = fd;
  return 0;
}

int ListingFile::write(std::string_view bytes) {
  if (fd_ < 0) return EBADF;
  return write_fully(fd_, bytes);
}

int ListingFile::write_line(std::string_view cp866) {
  std::string line(cp866);
  line += "\r\n";
  return write(line);
}

int ListingFile::close() {
  if (fd_ < 0) return 0;
  const int result = ::close(fd_);
  fd_ = -1;
  return result == 0 ? 0 : errno;
}

}  // namespace textio
