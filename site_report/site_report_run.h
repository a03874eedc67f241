// The run of site-report: each listing named on the command line into its
// document and its drawing.
#pragma once

#include <string>
#include <vector>

#include "console.h"

namespace site_report {

// The largest file taken for a listing: the four programs' listings are a
// few kilobytes.
inline constexpr std::size_t kLargestListing = 1 << 20;

// Reads each listing of `arguments` ("-o DIR" and file names, as
// textio::command_line_arguments gives them) and writes NAME.rtf and NAME.svg
// beside it or in DIR. A file that fails gets one line on the error stream
// and no output; the others are still done. Gives 0, or 1 when anything
// failed.
int run(textio::Console& console, const std::vector<std::string>& arguments);

}  // namespace site_report
