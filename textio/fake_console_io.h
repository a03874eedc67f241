// An in-memory console for tests: scripted input bytes, captured output.
#pragma once

#include <string>

#include "console.h"

namespace textio {

class FakeConsoleIo final : public ConsoleIo {
 public:
  explicit FakeConsoleIo(std::string input) : input_(std::move(input)) {}

  int read_byte() override {
    if (pos_ == break_at_) {
      ++break_at_;  // only once
      return kInterrupted;
    }
    if (pos_ >= input_.size()) return kEndOfInput;
    return static_cast<unsigned char>(input_[pos_++]);
  }
  bool input_ready(int) override { return true; }
  void write_out(std::string_view bytes) override { out.append(bytes); }
  void write_err(std::string_view bytes) override { err.append(bytes); }
  bool input_is_terminal() const override { return false; }
  bool output_is_terminal() const override { return false; }
  bool take_break() override {
    const bool pending = break_pending;
    break_pending = false;
    return pending;
  }

  // Ctrl-Break arrives while waiting for the input byte at this position.
  void interrupt_at(std::size_t position) { break_at_ = position; }

  std::string out;
  std::string err;
  bool break_pending = false;

 private:
  std::string input_;
  std::size_t pos_ = 0;
  std::size_t break_at_ = static_cast<std::size_t>(-1);
};

}  // namespace textio
