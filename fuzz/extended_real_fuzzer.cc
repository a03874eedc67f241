// The extended real against the x87's own arithmetic, bit for bit, where long
// double is the x87's 80-bit format: + - * / sqrt, ldexp, frexp, nextafter,
// the comparisons, the conversions to and from double and float, and the
// decimal conversion against strtold (glibc's). Elsewhere the operations
// only run.
//
// Input: a byte choosing the operation (0xF0 and above the decimal
// conversion), then the operands' bits (each ten bytes: the significand, then
// the sign and exponent, little-endian) and a 32-bit power of two for ldexp;
// for the decimal conversion a byte of flags (the sign; the power counted from
// the last digit), a 16-bit power of ten and the digits in the run-length form
// of fuzz_support.h, each byte read as (byte - '0') modulo 256 modulo 10, so
// that a digit stands for itself, cut at 12,600 digits (beyond the 11,520
// digits a conversion keeps).
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "exact_decimal.h"
#include "extended_real.h"
#include "long_double_oracle.h"
#include "fuzz_support.h"

#if defined(TEXTIO_LONG_DOUBLE_ORACLE)
#define EXTENDED_REAL_HAS_ORACLE 1
#else
#define EXTENDED_REAL_HAS_ORACLE 0
#endif

namespace {

using textio::ExtendedReal;

constexpr std::size_t kDigitLimit = 12'600;

ExtendedReal take_operand(fuzz_support::Bytes& bytes) {
  std::uint64_t significand = 0;
  for (int i = 0; i < 8; ++i) significand |= std::uint64_t{bytes.take()} << (8 * i);
  const auto low = bytes.take();
  const auto sign_exponent = static_cast<std::uint16_t>(low | bytes.take() << 8);
  return ExtendedReal::from_bits(significand, sign_exponent);
}

int take_int(fuzz_support::Bytes& bytes) {
  std::uint32_t n = 0;
  for (int i = 0; i < 4; ++i) n |= std::uint32_t{bytes.take()} << (8 * i);
  std::int32_t value;
  std::memcpy(&value, &n, sizeof value);
  return value;
}

#if EXTENDED_REAL_HAS_ORACLE

// glibc's frexpl and nextafterl work on the bits, and read an encoding with
// no value as a number of their own; the type takes it as an invalid operand.
bool no_value(const ExtendedReal& x) { return x.is_unsupported(); }

// glibc's ldexpl, frexpl, nextafterl and strtold are exact; MinGW's are not,
// so there only the x87's own operations and conversions are checked.
#if defined(__GLIBC__)
constexpr bool kLibraryIsExact = true;
#else
constexpr bool kLibraryIsExact = false;
#endif

using Raw = textio::RawBits;
Raw raw(long double x) { return textio::raw_bits(textio::from_long_double(x)); }
Raw raw(const ExtendedReal& x) { return textio::raw_bits(x); }
ExtendedReal extended(long double x) { return textio::from_long_double(x); }
long double native(const ExtendedReal& x) { return textio::to_long_double(x); }

// A process whose x87 rounds to fewer than 64 bits is no oracle.
bool x87_rounds_to_64_bits() {
  volatile long double one = 1;
  volatile long double tiny = 0x1p-63L;
  const long double sum = one + tiny;
  return sum != one;
}

[[noreturn]] void differ(const char* op, const ExtendedReal& a, const ExtendedReal& b,
                         const Raw& got, const Raw& want) {
  std::fprintf(stderr,
               "%s(0x%016llx:%04x, 0x%016llx:%04x): 0x%016llx:%04x, the x87 0x%016llx:%04x\n", op,
               static_cast<unsigned long long>(a.significand_bits()), a.sign_exponent_bits(),
               static_cast<unsigned long long>(b.significand_bits()), b.sign_exponent_bits(),
               static_cast<unsigned long long>(got.significand), got.sign_exponent,
               static_cast<unsigned long long>(want.significand), want.sign_exponent);
  std::fflush(stderr);
  std::abort();
}

void same(const char* op, const ExtendedReal& a, const ExtendedReal& b, const Raw& got,
          const Raw& want) {
  if (!(got == want)) differ(op, a, b, got, want);
}

void same(const char* op, const ExtendedReal& a, const ExtendedReal& b, bool got, bool want) {
  if (got != want) differ(op, a, b, Raw{got, 0}, Raw{want, 0});
}

Raw bits_of(double x) {
  std::uint64_t r;
  std::memcpy(&r, &x, sizeof r);
  return {r, 0};
}

Raw bits_of(float x) {
  std::uint32_t r;
  std::memcpy(&r, &x, sizeof r);
  return {r, 0};
}

#endif

void check_operation(unsigned op, const ExtendedReal& a, const ExtendedReal& b, int n) {
  int exponent = 0;
  // Every operation runs on every input, so that the sanitizers see them all.
  const ExtendedReal results[] = {
      a + b, a - b, a * b, a / b, sqrt(a), ldexp(a, n), frexp(a, &exponent), nextafter(a, b)};
  const bool less = a < b;
  const double as_double = a.to_double();
  const float as_float = a.to_float();
#if EXTENDED_REAL_HAS_ORACLE
  static const bool oracle = x87_rounds_to_64_bits();
  if (!oracle) return;
  const long double x = native(a);
  const long double y = native(b);
  switch (op % 10) {
    case 0:
      same("+", a, b, raw(results[0]), raw(x + y));
      same("-", a, b, raw(results[1]), raw(x - y));
      return;
    case 1:
      same("*", a, b, raw(results[2]), raw(x * y));
      return;
    case 2:
      same("/", a, b, raw(results[3]), raw(x / y));
      return;
    case 3:
      same("sqrt", a, b, raw(results[4]), raw(std::sqrt(x)));
      return;
    case 4:
      if (!kLibraryIsExact) return;
      same("ldexp", a, ExtendedReal(n), raw(results[5]), raw(std::ldexp(x, n)));
      return;
    case 5: {
      if (!kLibraryIsExact || no_value(a)) return;
      int want_exponent = 0;
      same("frexp", a, b, raw(results[6]), raw(std::frexp(x, &want_exponent)));
      same("frexp's exponent", a, b, Raw{static_cast<std::uint64_t>(exponent), 0},
           Raw{static_cast<std::uint64_t>(want_exponent), 0});
      return;
    }
    case 6:
      if (!kLibraryIsExact || no_value(a) || no_value(b)) return;
      same("nextafter", a, b, raw(results[7]), raw(std::nextafter(x, y)));
      return;
    case 7:
      same("<", a, b, less, x < y);
      same("<=", a, b, a <= b, x <= y);
      same("==", a, b, a == b, x == y);
      same(">", a, b, a > b, x > y);
      same(">=", a, b, a >= b, x >= y);
      same("unordered", a, b, (a <=> b) == std::partial_ordering::unordered,
           std::isunordered(x, y));
      return;
    case 8:
      same("to_double", a, b, bits_of(as_double), bits_of(static_cast<double>(x)));
      same("to_float", a, b, bits_of(as_float), bits_of(static_cast<float>(x)));
      return;
    default: {
      // The significand's bits as a double and its low half as a float.
      double d;
      const std::uint64_t s = a.significand_bits();
      std::memcpy(&d, &s, sizeof d);
      same("from double", a, b, raw(ExtendedReal(d)), raw(static_cast<long double>(d)));
      float f;
      const auto low = static_cast<std::uint32_t>(s);
      std::memcpy(&f, &low, sizeof f);
      same("from float", a, b, raw(ExtendedReal(f)), raw(static_cast<long double>(f)));
      return;
    }
  }
#else
  (void)op;
  (void)results;
  (void)less;
  (void)as_double;
  (void)as_float;
#endif
}

void check_decimal(fuzz_support::Bytes& bytes) {
  const unsigned flags = bytes.take();
  const auto low = bytes.take();
  const auto exponent16 = static_cast<std::int16_t>(low | bytes.take() << 8);
  std::string digits = fuzz_support::expand_runs(bytes.rest(), kDigitLimit);
  for (char& c : digits) c = static_cast<char>('0' + static_cast<unsigned char>(c - '0') % 10);
  const bool negative = (flags & 1) != 0;
  // With the second bit the power of ten counts from the last digit back to
  // the first, so that long tokens land among the values too.
  const std::int64_t exponent =
      exponent16 - ((flags & 2) != 0 ? static_cast<std::int64_t>(digits.size()) : 0);
  const ExtendedReal got = ExtendedReal::from_decimal(negative, digits, exponent);
#if EXTENDED_REAL_HAS_ORACLE
  static const bool oracle = x87_rounds_to_64_bits();
  if (!oracle || !kLibraryIsExact) return;
  std::string text = negative ? "-" : "";
  text.append(digits.empty() ? std::string("0") : digits);
  text.append("e").append(std::to_string(exponent));
  const long double want = std::strtold(text.c_str(), nullptr);
  if (!(raw(got) == raw(want))) {
    // glibc's strtold misses now and then (2^62 + 3/4 smallest subnormals,
    // written out): between two neighbours the exact digits decide.
    const long double lower = std::fmin(std::fabs(native(got)), std::fabs(want));
    const long double upper = std::fmax(std::fabs(native(got)), std::fabs(want));
    if (got.signbit() == std::signbit(want) && std::isfinite(lower) &&
        raw(std::nextafter(lower, LDBL_MAX * 2)) == raw(upper)) {
      const ExtendedReal nearest =
          exact_decimal::nearest_of({digits, exponent}, extended(lower), extended(upper));
      if (raw(nearest) == raw(got.abs())) return;
    }
    std::fprintf(stderr, "from_decimal of %zu digits, power %lld: %s\n", digits.size(),
                 static_cast<long long>(exponent), text.substr(0, 200).c_str());
    differ("from_decimal", got, got, raw(got), raw(want));
  }
#else
  (void)got;
#endif
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::Bytes bytes(data, size);
  const unsigned op = bytes.take();
  if (op >= 0xF0) {
    check_decimal(bytes);
    return 0;
  }
  const ExtendedReal a = take_operand(bytes);
  const ExtendedReal b = take_operand(bytes);
  check_operation(op, a, b, take_int(bytes));
  return 0;
}
