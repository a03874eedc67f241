#include "number_token.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace textio {
namespace {

TEST(RealToken, Grammar) {
  for (const char* good : {"0", "5.", ".5", "+1", "-2.5e3", "1E+2", "1e-2", "007", "-.5E05"}) {
    EXPECT_TRUE(is_real_token(good)) << good;
  }
  for (const char* bad : {"", ".", "+", "-", "12,5", "1..2", "abc", "e5", "1e", "1e+", "inf", "nan",
                          "0x10", "1.5.", "5-", "1 2", "$10", "1d5", "++1"}) {
    EXPECT_FALSE(is_real_token(bad)) << bad;
    EXPECT_FALSE(real_token_as_double(bad).has_value()) << bad;
  }
}

TEST(RealToken, Overflow) {
  EXPECT_TRUE(std::isinf(*real_token_as_double("1e400")));
  EXPECT_TRUE(std::isinf(*real_token_as_float("1e39")));
  EXPECT_EQ(*real_token_as_double("1e-400"), 0.0);
}

TEST(IntegerToken, Grammar) {
  struct Case {
    const char* token;
    std::int32_t value;
  };
  const Case good[] = {{"15", 15},
                       {"+15", 15},
                       {"-15", -15},
                       {"$FF", 255},
                       {"$ff", 255},
                       {"$FFFFFFFF", -1},
                       {"2147483647", 2147483647},
                       {"-2147483648", INT32_MIN},
                       {"0015", 15}};
  for (const auto& c : good) {
    ASSERT_TRUE(integer_token(c.token).has_value()) << c.token;
    EXPECT_EQ(*integer_token(c.token), c.value) << c.token;
  }
  for (const char* bad : {"", "+", "-", "2147483648", "-2147483649", "15\xAC\xA0\xEF", "1.0", "1e2",
                          "$", "$G", "$123456789", "-$1", "12a", "99999999999999999999"}) {
    EXPECT_FALSE(integer_token(bad).has_value()) << bad;
  }
}

TEST(IntegerToken, SixteenBitQuantitiesKeepTheLowBits) {
  EXPECT_EQ(low_16_bits(15), 15);
  EXPECT_EQ(low_16_bits(70000), 4464);
  EXPECT_EQ(low_16_bits(32768), -32768);
  EXPECT_EQ(low_16_bits(-1), -1);
  EXPECT_EQ(low_16_bits(65535), -1);
}

// Every string of the public parsing corpus that fits the real-token grammar
// reads bit for bit as the corpus says, in double and in single precision; the
// range of the crane program then stops at 2^127 and flushes below 2^-128.
TEST(RealToken, AgreesWithTheParsingCorpus) {
  int checked = 0;
  for (const char* name : {"google-wuffs.txt", "lemire-fast-float.txt", "more-test-cases.txt",
                           "tencent-rapidjson.txt"}) {
    const std::string path = std::string(PARSE_CORPUS_DIR) + "/" + name;
    std::ifstream corpus(path);
    ASSERT_TRUE(corpus) << path;
    std::string line;
    while (std::getline(corpus, line)) {
      std::istringstream fields(line);
      std::string f16, f32, f64, text;
      fields >> f16 >> f32 >> f64 >> text;
      if (!is_real_token(text)) continue;
      const double d = *real_token_as_double(text);
      const float f = *real_token_as_float(text);
      ASSERT_EQ(std::bit_cast<std::uint64_t>(d), std::strtoull(f64.c_str(), nullptr, 16)) << text;
      ASSERT_EQ(std::bit_cast<std::uint32_t>(f), std::strtoul(f32.c_str(), nullptr, 16)) << text;
      ++checked;
    }
  }
  EXPECT_GT(checked, 1000);  // the filter must not have dropped the corpus
}

}  // namespace
}  // namespace textio
