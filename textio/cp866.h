// Code page 866: the one-byte character set of every text inside the programs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace textio {

// The Unicode code point of a CP866 byte. Bytes below 0x80 map to themselves.
char32_t cp866_to_unicode(unsigned char byte);

// The CP866 byte of a code point, or '?' when CP866 has no such character.
unsigned char unicode_to_cp866(char32_t code_point);

// Converts UTF-8 text to CP866, one byte per character. A character CP866 lacks,
// or a malformed byte, becomes '?'.
std::string utf8_to_cp866(std::string_view utf8);

// Converts CP866 text to UTF-8.
std::string cp866_to_utf8(std::string_view cp866);

// Shorthand for program texts, which the sources hold in UTF-8.
inline std::string cp(std::string_view utf8) { return utf8_to_cp866(utf8); }

// Decodes UTF-8 one byte at a time, for readers that see a multi-byte character
// split across reads.
class Utf8Decoder {
 public:
  // Feeds one byte. Returns true and sets `out` to a CP866 byte when a character
  // is complete; a malformed sequence gives '?'. When a malformed lead byte ends a
  // pending sequence, `out` is '?' and the byte must be fed again (`refeed` set).
  bool feed(unsigned char byte, unsigned char& out, bool& refeed);
  // True while a multi-byte character is incomplete.
  bool pending() const { return remaining_ > 0; }
  // Drops an incomplete character (at the end of the input); returns true when
  // there was one, which then reads as '?'.
  bool flush();

 private:
  char32_t code_point_ = 0;
  int remaining_ = 0;
  int length_ = 0;
};

}  // namespace textio
