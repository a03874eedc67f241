// Scans over runs of input bytes, sixteen bytes at a time where the machine
// has the vector instructions: the readers skip the part of a line they drop
// and collect long number tokens at about the speed of copying them.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

#include "cp866.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace textio {
namespace byte_scan_detail {

#if defined(__SSE2__)
// The index of the first byte of `bytes` that `stops` picks: `block` gives the
// mask of a 16-byte block (one bit per byte), `byte` tests one byte.
template <typename Block, typename Byte>
std::size_t scan(std::string_view bytes, Block block, Byte byte) {
  std::size_t i = 0;
  for (; i + 16 <= bytes.size(); i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + i));
    const unsigned mask = block(v);
    if (mask != 0) return i + static_cast<std::size_t>(__builtin_ctz(mask));
  }
  for (; i < bytes.size(); ++i) {
    if (byte(static_cast<unsigned char>(bytes[i]))) return i;
  }
  return bytes.size();
}

inline unsigned mask_of(__m128i v) { return static_cast<unsigned>(_mm_movemask_epi8(v)); }
inline __m128i equal(__m128i v, char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); }
#endif

template <typename Byte>
std::size_t scan_bytes(std::string_view bytes, Byte byte) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (byte(static_cast<unsigned char>(bytes[i]))) return i;
  }
  return bytes.size();
}

}  // namespace byte_scan_detail

// The first CR, LF or SUB (0x1A): where a typed line ends, or the input.
inline std::size_t find_line_end(std::string_view bytes) {
  const auto stops = [](unsigned char c) { return c == '\n' || c == '\r' || c == 0x1A; };
#if defined(__SSE2__)
  using namespace byte_scan_detail;
  return scan(
      bytes,
      [](__m128i v) {
        return mask_of(_mm_or_si128(_mm_or_si128(equal(v, '\n'), equal(v, '\r')), equal(v, 0x1A)));
      },
      stops);
#else
  return byte_scan_detail::scan_bytes(bytes, stops);
#endif
}

// The first byte that is not printable ASCII (33 to 127): where a run of token
// characters that read as themselves in every console encoding ends.
inline std::size_t find_token_run_end(std::string_view bytes) {
  const auto stops = [](unsigned char c) { return c <= 32 || c >= 128; };
#if defined(__SSE2__)
  using namespace byte_scan_detail;
  // As signed bytes, 128 to 255 are negative: one comparison covers both ends.
  return scan(
      bytes, [](__m128i v) { return mask_of(_mm_cmplt_epi8(v, _mm_set1_epi8(33))); }, stops);
#else
  return byte_scan_detail::scan_bytes(bytes, stops);
#endif
}

// The first byte up to 32, above 127, a comma or a slash: where a run of the
// characters of a free-form value that read as themselves from a file and from
// the console ends.
inline std::size_t find_free_form_run_end(std::string_view bytes) {
  const auto stops = [](unsigned char c) { return c <= 32 || c >= 128 || c == ',' || c == '/'; };
#if defined(__SSE2__)
  using namespace byte_scan_detail;
  return scan(
      bytes,
      [](__m128i v) {
        const __m128i low = _mm_cmplt_epi8(v, _mm_set1_epi8(33));  // 128 to 255 too
        return mask_of(_mm_or_si128(low, _mm_or_si128(equal(v, ','), equal(v, '/'))));
      },
      stops);
#else
  return byte_scan_detail::scan_bytes(bytes, stops);
#endif
}

// The first byte that is no decimal digit.
inline std::size_t find_non_digit(std::string_view bytes) {
  const auto stops = [](unsigned char c) { return c < '0' || c > '9'; };
#if defined(__SSE2__)
  using namespace byte_scan_detail;
  // As signed bytes, 128 to 255 are below '0'.
  return scan(
      bytes,
      [](__m128i v) {
        return mask_of(_mm_or_si128(_mm_cmplt_epi8(v, _mm_set1_epi8('0')),
                                    _mm_cmpgt_epi8(v, _mm_set1_epi8('9'))));
      },
      stops);
#else
  return byte_scan_detail::scan_bytes(bytes, stops);
#endif
}

