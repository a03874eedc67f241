// Keys of the line editors, decoded from console characters: cursor and
// function keys (ESC [ ... final, ESC O x) are told apart from the Esc key.
#pragma once

#include <optional>
#include <string_view>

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

  // Skips the character keys that are already read and follow at once,
  // whatever their characters (every key that reads as Key::kChar): a full
  // entry ignores them, and a long line costs a scan.
  void skip_char_keys();
  // Takes at most `most` character keys that are already read and follow at
  // once: plain keys (ASCII 32 to 126) and whole characters of the upper half
  // of CP866 (in UTF-8, those CP866 has). Writes their CP866 bytes, the bytes
  // of the Key::kChar each reads as, to `cp866` and gives their number.
  std::size_t take_char_keys(std::size_t most, char* cp866);
  // Takes the Enter key when it is already read and comes next.
  bool take_enter();
  // Skips the character keys of the upper half of CP866 (0x80 to 0xFF) that
  // are already read and follow at once: an entry that takes only ASCII
  // ignores them.
  void skip_upper_half_chars();

 private:
  int read();
  Console& console_;
  std::optional<int> pushed_;  // a character read after Esc that starts no sequence
};

}  // namespace textio
