// The console of every program: CP866 text out, CP866 characters in, in the
// console's encoding, with Ctrl-Break noticed at each console operation.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "cp866.h"
#include "platform/platform.h"

namespace textio {

// Thrown by a console operation that notices Ctrl-Break; the program's main
// routine turns it into its own ending.
struct BreakRequested {};

class Console {
 public:
  // What read_char gives besides CP866 bytes. A line end (CR, LF or CR LF) reads
  // as '\n'.
  static constexpr int kEnd = -1;

  explicit Console(Platform& platform);
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;
  ~Console() { flush(); }

  // Screen output, buffered until the console waits for input, an error line
  // or a flush. A program text comes in the screen's encoding as it was made
  // while building; other text is converted here.
  void write(std::string_view cp866);
  void write(const ProgramText& text);
  void write_line(std::string_view cp866) {
    write(cp866);
    end_line();
  }
  void write_line(const ProgramText& text) {
    write(text);
    end_line();
  }
  void end_line() {
    check_break();
    out_ += '\n';
  }
  void flush();
  // Writes an ASCII line to standard error after flushing the screen output.
  void error_line(std::string_view ascii);

  // The next typed character as a CP866 byte, '\n' for a line end, or kEnd. The
  // end of the input (or Ctrl-Z) is never consumed: every later read gives kEnd.
  int read_char();
  // True when read_char would give a character at once, or within `wait_ms`
  // on a terminal; redirected input always answers true.
  bool char_ready(int wait_ms);

  // The input bytes already read that follow, for readers that skip or collect
  // long runs; empty when the next character must come through read_char (none
  // buffered, or one half decoded). The bytes stand as they came: an ASCII byte
  // other than CR and SUB (0x1A) reads as itself, CR or LF starts a line end, SUB
  // ends the input, and any other byte is part of a character only read_char
  // decodes. A scan must stop at CR, LF, SUB, and at every byte above 127 that it
  // does not drop.
  std::string_view buffered_input() {
    if (ended_ || held_byte_ || decoder_.pending()) return {};
    if (after_cr_ && in_pos_ < in_size_ && in_[in_pos_] == '\n') {
      // The LF of a CR LF belongs to the line end already read.
      ++in_pos_;
      after_cr_ = false;
    }
    return std::string_view(in_.get() + in_pos_, in_size_ - in_pos_);
  }
  // Takes the first `count` bytes of buffered_input().
  void take_input(std::size_t count) {
    if (count == 0) return;
    in_pos_ += count;
    after_cr_ = in_[in_pos_ - 1] == '\r';
  }

  // Throws BreakRequested when Ctrl-Break is pending.
  void check_break() {
    if (platform_.take_break()) throw_break();
  }

  // The screen's encoding.
  Encoding encoding() const { return output_encoding_; }
  // The encoding of the typed characters.
  Encoding input_encoding() const { return input_encoding_; }
  Platform& platform() { return platform_; }

 private:
  [[noreturn]] static void throw_break();
  // Refills the input block; false at the end of the input.
  bool fill();

  Platform& platform_;
  Encoding output_encoding_;
  Encoding input_encoding_;
  std::string out_;
  std::unique_ptr<char[]> in_;  // the input block, filled only as far as read
  std::size_t in_pos_ = 0;
  std::size_t in_size_ = 0;
  Utf8Decoder decoder_;
  std::optional<unsigned char> held_byte_;  // a byte to decode again
  bool after_cr_ = false;
  bool ended_ = false;
};

}  // namespace textio
