// Code page 866: the one-byte character set of every text inside the programs.
#pragma once

#include <array>
#include <cstddef>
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

// Appends the UTF-8 form of CP866 text to `out`.
void append_cp866_as_utf8(std::string& out, std::string_view cp866);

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

namespace cp866_tables {

// The code points of the CP866 bytes 0x80 to 0xFF.
inline constexpr std::array<char16_t, 128> kUpperHalf = {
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

// The code point of a CP866 byte.
constexpr char32_t code_point_of(unsigned char byte) {
  return byte < 0x80 ? char32_t{byte} : char32_t{kUpperHalf[byte - 0x80]};
}

// The number of 256-code-point pages up to the highest CP866 character.
consteval std::size_t page_count() {
  std::size_t highest = 0;
  for (const char16_t c : kUpperHalf) highest = c >> 8 > highest ? c >> 8 : highest;
  return highest + 1;
}

// The number of pages holding a CP866 character, plus the page that holds none.
consteval std::size_t stored_page_count() {
  std::array<bool, page_count()> held{};
  for (int byte = 0; byte < 256; ++byte) held[code_point_of(byte) >> 8] = true;
  std::size_t count = 1;
  for (const bool h : held) count += h;
  return count;
}

// The CP866 bytes of the code points, one stored page for each page that holds a
// CP866 character; every other page shares stored page 0, which is all '?'.
struct UnicodePages {
  std::array<unsigned char, page_count()> stored_page{};
  std::array<std::array<unsigned char, 256>, stored_page_count()> bytes{};
};

consteval UnicodePages make_unicode_pages() {
  UnicodePages pages{};
  for (auto& page : pages.bytes) page.fill('?');
  std::size_t next = 1;
  for (int byte = 0; byte < 256; ++byte) {
    const char32_t c = code_point_of(byte);
    auto& stored = pages.stored_page[c >> 8];
    if (stored == 0) stored = static_cast<unsigned char>(next++);
    pages.bytes[stored][c & 0xFF] = static_cast<unsigned char>(byte);
  }
  return pages;
}

inline constexpr UnicodePages kUnicodePages = make_unicode_pages();

// The CP866 byte of a code point, or '?' when CP866 has no such character.
constexpr unsigned char byte_of(char32_t code_point) {
  const char32_t page = code_point >> 8;
  if (page >= kUnicodePages.stored_page.size()) return '?';
  return kUnicodePages.bytes[kUnicodePages.stored_page[page]][code_point & 0xFF];
}

}  // namespace cp866_tables

namespace cp866_literal {

// The UTF-8 bytes of a program text literal, with its trailing NUL.
template <std::size_t N>
struct Utf8Text {
  char bytes[N];
  consteval Utf8Text(const char (&text)[N]) {
    for (std::size_t i = 0; i < N; ++i) bytes[i] = text[i];
  }
  constexpr std::string_view view() const { return {bytes, N - 1}; }
};

// A call to one of these stops the compilation of a _cp866 literal; the name says why.
inline void program_text_is_malformed_utf8() {}
inline void program_text_has_a_character_cp866_lacks() {}
inline void program_text_has_an_embedded_nul() {}

// Decodes the character at `pos` of a program text and moves `pos` past it.
consteval char32_t decode(std::string_view utf8, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(utf8[pos++]);
  if (lead == 0) program_text_has_an_embedded_nul();
  if (lead < 0x80) return lead;
  std::size_t length = 0;
  char32_t c = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    c = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    c = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    c = lead & 0x07;
  } else {
    program_text_is_malformed_utf8();
  }
  for (std::size_t k = 1; k < length; ++k) {
    if (pos >= utf8.size()) program_text_is_malformed_utf8();
    const auto next = static_cast<unsigned char>(utf8[pos++]);
    if ((next & 0xC0) != 0x80) program_text_is_malformed_utf8();
    c = (c << 6) | (next & 0x3F);
  }
  const bool overlong =
      (length == 2 && c < 0x80) || (length == 3 && c < 0x800) || (length == 4 && c < 0x10000);
  if (overlong || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) program_text_is_malformed_utf8();
  return c;
}

// The CP866 byte of a character of a program text.
consteval char to_cp866(char32_t c) {
  const unsigned char byte = cp866_tables::byte_of(c);
  if (byte == '?' && c != U'?') program_text_has_a_character_cp866_lacks();
  return static_cast<char>(byte);
}

// The number of characters of a program text, each checked for a CP866 byte.
consteval std::size_t cp866_size(std::string_view utf8) {
  std::size_t size = 0;
  for (std::size_t pos = 0; pos < utf8.size(); ++size) to_cp866(decode(utf8, pos));
  return size;
}

// The CP866 bytes of a program text, with a trailing NUL.
template <Utf8Text text>
consteval auto make_cp866_bytes() {
  std::array<char, cp866_size(text.view()) + 1> out{};
  std::size_t pos = 0;
  for (std::size_t i = 0; i + 1 < out.size(); ++i) out[i] = to_cp866(decode(text.view(), pos));
  return out;
}

template <Utf8Text text>
inline constexpr auto kCp866Bytes = make_cp866_bytes<text>();

// The number of UTF-8 bytes of a CP866 byte, and the bytes, as
// append_cp866_as_utf8 writes them.
constexpr std::size_t utf8_size_of(unsigned char byte) {
  const char32_t c = cp866_tables::code_point_of(byte);
  return c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
}
constexpr std::size_t put_utf8_of(unsigned char byte, char* out) {
  const char32_t c = cp866_tables::code_point_of(byte);
  if (c < 0x80) {
    out[0] = static_cast<char>(c);
    return 1;
  }
  if (c < 0x800) {
    out[0] = static_cast<char>(0xC0 | (c >> 6));
    out[1] = static_cast<char>(0x80 | (c & 0x3F));
    return 2;
  }
  out[0] = static_cast<char>(0xE0 | (c >> 12));
  out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  out[2] = static_cast<char>(0x80 | (c & 0x3F));
  return 3;
}

// The UTF-8 bytes of a program text's CP866 bytes, with a trailing NUL.
template <Utf8Text text>
consteval auto make_utf8_bytes() {
  constexpr auto& cp866 = kCp866Bytes<text>;
  constexpr std::size_t size = [] {
    std::size_t total = 0;
    for (std::size_t i = 0; i + 1 < cp866.size(); ++i) {
      total += utf8_size_of(static_cast<unsigned char>(cp866[i]));
    }
    return total;
  }();
  std::array<char, size + 1> out{};
  std::size_t at = 0;
  for (std::size_t i = 0; i + 1 < cp866.size(); ++i) {
    at += put_utf8_of(static_cast<unsigned char>(cp866[i]), out.data() + at);
  }
  return out;
}

template <Utf8Text text>
inline constexpr auto kUtf8Bytes = make_utf8_bytes<text>();

}  // namespace cp866_literal

