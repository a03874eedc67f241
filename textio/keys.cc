#include "keys.h"

#include <algorithm>

#include "byte_scan.h"

namespace textio {
namespace {
// How long a terminal may take to deliver the rest of a key sequence.
constexpr int kSequenceWaitMs = 50;
}  // namespace

int KeyReader::read() {
  if (pushed_) {
    const int c = *pushed_;
    pushed_.reset();
    return c;
  }
  return console_.read_char();
}

void KeyReader::skip_char_keys() {
  if (pushed_) return;
  console_.take_input(find_char_keys_end(console_.buffered_input()));
}

std::string_view KeyReader::take_plain_keys(std::size_t most) {
  if (pushed_) return {};
  const std::string_view bytes = console_.buffered_input();
  const std::string_view keys = bytes.substr(0, std::min(most, find_plain_keys_end(bytes)));
  console_.take_input(keys.size());
  return keys;
}

void KeyReader::skip_upper_half_chars() {
  if (pushed_) return;
  const std::string_view bytes = console_.buffered_input();
  console_.take_input(console_.input_encoding() == Encoding::kUtf8 ? find_utf8_upper_half_end(bytes)
                                                                   : find_upper_half_end(bytes));
}

Key KeyReader::next() {
  const int c = read();
  if (c == Console::kEnd) return {Key::kEnd};
  if (c == '\n') return {Key::kEnter};
  if (c == 0x08 || c == 0x7F) return {Key::kBackspace, static_cast<unsigned char>(c)};
  if (c == 0x1B) {
    if (!pushed_ && !console_.char_ready(kSequenceWaitMs)) return {Key::kEsc, 0x1B};
    const int second = read();
    if (second == '[') {
      int final_byte;
      bool parameters = false;
      do {
        final_byte = read();
        if (final_byte == Console::kEnd) return {Key::kIgnored};
        if (final_byte < 0x40 || final_byte > 0x7E) parameters = true;
      } while (final_byte < 0x40 || final_byte > 0x7E);
      return {final_byte == 'D' && !parameters ? Key::kLeft : Key::kIgnored};
    }
    if (second == 'O') {
      if (read() == Console::kEnd) return {Key::kIgnored};
      return {Key::kIgnored};
    }
    pushed_ = second;
    return {Key::kEsc, 0x1B};
  }
  if (c < 0x20) return {Key::kControl, static_cast<unsigned char>(c)};
  return {Key::kChar, static_cast<unsigned char>(c)};
}

}  // namespace textio
