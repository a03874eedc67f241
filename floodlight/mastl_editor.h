// The line editor of MASTL's questions.
#pragma once

#include <string>

#include "keys.h"

namespace mastl {

// Reads one entry with echo. Characters 32 to 126 are added (at most 255;
// further ones are ignored, and so is every other character); Backspace and
// the Left arrow remove the last character, Esc the whole entry (BS SP BS for
// each removed character); Enter, or the end of the input, ends the entry.
// The line end is not echoed: the question ends its screen line itself.
std::string read_entry(textio::Console& console, textio::KeyReader& keys);

}  // namespace mastl
