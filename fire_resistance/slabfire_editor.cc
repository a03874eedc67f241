#include "slabfire_editor.h"

namespace slabfire {
namespace {
constexpr unsigned char kCtrlA = 0x01;
constexpr unsigned char kCtrlC = 0x03;
constexpr unsigned char kCtrlD = 0x04;
constexpr unsigned char kCtrlF = 0x06;
constexpr unsigned char kCtrlS = 0x13;
}  // namespace

void LineEditor::add(char c, std::string& line) {
  if (line.size() >= kLineLimit) return;
  line += c;
  console_.write(std::string_view(&c, 1));
}

void LineEditor::add_char_keys(std::string& line) {
  if (line.size() >= kLineLimit) return;
  const std::size_t start = line.size();
  if (keys_.take_char_keys(kLineLimit - line.size(), line) == 0) return;
  console_.write(std::string_view(line).substr(start));
}

void LineEditor::remove_last(std::string& line) {
  if (line.empty()) return;
  line.pop_back();
  console_.write("\b \b");
}

std::optional<textio::InputLine> LineEditor::next_line() {
  if (ended_) return std::nullopt;
  std::string line;
  for (;;) {
    const textio::Key key = keys_.next();
    switch (key.kind) {
      case textio::Key::kChar:
        add(static_cast<char>(key.byte), line);
        add_char_keys(line);
        if (line.size() >= kLineLimit) keys_.skip_char_keys();
        break;
      case textio::Key::kBackspace:
        remove_last(line);
        break;
      case textio::Key::kEsc:
        while (!line.empty()) remove_last(line);
        break;
      case textio::Key::kControl:
        if (key.byte == kCtrlC) throw textio::BreakRequested{};
        if (key.byte == kCtrlS) {
          remove_last(line);
        } else if (key.byte == kCtrlA) {
          while (!line.empty()) remove_last(line);
        } else if (key.byte == kCtrlD) {
          if (line.size() < previous_.size()) add(previous_[line.size()], line);
        } else if (key.byte == kCtrlF) {
          while (line.size() < previous_.size() && line.size() < kLineLimit) {
            add(previous_[line.size()], line);
          }
        }
        break;
      case textio::Key::kEnter:
        console_.end_line();
        previous_ = line;
        return textio::InputLine{std::move(line), false};
      case textio::Key::kEnd:
        ended_ = true;
        if (line.empty()) return std::nullopt;
        console_.end_line();
        previous_ = line;
        return textio::InputLine{std::move(line), true};
      case textio::Key::kLeft:
      case textio::Key::kIgnored:
        break;
    }
  }
}

}  // namespace slabfire
