// Keys of the line editors, decoded from console characters: cursor and
// function keys (ESC [ ... final, ESC O x) are told apart from the Esc key.
#pragma once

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

 private:
  int read();
  Console& console_;
  int pushed_ = -3;
};

}  // namespace textio
