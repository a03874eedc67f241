// Keys of the line editors, decoded from console characters: cursor and
// function keys (ESC [ ... final, ESC O x) are told apart from the Esc key.
#pragma once

#include <optional>

#include "console.h"

namespace textio {

struct Key {
  enum Kind {
    kChar,       // a character (CP866 byte >= 32, or 0x80 and above)
    kEnter,      // CR, LF or CR LF
    kBackspace,  // 0x08 or 0x7F
    kLeft,       // ESC [ D
    kEsc,        // ESC not starting a key sequence
    kControl,    // any other control byte (Ctrl-A 0x01, Ctrl-C 0x03, ...)
    kIgnored,    // another cursor or function key
    kEnd,        // end of the input (never consumed)
  };
  Kind kind;
  unsigned char byte = 0;  // the character or control byte
};

class KeyReader {
 public:
  explicit KeyReader(Console& console) : console_(console) {}
  Key next();

  // Skips the plain keys (ASCII 32 to 126) that are already read and follow at
  // once: a full entry ignores them, and a long line costs a scan.
  void skip_plain_keys();

 private:
  int read();
  Console& console_;
  std::optional<int> pushed_;  // a character read after Esc that starts no sequence
};

}  // namespace textio
