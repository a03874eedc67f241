#include "cp866.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <type_traits>

namespace textio {
namespace {

using namespace textio::literals;

TEST(Cp866, RoundTripsEveryByte) {
  for (int b = 0; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    EXPECT_EQ(utf8_to_cp866(cp866_to_utf8(one)), one) << b;
  }
}

TEST(Cp866, KnownCharacters) {
  EXPECT_EQ(cp866_to_utf8("\x80\xAF\xE0\xEF\xF0\xF1\xFF"), "АпряЁё\u00A0");
  EXPECT_EQ(cp866_to_utf8("\xC4\xB3\xC1\xDA\xBF"), "─│┴┌┐");
}

TEST(Cp866, MissingAndMalformedBecomeQuestionMarks) {
  EXPECT_EQ(utf8_to_cp866("€"), "?");         // not in CP866
  EXPECT_EQ(utf8_to_cp866("a\xFFz"), "a?z");  // not UTF-8 at all
  EXPECT_EQ(utf8_to_cp866("\xD0z"), "?z");    // lead byte without continuation
  EXPECT_EQ(utf8_to_cp866("\xC0\xAF"), "?");  // overlong "/"
  EXPECT_EQ(utf8_to_cp866("\xD0"), "?");      // cut at the end
}

TEST(Cp866, MalformedSequencesEachGiveOneQuestionMark) {
  struct Case {
    std::string_view utf8;
    std::string_view cp866;
  };
  constexpr Case kCases[] = {
      {"\xED\xA0\x80", "?"},          // a surrogate
      {"\xE0\x80\xAF", "?"},          // a three-byte overlong "/"
      {"\xF0\x9F\x98\x80", "?"},      // a four-byte character CP866 lacks
      {"\xF4\x90\x80\x80", "?"},      // above the last code point
      {"\x90z", "?z"},                // a continuation byte without a lead
      {"\xE2\x94z", "?z"},            // a three-byte character cut by ASCII
      {"\xD0\xD0\x90", "?\x80"},      // a lead byte ends the pending character and starts "А"
      {"\xE2\x94\x80\xE2", "\xC4?"},  // "─" and a character cut at the end
  };
  for (const Case& c : kCases) EXPECT_EQ(utf8_to_cp866(c.utf8), c.cp866) << c.utf8;
}

// Every character but NUL, in the order of its CP866 byte.
// clang-format off
#define EVERY_CP866_CHARACTER \
  "\001\002\003\004\005\006\007\010\011\012\013\014\015\016\017" \
  "\020\021\022\023\024\025\026\027\030\031\032\033\034\035\036\037" \
  " !\042#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\134]^_`" \
  "abcdefghijklmnopqrstuvwxyz{|}~\177" \
  "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмноп" \
  "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀" \
  "рстуфхцчшщъыьэюяЁёЄєЇїЎў°∙·√№¤■\u00A0"
// clang-format on

TEST(Cp866, EveryCharacterConvertsAlikeWhileCompilingAndRunning) {
  std::string bytes;
  for (int b = 1; b < 256; ++b) bytes += static_cast<char>(b);
  constexpr ProgramText kLiteral = EVERY_CP866_CHARACTER ""_cp866;
  EXPECT_EQ(kLiteral.cp866(), bytes);
  EXPECT_EQ(std::string_view(kLiteral), bytes);
  EXPECT_EQ(utf8_to_cp866(EVERY_CP866_CHARACTER), bytes);
  EXPECT_EQ(cp866_to_utf8(bytes), EVERY_CP866_CHARACTER);
  // The UTF-8 form made while compiling is what the screen conversion gives.
  EXPECT_EQ(kLiteral.utf8(), cp866_to_utf8(bytes));
}

#undef EVERY_CP866_CHARACTER

// Program texts as the headers hold them.
inline constexpr std::string_view kPrompt = "Введите"_cp866;
constexpr std::array<std::string_view, 2> kFrame = {"╔═╗"_cp866, ""_cp866};

struct LiteralCase {
  std::string_view literal;
  std::string_view cp866;
};
constexpr LiteralCase kLiteralCases[] = {
    {"А"_cp866, "\x80"},
    {"я"_cp866, "\xEF"},
    {"Ё"_cp866, "\xF0"},
    {"─"_cp866, "\xC4"},
    {kPrompt, "\x82\xA2\xA5\xA4\xA8\xE2\xA5"},
    {"№ 5 °C"_cp866,
     "\xFC 5 \xF8"
     "C"},
    {kFrame[0], "\xC9\xCD\xBB"},
    {kFrame[1], ""},
};

consteval bool literals_hold_their_cp866_bytes() {
  for (const LiteralCase& c : kLiteralCases) {
    if (c.literal != c.cp866) return false;
  }
  return true;
}
static_assert(literals_hold_their_cp866_bytes());
static_assert("Ая"_cp866.data() == "Ая"_cp866.data(), "one literal text is stored once");
static_assert("Ая"_cp866.data()[2] == '\0', "the stored bytes end with a NUL");

// A text compiles as a _cp866 literal when its CP866 size is a constant.
template <cp866_literal::Utf8Text text>
concept CompilesAsCp866 = requires {
  typename std::integral_constant<std::size_t, cp866_literal::cp866_size(text.view())>;
};
static_assert(CompilesAsCp866<"Введите ?">);
static_assert(!CompilesAsCp866<"5 €">, "a character CP866 lacks");
static_assert(!CompilesAsCp866<"\xF0\x9F\x98\x80">, "a four-byte character");
static_assert(!CompilesAsCp866<"a\xFFz">, "a byte that is no UTF-8");
static_assert(!CompilesAsCp866<"\x90">, "a continuation byte without a lead");
static_assert(!CompilesAsCp866<"\xD0z">, "a lead byte without continuation");
static_assert(!CompilesAsCp866<"\xD0">, "a character cut at the end");
static_assert(!CompilesAsCp866<"\xC0\xAF">, "an overlong form");
static_assert(!CompilesAsCp866<"\xED\xA0\x80">, "a surrogate");
static_assert(!CompilesAsCp866<"a\0b">, "an embedded NUL");

TEST(Cp866, AppendsUtf8AfterWhatTheBufferHolds) {
  std::string out = "Итог: ";
  append_cp866_as_utf8(out,
                       "\x80\xC4"
                       "5");
  append_cp866_as_utf8(out, "");
  EXPECT_EQ(out, "Итог: А─5");
  // ASCII of every length across the eight-byte steps, before and after
  // other characters.
  for (std::size_t length = 0; length < 20; ++length) {
    const std::string ascii(length, '7');
    const std::pair<std::string, std::string> cases[] = {
        {ascii, ascii},
        {ascii + "\xEF", ascii + "я"},
        {ascii + "\xC4 " + ascii, ascii + "─ " + ascii},
    };
    for (const auto& [cp866, utf8] : cases) {
      std::string appended = "=";
      append_cp866_as_utf8(appended, cp866);
      EXPECT_EQ(appended, "=" + utf8) << length;
    }
  }
}

TEST(Cp866, EveryCodePointMapsBackOrIsMissing) {
  int mapped = 0;
  for (char32_t c = 0; c < 0x110100; ++c) {
    const unsigned char byte = unicode_to_cp866(c);
    if (byte == '?' && c != U'?') continue;
    ++mapped;
    ASSERT_EQ(cp866_to_unicode(byte), c) << std::hex << static_cast<std::uint32_t>(c);
  }
  EXPECT_EQ(mapped, 256);
}

TEST(Cp866, CodePointsOutsideCp866GiveQuestionMarks) {
  // Neighbours of CP866 pages and code points whose low bits match a CP866 character.
  constexpr char32_t kMissing[] = {0x0080, 0x00A1,   0x00FF,   0x0100,   0x0400,    0x0450, 0x0510,
                                   0x2115, 0x20AC,   0x2410,   0x25A1,   0x2600,    0x2610, 0x10410,
                                   0xFFFD, 0x10FFFF, 0x110000, 0x110410, 0xFFFFFFFF};
  for (const char32_t c : kMissing) {
    EXPECT_EQ(unicode_to_cp866(c), '?') << std::hex << static_cast<std::uint32_t>(c);
  }
}

}  // namespace
}  // namespace textio
