#include "entry_reader.h"

namespace textio {

std::optional<InputLine> ConsoleLineSource::next_line() {
  InputLine line;
  for (;;) {
    const int c = console_.read_char();
    if (c == '\n') return line;
    if (c == Console::kEnd) {
      if (line.text.empty()) return std::nullopt;
      line.ends_input = true;
      return line;
    }
    line.text += static_cast<char>(c);
  }
}

bool EntryReader::fetch_line() {
  if (ended_) return false;
  line_ = source_.next_line();
  pos_ = 0;
  if (!line_) ended_ = true;
  return line_.has_value();
}

std::optional<std::string> EntryReader::next_token() {
  for (;;) {
    if (!line_ && !fetch_line()) return std::nullopt;
    const std::string& text = line_->text;
    while (pos_ < text.size() && static_cast<unsigned char>(text[pos_]) <= 32) ++pos_;
    if (pos_ < text.size()) break;
    const bool last = line_->ends_input;
    line_.reset();
    if (last) {
      ended_ = true;
      return std::nullopt;
    }
  }
  const std::string& text = line_->text;
  const std::size_t start = pos_;
  while (pos_ < text.size() && static_cast<unsigned char>(text[pos_]) > 32) ++pos_;
  return text.substr(start, pos_ - start);
}

std::string EntryReader::rest_of_line() {
  if (!line_ && !fetch_line()) return {};
  std::string text = line_->text.substr(pos_, kTextLimit);
  pos_ = line_->text.size();
  return text;
}

void EntryReader::discard_line() {
  if (line_ && line_->ends_input) ended_ = true;
  line_.reset();
}

}  // namespace textio
