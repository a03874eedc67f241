// A file that is replaced only as a whole: the new text goes to a temporary
// file beside it, which is then renamed over it, so a failure at any point
// leaves the earlier file as it was.
#pragma once

#include <string>
#include <string_view>

namespace textio {

// Makes sure the file at `host_path` exists, creating it empty when it does
// not; its content stays. Returns 0 or the errno of the failure. A file without
// any write permission counts as read-only and is refused with EACCES, whoever
// runs the program.
int prepare_replaced_file(const std::string& host_path);

// Replaces the file at `host_path` by `bytes`. Returns 0 or the errno of the
// failure (a short write reports ENOSPC); on failure the file is unchanged and
// the temporary file is gone. The new file keeps the old one's permissions.
int replace_file(const std::string& host_path, std::string_view bytes);

}  // namespace textio
