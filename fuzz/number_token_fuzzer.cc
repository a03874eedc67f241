// The number tokens: the builder's short text gives the same answers as the
// whole token under every token function, however the token is fed to it.
//
// Input: a byte choosing how the token is fed, then the token in the
// run-length form of fuzz_support.h (so tokens reach past the kept digits).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "number_token.h"

namespace {

template <typename T>
bool same(const std::optional<T>& a, const std::optional<T>& b) {
  if (a.has_value() != b.has_value()) return false;
  if (!a) return true;
  // The grammar has no NaN, and a zero keeps its sign.
  using std::signbit;
  return *a == *b && signbit(*a) == signbit(*b);
}

void check_equivalent(std::string_view token, const std::string& text) {
  FUZZ_CHECK(text.size() <= textio::NumberTokenBuilder::kKeptDigits + 32);
  FUZZ_CHECK(textio::is_real_token(text) == textio::is_real_token(token));
  FUZZ_CHECK(same(textio::real_token_as_float(text), textio::real_token_as_float(token)));
  FUZZ_CHECK(same(textio::real_token_as_double(text), textio::real_token_as_double(token)));
  FUZZ_CHECK(same(textio::real_token_as_extended(text), textio::real_token_as_extended(token)));
  FUZZ_CHECK(textio::integer_token(text) == textio::integer_token(token));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::Bytes bytes(data, size);
  const unsigned feed = bytes.take();
  const std::string token = fuzz_support::expand_runs(bytes.rest(), 24'000);

  textio::NumberTokenBuilder builder;
  if (feed & 0x80) {
    // A builder that held another token starts afresh.
    builder.add("-12345.678e+9");
    builder.clear();
  }
  // Pieces of 1 to 64 characters, or the whole token at once.
  const std::size_t piece = feed & 0x3F ? (feed & 0x3F) : token.size();
  for (std::size_t i = 0; i < token.size(); i += piece) {
    const std::string_view part = std::string_view(token).substr(i, piece);
    if (part.size() == 1 && feed & 0x40) {
      builder.add(part[0]);
    } else {
      builder.add(part);
    }
  }
  FUZZ_CHECK(builder.empty() == token.empty());
  check_equivalent(token, builder.text());
  return 0;
}
