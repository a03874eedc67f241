// How the POSIX platform reads the system's error numbers.
#pragma once

#include "platform.h"

namespace textio {

// The file error of an errno value (0 is kNone).
FileError file_error_from_errno(int host_error);

}  // namespace textio
