/*
 * Splits a stream of characters into number tokens and texts. The reader peeks before it takes, so
 * the character that ends an entry stays for the next call, and it scans byte runs where the
 * source has them at hand. Its line_current_ flag links the calls: a token or a text sets it, and
 * discard_line does nothing unless it is set.
 */
#include "entry_reader.h"

#include <algorithm>

#include "byte_scan.h"

namespace textio {

int ConsoleChars::peek() {
  if (!held_) held_ = console_.read_char();
  return *held_;
}

int LineChars::peek_past_text() {
  if (ended_) return Console::kEnd;
  if (!line_current_) {
    std::optional<InputLine> line = source_.next_line();
    if (!line) {
      ended_ = true;
      return Console::kEnd;
    }
    text_ = std::move(line->text);
    ends_input_ = line->ends_input;
    pos_ = 0;
    line_current_ = true;
    // Without the cast a byte such as 0xAC would be negative where char is signed, and next_token
    // would skip it as a blank.
    if (!text_.empty()) return static_cast<unsigned char>(text_[0]);
  }
  return ends_input_ ? Console::kEnd : '\n';
}

void LineChars::take() {
  if (pos_ < text_.size()) {
    ++pos_;
  } else if (!line_current_) {
    return;
  } else if (ends_input_) {
    ended_ = true;
  } else {
    line_current_ = false;
    text_.clear();
    pos_ = 0;
  }
}

std::string_view LineChars::line_run() {
  const std::string_view rest = run();
  return rest.substr(0, find_line_feed(rest));
}

std::optional<std::string> EntryReader::next_token() {
  for (;;) {
    const int c = input_.peek();
    if (c == Console::kEnd) {
      line_current_ = false;
      return std::nullopt;
    }
    if (c > 32) break;
    input_.take();
    // The take comes first: ConsoleChars gives an empty run while it holds a peeked character.
    input_.take_run(find_token_start(input_.run()));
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
  const auto take_char = [&]() {
    const int c = input_.peek();
    if (c == Console::kEnd || c == '\n') return false;
    text += static_cast<char>(c);
    input_.take();
    return true;
  };
  if (!take_char()) return text;
  // The characters after the first (which may have brought a new line), as far
  // as they are at hand in one piece; then the others one by one.
  const std::string_view run = input_.line_run();
  if (!run.empty()) {
    // One character is in the text already, so at most 254 more fit.
    const std::size_t length = std::min(run.size(), kTextLimit - 1);
    text.append(run.substr(0, length));
    input_.take_run(length);
  }
  while (text.size() < kTextLimit) {
    if (!take_char()) return text;
  }
  // Of 300 characters the last 45 go here; the line end stays for discard_line.
  skip_to_line_end();
  return text;
}

int EntryReader::skip_to_line_end() {
  for (;;) {
    const int c = input_.peek();
    if (c == Console::kEnd || c == '\n') return c;
    input_.take();
    input_.take_run(find_line_end(input_.run()));
  }
}

void EntryReader::discard_line() {
  if (!line_current_) return;
  line_current_ = false;
  if (skip_to_line_end() == '\n') input_.take();
}

}  // namespace textio
