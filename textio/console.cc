#include "console.h"

namespace textio {
namespace {
// Redirected input is read in blocks of this size.
constexpr std::size_t kInputBlock = 64 * 1024;
// The screen output a dialogue writes between two reads of redirected input
// fits in this much without growing the buffer (a growing buffer copies it).
constexpr std::size_t kOutputRoom = 64 * 1024;
}  // namespace

Console::Console(Platform& platform)
    : platform_(platform),
      output_encoding_(platform.console_encoding()),
      input_encoding_(platform.input_encoding()),
      in_(new char[kInputBlock]) {
  out_.reserve(kOutputRoom);
}

void Console::write(std::string_view cp866) {
  check_break();
  if (output_encoding_ == Encoding::kCp866) {
    out_.append(cp866);
  } else {
    append_cp866_as_utf8(out_, cp866);
  }
}

void Console::write(const ProgramText& text) {
  check_break();
  out_.append(output_encoding_ == Encoding::kCp866 ? text.cp866() : text.utf8());
}

void Console::flush() {
  if (out_.empty()) return;
  platform_.write_out(out_);
  out_.clear();
}

void Console::error_line(std::string_view ascii) {
  flush();
  std::string line(ascii);
  line += '\n';
  platform_.write_err(line);
}

void Console::throw_break() { throw BreakRequested{}; }

bool Console::char_ready(int wait_ms) {
  if (ended_ || held_byte_ || in_pos_ < in_size_) return true;
  flush();
  return platform_.input_ready(wait_ms);
}

bool Console::fill() {
  // The screen is complete before the console waits for the user.
  flush();
  const long n = platform_.read_input(in_.get(), kInputBlock);
  if (n == Platform::kInterrupted) {
    platform_.take_break();
    throw BreakRequested{};
  }
  if (n <= 0) return false;
  in_pos_ = 0;
  in_size_ = static_cast<std::size_t>(n);
  return true;
}

int Console::read_char() {
  check_break();
  for (;;) {
    if (ended_) return kEnd;
    int byte;
    if (held_byte_) {
      byte = *held_byte_;
      held_byte_.reset();
    } else if (in_pos_ < in_size_ || fill()) {
      byte = static_cast<unsigned char>(in_[in_pos_++]);
    } else {
      byte = kEnd;
    }
    if (byte == kEnd || byte == 0x1A) {
      ended_ = true;
      // A character cut short by the end of the input reads as '?'.
      if (decoder_.flush()) return '?';
      return kEnd;
    }
    unsigned char c = static_cast<unsigned char>(byte);
    if (input_encoding_ == Encoding::kUtf8) {
      bool refeed;
      unsigned char decoded;
      if (!decoder_.feed(c, decoded, refeed)) continue;
      if (refeed) held_byte_ = c;
      c = decoded;
    }
    // CR LF is one Enter: the LF right after a CR is dropped.
    if (c == '\n' && after_cr_) {
      after_cr_ = false;
      continue;
    }
    after_cr_ = (c == '\r');
    return c == '\r' ? '\n' : c;
  }
}

}  // namespace textio
