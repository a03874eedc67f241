// The results listing: a CP866 text file written line by line, each line ended
// by CR LF and handed to the operating system as soon as it is complete, so a
// stop at any moment leaves every written line on disk.
#pragma once

#include <string>
#include <string_view>

namespace textio {

// How a program numbers operating-system failures of its listing.
enum class ErrorNumbering {
  kDos,    // SLABFIRE and CRAWLGND
  kBasic,  // MASTL
};

// The run-time error number of a host error (an errno value) on the listing.
int listing_error_number(int host_error, ErrorNumbering numbering);

// The host path of a drive-letter path "e:\" + name + ".dat": its first 79
// characters, the leading "e:\" dropped and every other "\" turned into "/",
// so the file lands in the current directory. Input and result are CP866.
std::string drive_path_to_host(std::string_view drive_path);

class ListingFile {
 public:
  ListingFile() = default;
  ListingFile(const ListingFile&) = delete;
  ListingFile& operator=(const ListingFile&) = delete;
  ListingFile(ListingFile&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  ~ListingFile();

  // Creates or empties the file at `host_path` (a name in the host encoding).
  // Returns 0 or the errno of the failure. A file without any write permission
  // counts as read-only and is refused with EACCES, whoever runs the program.
  int create(const std::string& host_path);

  // Writes `cp866` and CR LF. Returns 0 or the errno of the failure; a write that
  // takes fewer bytes than asked reports ENOSPC.
  int write_line(std::string_view cp866);

  // Writes bytes as they are (no line end). Same results as write_line.
  int write(std::string_view bytes);

  // Closes the file. Returns 0 or the errno of the failure.
  int close();

  bool is_open() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace textio
