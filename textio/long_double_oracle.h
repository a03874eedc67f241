// Where long double is the 80-bit extended format (g++ on x86), it holds the
// same bits as the extended real and is the oracle of the tests: the C
// library's conversions and the processor's arithmetic to compare with.
#pragma once

#include <cfloat>
#include <cstdint>
#include <cstring>

#include "extended_real.h"

#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
#define TEXTIO_LONG_DOUBLE_ORACLE 1

namespace textio {

// The ten bytes of the format as the tests compare them (a long double's
// padding after them left out).
struct RawBits {
  std::uint64_t significand;
  std::uint16_t sign_exponent;
  bool operator==(const RawBits&) const = default;
};

inline RawBits raw_bits(const ExtendedReal& x) {
  return {x.significand_bits(), x.sign_exponent_bits()};
}

inline long double to_long_double(const ExtendedReal& x) {
  long double result = 0;
  const std::uint64_t significand = x.significand_bits();
  const std::uint16_t sign_exponent = x.sign_exponent_bits();
  std::memcpy(&result, &significand, sizeof significand);
  std::memcpy(reinterpret_cast<char*>(&result) + sizeof significand, &sign_exponent,
              sizeof sign_exponent);
  return result;
}

inline ExtendedReal from_long_double(long double x) {
  std::uint64_t significand = 0;
  std::uint16_t sign_exponent = 0;
  std::memcpy(&significand, &x, sizeof significand);
  std::memcpy(&sign_exponent, reinterpret_cast<const char*>(&x) + sizeof significand,
              sizeof sign_exponent);
  return ExtendedReal::from_bits(significand, sign_exponent);
}

}  // namespace textio

#endif
