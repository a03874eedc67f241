// SLABFIRE's whole run on the in-memory platform, its entries typed into its
// line editor. A run ends with 0, 255
// after Ctrl-Break (having written ^C and a line end), or one of its run-time
// error numbers and that error's line; a listing failure stops it with that
// failure's number; and the listing holds whole CR LF lines whatever the end,
// but for the line a failed write cut short.
//
// Input: the four option bytes of fuzz_support.h, then the typed keys.
#include <cstddef>
#include <cstdint>
#include <string>

#include "console.h"
#include "fake_platform.h"
#include "fuzz_support.h"
#include "slabfire_dialogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::Bytes bytes(data, size);
  const fuzz_support::RunOptions options = fuzz_support::RunOptions::take(bytes);
  textio::FakePlatform fake(bytes.rest(), options.encoding);
  fuzz_support::apply(options, fake);
  fuzz_support::FailingPlatform platform(fake, options.failure);

  int exit_code = 0;
  {
    textio::Console console(platform);
    exit_code = slabfire::run_program(console);
  }

  static constexpr int kEnds[] = {0, 255, 106, 200, 205, 207, 3, 4, 5, 101, 150, 152, 160};
  fuzz_support::check_run_time_end(exit_code, kEnds, fake, platform);
  FUZZ_CHECK(exit_code != 255 || fake.out.ends_with("^C\n"));
  FUZZ_CHECK(fake.key_mode_entered == 1 && fake.key_mode_left == 1);
  fuzz_support::check_listings(fake, platform);
  return 0;
}
