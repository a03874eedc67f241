// SOLE1's screen: every message a line of its own, its line end written just
// before the next message or the next read, so the user always types on a
// fresh line below the last message.
#pragma once

#include <string_view>

#include "console.h"

namespace sole1 {

class Screen {
 public:
  explicit Screen(textio::Console& console) : console_(console) {}

  textio::Console& console() { return console_; }

  // Shows one message: a program text, or a text made while running (CP866).
  void message(const textio::ProgramText& text) {
    end_open_line();
    console_.write(text);
    line_open_ = true;
  }
  void message(std::string_view cp866) {
    end_open_line();
    console_.write(cp866);
    line_open_ = true;
  }

  // Ends the last message's line before the keyboard is read.
  void before_read() {
    end_open_line();
    console_.flush();
  }

  // Ends the last message's line at the end of the run.
  void finish() { before_read(); }

 private:
  void end_open_line() {
    if (line_open_) console_.end_line();
    line_open_ = false;
  }

  textio::Console& console_;
  bool line_open_ = false;
};

}  // namespace sole1
