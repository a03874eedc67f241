// The bound of IEEE single precision, in which some programs store every
// quantity.
#pragma once

namespace textio {

// The least magnitude that rounds to an infinite single: halfway above the
// largest finite one, 0x1.fffffep127.
inline constexpr double kSingleOverflow = 0x1.ffffffp127;

}  // namespace textio
