/*
 * Keys are taken one at a time until Enter or the end of the input returns the entry. The string
 * and the screen change together, so each stored character has one echoed column to rub out.
 */
#include "mastl_editor.h"

namespace mastl {
namespace {
constexpr std::size_t kEntryLimit = 255;
constexpr char kRubOut[] = "\b \b";
}  // namespace

std::string read_entry(textio::Console& console, textio::KeyReader& keys) {
  std::string entry;
  for (;;) {
    const textio::Key key = keys.next();
    switch (key.kind) {
      case textio::Key::kEnter:
      case textio::Key::kEnd:
        return entry;
      case textio::Key::kChar:
        if (key.byte >= 32 && key.byte <= 126 && entry.size() < kEntryLimit) {
          entry += static_cast<char>(key.byte);
          console.write(std::string_view(&entry.back(), 1));
        }
        // What is ignored now is ignored in bulk until the next other key.
        if (entry.size() >= kEntryLimit) {
          // This test comes after the append, so storing the 255th character already starts the
          // skip. A Backspace still arrives and frees a place.
          keys.skip_char_keys();
        } else if (key.byte >= 0x80) {
          keys.skip_upper_half_chars();
        }
        break;
      case textio::Key::kBackspace:
      case textio::Key::kLeft:
        if (!entry.empty()) {
          entry.pop_back();
          console.write(kRubOut);
        }
        break;
      case textio::Key::kEsc:
        for (; !entry.empty(); entry.pop_back()) console.write(kRubOut);
        break;
      case textio::Key::kControl:
      case textio::Key::kIgnored:
        break;
    }
  }
}

}  // namespace mastl
