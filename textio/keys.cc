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

std::size_t KeyReader::take_char_keys(std::size_t most, std::string& cp866) {
  if (pushed_) return 0;
  const std::string_view bytes = console_.buffered_input();
  const bool utf8 = console_.input_encoding() == Encoding::kUtf8;
  std::size_t at = 0;
  std::size_t taken = 0;
  while (taken < most && at < bytes.size()) {
    const std::string_view rest = bytes.substr(at);
    // A run of plain keys in one piece.
    const std::size_t plain = std::min(most - taken, find_plain_keys_end(rest));
    if (plain > 0) {
      cp866.append(rest.substr(0, plain));
      at += plain;
      taken += plain;
      continue;
    }
    const auto lead = static_cast<unsigned char>(rest[0]);
    if (lead < 0x80) break;
    if (!utf8) {
      cp866.push_back(static_cast<char>(lead));
      ++at;
    } else {
      const std::size_t length = byte_scan_detail::utf8_upper_half_char(rest);
      if (length == 0) break;
      char32_t c = lead & (length == 2 ? 0x1F : 0x0F);
      for (std::size_t k = 1; k < length; ++k) {
        c = (c << 6) | (static_cast<unsigned char>(rest[k]) & 0x3F);
      }
      cp866.push_back(static_cast<char>(cp866_tables::byte_of(c)));
      at += length;
    }
    ++taken;
  }
  console_.take_input(at);
  return taken;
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
