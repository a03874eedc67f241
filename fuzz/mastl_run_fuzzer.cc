// MASTL's whole run on the in-memory platform:
// always exit code 0; a stop ends the open screen line and shows one
// error line "Error" + code + " at pgm-ctr:" + place (both in the number form
// of a whole number), with the code of the listing's failure when one was
// given; and the listing holds whole CR LF lines whatever the end, but for the
// line a failed write cut short.
//
// Input: the four option bytes of fuzz_support.h (Ctrl-Break aside: Ctrl-C
// simply ends MASTL), then the typed keys.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console.h"
#include "fake_platform.h"
#include "fuzz_support.h"
#include "mastl_dialogue.h"
#include "platform/platform.h"
#include "run_error.h"

namespace {

// The digits of " digits " at the front of `text`, which it consumes; -1 when
// it does not start so.
long whole_number_form(std::string_view& text) {
  if (text.empty() || text[0] != ' ') return -1;
  std::size_t end = 1;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  if (end == 1 || end > 7 || end == text.size() || text[end] != ' ') return -1;
  const long value = std::stol(std::string(text.substr(1, end - 1)));
  text.remove_prefix(end + 1);
  return value;
}

// The code of the error line "Error" + form + " at pgm-ctr:" + form + LF, or
// -1 when `err` is not that line.
long error_line_code(std::string_view err) {
  if (!err.starts_with("Error")) return -1;
  err.remove_prefix(5);
  const long code = whole_number_form(err);
  if (code < 0 || !err.starts_with(" at pgm-ctr:")) return -1;
  err.remove_prefix(12);
  if (whole_number_form(err) < 0 || err != "\n") return -1;
  return code;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::Bytes bytes(data, size);
  fuzz_support::RunOptions options = fuzz_support::RunOptions::take(bytes);
  options.break_at.reset();
  textio::FakePlatform fake(bytes.rest(), options.encoding);
  fuzz_support::apply(options, fake);
  fuzz_support::FailingPlatform platform(fake, options.failure);

  {
    textio::Console console(platform);
    FUZZ_CHECK(mastl::run_program(console) == 0);
  }

  if (!fake.err.empty()) {
    static constexpr long kCodes[] = {5, 6, 9, 11, 53, 57, 61, 67, 70, 71, 72, 75, 76};
    const long code = error_line_code(fake.err);
    bool documented = false;
    for (long known : kCodes) documented = documented || code == known;
    FUZZ_CHECK(documented);
    FUZZ_CHECK(fake.out.empty() || fake.out.back() == '\n');
    if (platform.given) FUZZ_CHECK(code == fuzz_support::mastl_number(*platform.given));
  } else {
    FUZZ_CHECK(!platform.given);
  }
  FUZZ_CHECK(fake.key_mode_entered == fake.key_mode_left);
  fuzz_support::check_listings(fake, platform);
  return 0;
}
