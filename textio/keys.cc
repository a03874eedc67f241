/*
 * Turns console characters into editor keys, one at a time through next() or in runs straight from
 * the console's buffered input. Both ways share pushed_, the character read after an Esc that
 * began no sequence. It precedes everything in the buffer, so the bulk methods do nothing until
 * next() has consumed it.
 */
#include "keys.h"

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

std::size_t KeyReader::take_char_keys(std::size_t most, char* cp866) {
  if (pushed_) return 0;
  const std::string_view bytes = console_.buffered_input();
  const bool utf8 = console_.input_encoding() == Encoding::kUtf8;
  std::size_t at = 0;
  std::size_t taken = 0;
  for (; taken < most && at < bytes.size(); ++taken) {
    auto c = static_cast<unsigned char>(bytes[at]);
    if (c < 32 || c == 127) break;
    if (c < 0x80 || !utf8) {
      ++at;
    } else {
      // Input and output advance separately: in UTF-8 "Ж" moves at by 2 but taken by 1, and c
      // becomes 0x86.
      const std::size_t length = byte_scan_detail::utf8_upper_half_char(bytes.substr(at), c);
      // Bytes that form no such character stay in the buffer for next() to read.
      if (length == 0) break;
      at += length;
    }
    cp866[taken] = static_cast<char>(c);
  }
  console_.take_input(at);
  return taken;
}

bool KeyReader::take_enter() {
  if (pushed_) return false;
  const std::string_view bytes = console_.buffered_input();
  if (bytes.empty() || (bytes[0] != '\r' && bytes[0] != '\n')) return false;
  // After a CR the console drops the LF of a CR LF, as read_char does.
  console_.take_input(1);
  return true;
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
      // Parameter bytes lie outside 0x40 to 0x7E, so ESC [ D is Left, while in ESC [ 1;5D the "1"
      // already makes the key ignored.
      return {final_byte == 'D' && !parameters ? Key::kLeft : Key::kIgnored};
    }
    if (second == 'O') {
      if (read() == Console::kEnd) return {Key::kIgnored};
      return {Key::kIgnored};
    }
    // Kept for the next call, where it may itself start a sequence: ESC ESC [ D gives Esc, then
    // Left.
    pushed_ = second;
    return {Key::kEsc, 0x1B};
  }
  if (c < 0x20) return {Key::kControl, static_cast<unsigned char>(c)};
  return {Key::kChar, static_cast<unsigned char>(c)};
}

}  // namespace textio
