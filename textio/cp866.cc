#include "cp866.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace textio {
namespace {

// The UTF-8 bytes of one CP866 byte.
// Four bytes, so that every character is copied by one fixed-size store.
struct Utf8OfByte {
  std::array<char, 4> bytes{};
  std::size_t size = 0;
};

constexpr std::array<Utf8OfByte, 256> kUtf8OfByte = [] {
  std::array<Utf8OfByte, 256> table{};
  for (int byte = 0; byte < 256; ++byte) {
    auto& utf8 = table[byte];
    utf8.size = cp866_literal::put_utf8_of(static_cast<unsigned char>(byte), utf8.bytes.data());
  }
  return table;
}();

const Utf8OfByte& utf8_of(char byte) { return kUtf8OfByte[static_cast<unsigned char>(byte)]; }

}  // namespace

char32_t cp866_to_unicode(unsigned char byte) { return cp866_tables::code_point_of(byte); }

unsigned char unicode_to_cp866(char32_t code_point) { return cp866_tables::byte_of(code_point); }

bool Utf8Decoder::feed(unsigned char byte, unsigned char& out, bool& refeed) {
  refeed = false;
  if (remaining_ > 0) {
    if ((byte & 0xC0) == 0x80) {
      code_point_ = (code_point_ << 6) | (byte & 0x3F);
      if (--remaining_ > 0) return false;
      // Overlong forms and surrogates are malformed.
      const bool overlong = (length_ == 2 && code_point_ < 0x80) ||
                            (length_ == 3 && code_point_ < 0x800) ||
                            (length_ == 4 && code_point_ < 0x10000);
      const bool invalid =
          overlong || code_point_ > 0x10FFFF || (code_point_ >= 0xD800 && code_point_ <= 0xDFFF);
      out = invalid ? '?' : unicode_to_cp866(code_point_);
      return true;
    }
    remaining_ = 0;
    out = '?';
    refeed = true;
    return true;
  }
  if (byte < 0x80) {
    out = byte;
    return true;
  }
  if ((byte & 0xE0) == 0xC0) {
    code_point_ = byte & 0x1F;
    remaining_ = length_ = 2;
  } else if ((byte & 0xF0) == 0xE0) {
    code_point_ = byte & 0x0F;
    remaining_ = length_ = 3;
  } else if ((byte & 0xF8) == 0xF0) {
    code_point_ = byte & 0x07;
    remaining_ = length_ = 4;
  } else {
    out = '?';
    return true;
  }
  --remaining_;
  return false;
}

bool Utf8Decoder::flush() {
  const bool had = remaining_ > 0;
  remaining_ = 0;
  return had;
}

std::string utf8_to_cp866(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  Utf8Decoder decoder;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    unsigned char c;
    bool refeed;
    if (decoder.feed(static_cast<unsigned char>(utf8[i]), c, refeed)) {
      out += static_cast<char>(c);
      if (refeed) --i;
    }
  }
  if (decoder.flush()) out += '?';
  return out;
}

void append_cp866_as_utf8(std::string& out, std::string_view cp866) {
  // ASCII reads as itself: the part before the first other byte, often all of
  // it (blanks, numbers, line ends), is copied as it is.
  std::size_t ascii = 0;
  for (std::uint64_t eight; ascii + 8 <= cp866.size(); ascii += 8) {
    std::memcpy(&eight, cp866.data() + ascii, 8);
    if ((eight & 0x8080808080808080u) != 0) break;
  }
  while (ascii < cp866.size() && static_cast<unsigned char>(cp866[ascii]) < 0x80) ++ascii;
  out.append(cp866.data(), ascii);
  cp866.remove_prefix(ascii);
  if (cp866.empty()) return;
  // A CP866 character takes at most three UTF-8 bytes; the last store writes
  // four.
  std::size_t at = out.size();
  out.resize(at + 3 * cp866.size() + 1);
  char* const data = out.data();
  for (const char byte : cp866) {
    const Utf8OfByte& utf8 = utf8_of(byte);
    std::memcpy(data + at, utf8.bytes.data(), 4);
    at += utf8.size;
  }
  out.resize(at);
}

std::string cp866_to_utf8(std::string_view cp866) {
  std::string out;
  append_cp866_as_utf8(out, cp866);
  return out;
}

}  // namespace textio
