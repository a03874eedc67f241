#include "cp866.h"

#include <array>

namespace textio {
namespace {

constexpr std::array<char16_t, 128> kUpperHalf = {
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B,
    0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433,
    0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B,
    0x044C, 0x044D, 0x044E, 0x044F, 0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,
};

void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

char32_t cp866_to_unicode(unsigned char byte) {
  return byte < 0x80 ? byte : kUpperHalf[byte - 0x80];
}

unsigned char unicode_to_cp866(char32_t code_point) {
  if (code_point < 0x80) return static_cast<unsigned char>(code_point);
  for (std::size_t i = 0; i < kUpperHalf.size(); ++i) {
    if (kUpperHalf[i] == code_point) return static_cast<unsigned char>(0x80 + i);
  }
  return '?';
}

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

std::string cp866_to_utf8(std::string_view cp866) {
  std::string out;
  out.reserve(cp866.size() * 2);
  for (char c : cp866) append_utf8(out, cp866_to_unicode(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace textio