// A program text: its CP866 bytes and their UTF-8 form, both made while the
// program is built, so that a UTF-8 screen shows it without converting it.
// It reads as its CP866 bytes wherever a std::string_view is taken.
class ProgramText {
 public:
  constexpr ProgramText(std::string_view cp866, std::string_view utf8)
      : cp866_(cp866), utf8_(utf8) {}

  constexpr operator std::string_view() const { return cp866_; }
  constexpr std::string_view cp866() const { return cp866_; }
  constexpr std::string_view utf8() const { return utf8_; }

  constexpr const char* data() const { return cp866_.data(); }
  constexpr std::size_t size() const { return cp866_.size(); }
  constexpr bool empty() const { return cp866_.empty(); }

 private:
  std::string_view cp866_;
  std::string_view utf8_;
};

namespace literals {

// A program text held in the sources as UTF-8, converted to CP866 while
// compiling: "Введите"_cp866. A character CP866 lacks, malformed UTF-8 or a NUL
// inside the literal does not compile.
template <cp866_literal::Utf8Text text>
consteval ProgramText operator""_cp866() {
  const auto& bytes = cp866_literal::kCp866Bytes<text>;
  const auto& utf8 = cp866_literal::kUtf8Bytes<text>;
  return {{bytes.data(), bytes.size() - 1}, {utf8.data(), utf8.size() - 1}};
}

}  // namespace literals

}  // namespace textio