// The first byte above 32 or SUB: where the blanks and line ends before a
// token end.
inline std::size_t find_token_start(std::string_view bytes) {
  const auto stops = [](unsigned char c) { return c > 32 || c == 0x1A; };
#if defined(__SSE2__)
  using namespace byte_scan_detail;
  return scan(
      bytes,
      [](__m128i v) {
        const __m128i above = _mm_or_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8(32)),
                                           _mm_cmplt_epi8(v, _mm_setzero_si128()));
        return mask_of(_mm_or_si128(above, equal(v, 0x1A)));
      },
      stops);
#else
  return byte_scan_detail::scan_bytes(bytes, stops);
#endif
}

// The first byte below 32 or DEL (127): where a run of bytes that read as
// character keys ends, in either input encoding. The bytes of a multi-byte
// character, and any part of one, read as characters too.
inline std::size_t find_char_keys_end(std::string_view bytes) {
  const auto stops = [](unsigned char c) { return c < 32 || c == 127; };
#if defined(__SSE2__)
  using namespace byte_scan_detail;
  return scan(
      bytes,
      [](__m128i v) {
        // Below 32 exactly when the top three bits are clear.
        const __m128i control = _mm_cmpeq_epi8(
            _mm_and_si128(v, _mm_set1_epi8(static_cast<char>(0xE0))), _mm_setzero_si128());
        return mask_of(_mm_or_si128(control, equal(v, 127)));
      },
      stops);
#else
  return byte_scan_detail::scan_bytes(bytes, stops);
#endif
}

// The first byte below 128: where a run of CP866 characters of the upper half
// (0x80 to 0xFF) ends in CP866 text.
inline std::size_t find_upper_half_end(std::string_view bytes) {
  const auto stops = [](unsigned char c) { return c < 128; };
#if defined(__SSE2__)
  using namespace byte_scan_detail;
  return scan(
      bytes, [](__m128i v) { return ~mask_of(v) & 0xFFFFu; }, stops);
#else
  return byte_scan_detail::scan_bytes(bytes, stops);
#endif
}

namespace byte_scan_detail {

// The length of the UTF-8 character at the start of `bytes` when it is whole,
// well formed and one of the upper half of CP866 (0x80 to 0xFF), with its
// CP866 byte in `cp866`; else 0.
inline std::size_t utf8_upper_half_char(std::string_view bytes, unsigned char& cp866) {
  if (bytes.empty()) return 0;
  const auto lead = static_cast<unsigned char>(bytes[0]);
  std::size_t length;
  char32_t c;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    c = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    c = lead & 0x0F;
  } else {
    return 0;  // ASCII, a continuation byte, a malformed lead or a four-byte one
  }
  if (bytes.size() < length) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(bytes[k]);
    if ((next & 0xC0) != 0x80) return 0;
    c = (c << 6) | (next & 0x3F);
  }
  if (length == 3 && (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))) return 0;
  cp866 = cp866_tables::byte_of(c);
  return cp866 >= 0x80 ? length : 0;
}

inline std::size_t utf8_upper_half_char(std::string_view bytes) {
  unsigned char cp866;
  return utf8_upper_half_char(bytes, cp866);
}

#if defined(__SSE2__)
// True when the sixteen bytes are eight Russian letters: А to я (U+0410 to
// U+044F: D0 90 to D0 BF, D1 80 to D1 8F), Ё (D0 81) and ё (D1 91).
inline bool eight_cyrillic_letters(const char* p) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  // The second byte of each letter, under its first, biased to signed bytes.
  const __m128i second =
      _mm_xor_si128(_mm_srli_si128(v, 1), _mm_set1_epi8(static_cast<char>(0x80)));
  const auto in = [](__m128i x, int low, int high) {
    return _mm_and_si128(_mm_cmpgt_epi8(x, _mm_set1_epi8(static_cast<char>(low - 1))),
                         _mm_cmplt_epi8(x, _mm_set1_epi8(static_cast<char>(high + 1))));
  };
  const __m128i d0 = _mm_and_si128(equal(v, static_cast<char>(0xD0)),
                                   _mm_or_si128(in(second, 0x10, 0x3F), equal(second, 0x01)));
  const __m128i d1 = _mm_and_si128(equal(v, static_cast<char>(0xD1)),
                                   _mm_or_si128(in(second, 0x00, 0x0F), equal(second, 0x11)));
  return (mask_of(_mm_or_si128(d0, d1)) & 0x5555u) == 0x5555u;
}
#endif

}  // namespace byte_scan_detail

