#include "entry_reader.h"

#include "byte_scan.h"

namespace textio {

int ConsoleChars::peek() {
  if (!held_) held_ = console_.read_char();
  return *held_;
}

int LineChars::peek() {
  if (ended_) return Console::kEnd;
  if (!line_) {
    line_ = source_.next_line();
    pos_ = 0;
    if (!line_) {
      ended_ = true;
      return Console::kEnd;
    }
  }
  if (pos_ < line_->text.size()) return static_cast<unsigned char>(line_->text[pos_]);
  return line_->ends_input ? Console::kEnd : '\n';
}

void LineChars::take() {
  if (!line_) return;
  if (pos_ < line_->text.size()) {
    ++pos_;
  } else if (line_->ends_input) {
    ended_ = true;
  } else {
    line_.reset();
  }
}

std::optional<std::string> EntryReader::next_token() {
  for (;;) {
    const std::size_t blanks = find_token_start(input_.run());
    if (blanks > 0) {
      input_.take_run(blanks);
      continue;
    }
    const int c = input_.peek();
    if (c == Console::kEnd) {
      line_current_ = false;
      return std::nullopt;
    }
    if (c > 32) break;
    input_.take();
  }
  line_current_ = true;
  token_.clear();
  for (;;) {
    const std::string_view run = input_.run();
    const std::size_t length = find_token_run_end(run);
    if (length > 0) {
      token_.add(run.substr(0, length));
      input_.take_run(length);
      continue;
    }
    const int c = input_.peek();
    if (c == Console::kEnd || c <= 32) break;
    token_.add(static_cast<char>(c));
    input_.take();
  }
  return token_.text();
}

std::string EntryReader::rest_of_line() {
  line_current_ = true;
  std::string text;
  for (;;) {
    const int c = input_.peek();
    if (c == Console::kEnd || c == '\n') return text;
    if (text.size() == kTextLimit) break;
    text += static_cast<char>(c);
    input_.take();
  }
  skip_to_line_end();
  return text;
}

void EntryReader::skip_to_line_end() {
  for (;;) {
    const std::size_t skipped = find_line_end(input_.run());
    if (skipped > 0) {
      input_.take_run(skipped);
      continue;
    }
    const int c = input_.peek();
    if (c == Console::kEnd || c == '\n') return;
    input_.take();
  }
}

void EntryReader::discard_line() {
  if (!line_current_) return;
  line_current_ = false;
  skip_to_line_end();
  if (input_.peek() == '\n') input_.take();
}

}  // namespace textio
