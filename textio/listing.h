// The results listing of a program: a CP866 text file written line by line,
// each line handed to the system in one piece as soon as it is complete, so a
// stop at any moment leaves every written line on disk. A
// failure of the file stops the run with the program's run-time error,
// naming the place the run stands at.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace textio {

// How a program numbers the failures of its listing: the error number of a
// file failure (textio::file_error_number for the run-time numbers).
using ErrorNumbering = int (*)(FileError error);

// The path in the current folder of a drive-letter path "e:\" + name + ".dat":
// its first 79 characters (the path the system is given), the leading "e:\"
// dropped and every other "\" turned into "/". Input and result are CP866.
std::string drive_path_in_folder(std::string_view drive_path);

// True when a path in the current folder (its parts separated by "/") names
// something inside it: the folder is the root of drive E:, so a path that is
// rooted (begins with "/") or whose ".." parts climb above the folder at any
// point names nothing on the drive. "sub/x" and "sub/../x" stay inside.
bool stays_in_folder(std::string_view path);

class Listing {
 public:
  Listing(Platform& platform, ErrorNumbering numbering)
      : platform_(platform), numbering_(numbering) {}
  Listing(const Listing&) = delete;
  Listing& operator=(const Listing&) = delete;

  // The stopping place that a failure names from now on.
  void set_place(std::uint16_t where) { place_ = where; }
  std::uint16_t place() const { return place_; }

  // Creates or empties the file (a CP866 path in the current folder). A path
  // that does not stay in the folder is refused as path not found, and a name
  // holding a NUL as access denied, before anything is opened.
  void create(std::string_view cp866_path);
  // A piece of the line being built, holding no line end: it waits for the
  // line's end.
  void add(std::string_view cp866) { pending_.append(cp866); }
  // Ends the line being built with `cp866` and CR LF and writes it in one
  // piece.
  void write_line(std::string_view cp866);
  // Writes what is left of an unended line, and closes the file.
  void close();

 private:
  void check(FileError error) const;
  // Hands the pending bytes to the file.
  void write_pending();

  Platform& platform_;
  ErrorNumbering numbering_;
  std::unique_ptr<OutputFile> file_;
  std::string pending_;  // the start of a line not yet ended
  std::uint16_t place_ = 0;
};

}  // namespace textio
