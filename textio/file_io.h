// Small pieces of host file handling that the listing and the report share.
#pragma once

#include <string>
#include <string_view>

namespace textio {

// Writes every byte to `fd`. Returns 0 or the errno of the failure; a write
// that takes no byte at all reports ENOSPC.
int write_fully(int fd, std::string_view bytes);

// True for an existing regular file without any write permission: such a file
// is read-only for every user, root included, as a read-only file is on DOS.
bool is_read_only_file(const std::string& host_path);

}  // namespace textio