// The length of the run of whole UTF-8 characters at the start of `bytes` that
// read as CP866 characters of the upper half (0x80 to 0xFF): Cyrillic letters,
// box drawing and the like. Malformed bytes, characters CP866 lacks (which
// read as '?') and a character cut short by the end of `bytes` end the run.
inline std::size_t find_utf8_upper_half_end(std::string_view bytes) {
  using namespace byte_scan_detail;
  std::size_t i = 0;
  for (;;) {
#if defined(__SSE2__)
    // Cyrillic letters sixteen bytes at a time, anything else one by one.
    if (i + 16 <= bytes.size() && eight_cyrillic_letters(bytes.data() + i)) {
      i += 16;
      continue;
    }
#endif
    const std::size_t length = utf8_upper_half_char(bytes.substr(i));
    if (length == 0) return i;
    i += length;
  }
}

// The first byte that is none of `set` (at most four bytes, given as a string).
inline std::size_t find_first_not_of(std::string_view bytes, std::string_view set) {
  const auto stops = [set](unsigned char c) {
    return set.find(static_cast<char>(c)) == std::string_view::npos;
  };
#if defined(__SSE2__)
  using namespace byte_scan_detail;
  if (set.empty()) return 0;
  // Unused places repeat the first member.
  char members[4];
  for (std::size_t i = 0; i < 4; ++i) members[i] = set[i < set.size() ? i : 0];
  return scan(
      bytes,
      [&members](__m128i v) {
        const __m128i in_set =
            _mm_or_si128(_mm_or_si128(equal(v, members[0]), equal(v, members[1])),
                         _mm_or_si128(equal(v, members[2]), equal(v, members[3])));
        return ~mask_of(in_set) & 0xFFFFu;
      },
      stops);
#else
  return byte_scan_detail::scan_bytes(bytes, stops);
#endif
}

// The first byte of a file's text that is no blank, tab, CR or LF, with the
// number of LFs before it added to `line_feeds`: one pass over blank lines.
inline std::size_t skip_blank_text(std::string_view bytes, std::size_t& line_feeds) {
  std::size_t i = 0;
#if defined(__SSE2__)
  using namespace byte_scan_detail;
  // Sixty-four bytes a step; each byte of `counts` adds up to four LFs a step
  // and is emptied into line_feeds before it could overflow.
  __m128i counts = _mm_setzero_si128();
  int steps = 0;
  const auto blank = [](__m128i v, __m128i line_feed) {
    return _mm_or_si128(_mm_or_si128(line_feed, equal(v, ' ')),
                        _mm_or_si128(equal(v, '\t'), equal(v, '\r')));
  };
  const auto empty_counts = [&] {
    const __m128i sums = _mm_sad_epu8(counts, _mm_setzero_si128());
    line_feeds += static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
                  static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
    counts = _mm_setzero_si128();
    steps = 0;
  };
  for (; i + 64 <= bytes.size(); i += 64) {
    const char* p = bytes.data() + i;
    const __m128i v0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i v1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
    const __m128i v2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 32));
    const __m128i v3 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 48));
    const __m128i n0 = equal(v0, '\n');
    const __m128i n1 = equal(v1, '\n');
    const __m128i n2 = equal(v2, '\n');
    const __m128i n3 = equal(v3, '\n');
    const __m128i all = _mm_and_si128(_mm_and_si128(blank(v0, n0), blank(v1, n1)),
                                      _mm_and_si128(blank(v2, n2), blank(v3, n3)));
    if (mask_of(all) != 0xFFFF) break;
    counts = _mm_sub_epi8(counts, _mm_add_epi8(_mm_add_epi8(n0, n1), _mm_add_epi8(n2, n3)));
    if (++steps == 63) empty_counts();
  }
  empty_counts();
#endif
  for (; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\n') {
      ++line_feeds;
    } else if (c != ' ' && c != '\t' && c != '\r') {
      break;
    }
  }
  return i;
}

// The first LF.
inline std::size_t find_line_feed(std::string_view bytes) {
  if (bytes.empty()) return 0;
  const void* at = std::memchr(bytes.data(), '\n', bytes.size());
  return at == nullptr ? bytes.size()
                       : static_cast<std::size_t>(static_cast<const char*>(at) - bytes.data());
}

}  // namespace textio
