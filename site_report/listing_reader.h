// The reading of a listing: which of the four programs wrote it, known by its
// fixed lines, and the values of its fixed layout.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "listing_values.h"

namespace site_report {

// A listing that is not one of the four, is cut short or holds a value its
// layout does not allow: the line where the reading stopped and what was
// expected there.
class ReadError : public std::exception {
 public:
  ReadError(int line, std::string expected, bool listing_ended)
      : line_(line), expected_(std::move(expected)), listing_ended_(listing_ended) {
    message_ = make_message();
  }

  // The line, from 1; one past the last line when the listing ended early.
  int line() const { return line_; }
  // What the line should hold, CP866.
  const std::string& expected() const { return expected_; }
  bool listing_ended() const { return listing_ended_; }
  // "строка 12: ожидалось ...", CP866.
  const std::string& message() const { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string make_message() const;

  int line_;
  std::string expected_;
  bool listing_ended_;
  std::string message_;
};

// The listing's lines: CR LF or LF ends a line, a last line may lack its end,
// and a Ctrl-Z (0x1A) ending the file, as an old editor left it, is no text.
std::vector<std::string> listing_lines(std::string_view bytes);

// Reads a listing (its CP866 bytes); throws ReadError.
Listing read_listing(std::string_view bytes);

// Reads the SOLE1.DAN beside a report into the report's task_state and task:
// kAgrees when SOLE1 reads and analyses it and its bearing layer, depths and
// design load row print as the report prints them; kDiffers or kUnreadable
// otherwise (the report keeps its values either way).
void read_sole1_task(Sole1Report& report, std::string_view task_bytes);

}  // namespace site_report
