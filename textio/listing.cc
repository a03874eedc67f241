#include "listing.h"

#include <algorithm>

#include "run_error.h"

namespace textio {

std::string drive_path_in_folder(std::string_view drive_path) {
  std::string path(drive_path.substr(0, 79));
  if (path.size() >= 3 && (path[0] == 'e' || path[0] == 'E') && path[1] == ':' && path[2] == '\\') {
    path.erase(0, 3);
  }
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

bool stays_in_folder(std::string_view path) {
  if (path.starts_with('/')) return false;
  long depth = 0;  // the folders the path has gone down
  std::size_t start = 0;
  while (start < path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view part = path.substr(start, end - start);
    if (part == "..") {
      if (--depth < 0) return false;
    } else if (!part.empty() && part != ".") {
      ++depth;
    }
    start = end + 1;
  }
  return true;
}

void Listing::check(FileError error) const {
  if (error != FileError::kNone) throw RunError{numbering_(error), place_};
}

void Listing::create(std::string_view cp866_path) {
  // No host file name holds a NUL: cut short there it would name another file.
  if (cp866_path.find('\0') != std::string_view::npos) check(FileError::kAccessDenied);
  // Above the root of drive E: there is no folder to find.
  if (!stays_in_folder(cp866_path)) check(FileError::kPathNotFound);
  FileError error = FileError::kNone;
  file_ = platform_.create_file(cp866_path, error);
  check(error);
}

void Listing::write_pending() {
  platform_.notice_hang_up();
  check(file_ ? file_->write(pending_) : FileError::kAccessDenied);
  pending_.clear();
}

void Listing::write_line(std::string_view cp866) {
  pending_.append(cp866);
  pending_ += "\r\n";
  write_pending();
}

void Listing::close() {
  if (!file_) return;
  if (!pending_.empty()) write_pending();
  const FileError error = file_->close();
  file_.reset();
  check(error);
}

}  // namespace textio
