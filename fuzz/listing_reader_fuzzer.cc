// site-report's listing reader on any bytes. A listing reads, or stops with a
// ReadError on a line of it (or the one after its last); what reads goes into
// an RTF document of ASCII only; a report read is also tried as its own task.
//
// Input: the bytes of a listing.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"
#include "listing_reader.h"
#include "rtf_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t lines = site_report::listing_lines(bytes).size();
  try {
    site_report::Listing listing = site_report::read_listing(bytes);
    FUZZ_CHECK(listing.lines.size() == lines);
    for (const char c : site_report::listing_rtf(listing.lines)) {
      FUZZ_CHECK(static_cast<unsigned char>(c) < 0x80);
    }
    if (auto* report = std::get_if<site_report::Sole1Report>(&listing.values)) {
      site_report::read_sole1_task(*report, bytes);
      FUZZ_CHECK(report->task.has_value() ==
                 (report->task_state == site_report::Sole1TaskState::kAgrees));
    }
  } catch (const site_report::ReadError& e) {
    FUZZ_CHECK(e.line() >= 1);
    FUZZ_CHECK(static_cast<std::size_t>(e.line()) <= lines + 1);
    FUZZ_CHECK(!e.message().empty());
  }
  return 0;
}
