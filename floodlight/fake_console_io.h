// An in-memory console for the editor and print line tests.
#pragma once

#include <string>

#include "console.h"

namespace floodlight::fakes {

// Feeds a console's reader from a fixed string, byte by byte, and gathers its two output streams
// in separate public strings to be compared afterwards.
class FakeConsoleIo final : public textio::ConsoleIo {
 public:
  explicit FakeConsoleIo(std::string input) : input_(std::move(input)) {}
  int read_byte() override {
    if (pos_ >= input_.size()) return kEndOfInput;
    // Where char is signed, the cast keeps byte 0xFF at 255 instead of -1.
    return static_cast<unsigned char>(input_[pos_++]);
  }
  // True even once the input is used up, since read_byte never waits.
  bool input_ready(int) override { return true; }
  void write_out(std::string_view bytes) override { out.append(bytes); }
  void write_err(std::string_view bytes) override { err.append(bytes); }
  bool input_is_terminal() const override { return false; }
  bool output_is_terminal() const override { return false; }
  bool take_break() override { return false; }

  std::string out;
  std::string err;

 private:
  std::string input_;
  std::size_t pos_ = 0;
};

}  // namespace floodlight::fakes
