// The key decoder and the two line editors against models written from their
// rules, fed key by key; and, in either console encoding, the invariants of
// every entry: within its limit (126 characters in SLABFIRE, 255 in MASTL),
// only the characters it may hold, and an echo that replayed on a screen
// shows exactly the entry.
//
// Input: a byte choosing the key decoder or an editor, the console's encoding
// and its read size, then the keys in the run-length form of fuzz_support.h,
// cut at 4096 keys and right after the 64th line end. That reaches lines far
// past both editors' limits and across reads of 1 to 127 bytes, and many
// entries, while no input costs more than a few milliseconds (an entry costs
// as much as ten keys).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console.h"
#include "cp866.h"
#include "fake_platform.h"
#include "fuzz_support.h"
#include "keys.h"
#include "mastl_editor.h"
#include "slabfire_editor.h"

namespace {

using textio::Key;

constexpr std::size_t kSlabfireLimit = 126;
constexpr std::size_t kMastlLimit = 255;
// The most keys and line ends an input expands to.
constexpr std::size_t kMostKeys = 4096;
constexpr std::size_t kMostLineEnds = 64;

bool same_keys(const std::vector<Key>& a, const std::vector<Key>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].kind != b[i].kind || a[i].byte != b[i].byte) return false;
  }
  return true;
}

// The characters a CP866 console gives for `typed`: CR, LF and CR LF are each
// one line end, and Ctrl-Z ends the input.
std::vector<unsigned char> console_chars(std::string_view typed) {
  std::vector<unsigned char> chars;
  for (std::size_t i = 0; i < typed.size() && typed[i] != '\x1a'; ++i) {
    if (typed[i] == '\r') {
      chars.push_back('\n');
      if (i + 1 < typed.size() && typed[i + 1] == '\n') ++i;
    } else {
      chars.push_back(static_cast<unsigned char>(typed[i]));
    }
  }
  return chars;
}

// The keys of those characters, the end of the input last: ESC [ with any
// bytes up to a final one from 0x40 to 0x7E is a cursor or function key (the
// Left arrow when it is ESC [ D), ESC O and one more character is one too, any
// other ESC is the Esc key.
std::vector<Key> decode_keys(const std::vector<unsigned char>& chars) {
  std::vector<Key> keys;
  std::size_t i = 0;
  while (i < chars.size()) {
    const unsigned char c = chars[i++];
    if (c == '\n') {
      keys.push_back({Key::kEnter});
    } else if (c == 0x08 || c == 0x7F) {
      keys.push_back({Key::kBackspace, c});
    } else if (c == 0x1B && i < chars.size() && chars[i] == '[') {
      ++i;
      bool parameters = false;
      Key key{Key::kIgnored};
      for (;;) {
        if (i == chars.size()) break;
        const unsigned char final_byte = chars[i++];
        if (final_byte >= 0x40 && final_byte <= 0x7E) {
          if (final_byte == 'D' && !parameters) key = {Key::kLeft};
          break;
        }
        parameters = true;
      }
      keys.push_back(key);
    } else if (c == 0x1B && i < chars.size() && chars[i] == 'O') {
      i += 2;
      keys.push_back({Key::kIgnored});
    } else if (c == 0x1B) {
      keys.push_back({Key::kEsc, 0x1B});
    } else if (c < 0x20) {
      keys.push_back({Key::kControl, c});
    } else {
      keys.push_back({Key::kChar, c});
    }
  }
  keys.push_back({Key::kEnd});
  return keys;
}

// The entries of a run of an editor and the echo of each.
struct Entries {
  std::vector<std::string> texts;
  std::vector<bool> end_input;  // SLABFIRE: the entry ended at the end of the input
  std::vector<std::string> echoes;
  // SLABFIRE: the echo after the last entry, of a line that Ctrl-C cut short
  // or that the end of the input found empty.
  std::string trailing;
  bool interrupted = false;  // SLABFIRE: Ctrl-C came
  bool operator==(const Entries&) const = default;
};

// SLABFIRE's editor by its rules.
Entries slabfire_model(const std::vector<Key>& keys) {
  Entries run;
  std::string line, previous, echo;
  const auto add = [&](unsigned char c) {
    if (line.size() < kSlabfireLimit) line += static_cast<char>(c), echo += static_cast<char>(c);
  };
  const auto remove_last = [&] {
    if (!line.empty()) line.pop_back(), echo += "\b \b";
  };
  const auto finish = [&](bool ends_input) {
    echo += '\n';
    run.texts.push_back(line);
    run.end_input.push_back(ends_input);
    run.echoes.push_back(echo);
    previous = line;
    line.clear();
    echo.clear();
  };
  for (const Key& key : keys) {
    switch (key.kind) {
      case Key::kChar:
        add(key.byte);
        break;
      case Key::kBackspace:
        remove_last();
        break;
      case Key::kEsc:
        while (!line.empty()) remove_last();
        break;
      case Key::kControl:
        if (key.byte == 0x03) {
          run.interrupted = true;
          run.trailing = echo;
          return run;
        }
        if (key.byte == 0x13) remove_last();
        if (key.byte == 0x01) {
          while (!line.empty()) remove_last();
        }
        if (key.byte == 0x04 && line.size() < previous.size()) add(previous[line.size()]);
        if (key.byte == 0x06) {
          while (line.size() < previous.size() && line.size() < kSlabfireLimit) {
            add(previous[line.size()]);
          }
        }
        break;
      case Key::kEnter:
        finish(false);
        break;
      case Key::kEnd:
        if (line.empty()) {
          run.trailing = echo;
        } else {
          finish(true);
        }
        return run;
      case Key::kLeft:
      case Key::kIgnored:
        break;
    }
  }
  return run;
}

// MASTL's editor by its rules: one entry per Enter and one at the end.
Entries mastl_model(const std::vector<Key>& keys) {
  Entries run;
  std::string entry, echo;
  const auto remove_last = [&] {
    if (!entry.empty()) entry.pop_back(), echo += "\b \b";
  };
  for (const Key& key : keys) {
    switch (key.kind) {
      case Key::kChar:
        if (key.byte <= 126 && entry.size() < kMastlLimit) {
          entry += static_cast<char>(key.byte);
          echo += static_cast<char>(key.byte);
        }
        break;
      case Key::kBackspace:
      case Key::kLeft:
        remove_last();
        break;
      case Key::kEsc:
        while (!entry.empty()) remove_last();
        break;
      case Key::kEnter:
      case Key::kEnd:
        run.texts.push_back(entry);
        run.echoes.push_back(echo);
        entry.clear();
        echo.clear();
        if (key.kind == Key::kEnd) return run;
        break;
      case Key::kControl:
      case Key::kIgnored:
        break;
    }
  }
  return run;
}

// What a screen shows after `echo`: each BS SP BS takes back one character
// shown; nothing else but characters and, at the end, one line end.
std::optional<std::string> replay(std::string_view echo, bool line_end) {
  if (line_end) {
    if (echo.empty() || echo.back() != '\n') return std::nullopt;
    echo.remove_suffix(1);
  }
  std::string shown;
  for (std::size_t i = 0; i < echo.size(); ++i) {
    if (echo[i] == '\b') {
      if (echo.substr(i, 3) != "\b \b" || shown.empty()) return std::nullopt;
      shown.pop_back();
      i += 2;
    } else if (echo[i] == '\n' || echo[i] == '\r') {
      return std::nullopt;
    } else {
      shown += echo[i];
    }
  }
  return shown;
}

// The screen bytes written since the last call, as CP866.
class Echo {
 public:
  Echo(textio::Console& console, textio::FakePlatform& platform)
      : console_(console), platform_(platform) {}
  std::string take() {
    console_.flush();
    std::string bytes = platform_.out.substr(seen_);
    seen_ = platform_.out.size();
    return console_.encoding() == textio::Encoding::kCp866 ? bytes : textio::utf8_to_cp866(bytes);
  }

 private:
  textio::Console& console_;
  textio::FakePlatform& platform_;
  std::size_t seen_ = 0;
};

void check_slabfire_entries(const Entries& run) {
  for (std::size_t i = 0; i < run.texts.size(); ++i) {
    const std::string& text = run.texts[i];
    FUZZ_CHECK(text.size() <= kSlabfireLimit);
    for (char c : text) FUZZ_CHECK(static_cast<unsigned char>(c) >= 32 && c != 0x7F);
    FUZZ_CHECK(replay(run.echoes[i], true) == text);
  }
  // Cut short by Ctrl-C, a line shows what it held; found empty at the end, nothing.
  const auto shown = replay(run.trailing, false);
  FUZZ_CHECK(shown && shown->size() <= kSlabfireLimit && (run.interrupted || shown->empty()));
}

Entries run_slabfire(textio::Console& console, Echo& echo, std::size_t most_lines) {
  slabfire::LineEditor editor(console);
  Entries run;
  for (std::size_t i = 0; i <= most_lines; ++i) {
    try {
      const std::optional<textio::InputLine> line = editor.next_line();
      const std::string shown = echo.take();
      if (!line) {
        run.trailing = shown;
        // Every later entry finds the end too.
        FUZZ_CHECK(!editor.next_line() && echo.take().empty());
        return run;
      }
      run.texts.push_back(line->text);
      run.end_input.push_back(line->ends_input);
      run.echoes.push_back(shown);
      if (line->ends_input) {
        FUZZ_CHECK(!editor.next_line() && echo.take().empty());
        return run;
      }
    } catch (const textio::BreakRequested&) {
      run.interrupted = true;
      run.trailing = echo.take();
      return run;
    }
  }
  fuzz_support::fail("more entries than line ends", __FILE__, __LINE__);
}

Entries run_mastl(textio::Console& console, Echo& echo, std::size_t entries) {
  textio::KeyReader keys(console);
  Entries run;
  for (std::size_t i = 0; i < entries; ++i) {
    run.texts.push_back(mastl::read_entry(console, keys));
    run.echoes.push_back(echo.take());
    const std::string& text = run.texts.back();
    FUZZ_CHECK(text.size() <= kMastlLimit);
    for (char c : text) FUZZ_CHECK(c >= 32 && c <= 126);
    FUZZ_CHECK(replay(run.echoes.back(), false) == text);
  }
  return run;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::Bytes bytes(data, size);
  const unsigned options = bytes.take();
  const std::string typed = fuzz_support::expand_runs(bytes.rest(), kMostKeys, kMostLineEnds);
  const bool cp866 = (options & 4) == 0;

  textio::FakePlatform platform(typed, cp866 ? textio::Encoding::kCp866 : textio::Encoding::kUtf8);
  platform.read_in_pieces_of(fuzz_support::piece_size(options >> 3 & 7));
  textio::Console console(platform);
  Echo echo(console, platform);
  // Every entry but the last needs a CR or an LF.
  std::size_t line_ends = 0;
  for (char c : typed) line_ends += c == '\r' || c == '\n';

  const std::optional<std::vector<Key>> keys =
      cp866 ? std::optional(decode_keys(console_chars(typed))) : std::nullopt;
  switch (options % 3) {
    case 0: {
      textio::KeyReader reader(console);
      std::vector<Key> decoded;
      do {
        decoded.push_back(reader.next());
        FUZZ_CHECK(decoded.size() <= typed.size() + 1);
      } while (decoded.back().kind != Key::kEnd);
      FUZZ_CHECK(reader.next().kind == Key::kEnd);
      if (keys) FUZZ_CHECK(same_keys(decoded, *keys));
      break;
    }
    case 1: {
      const Entries run = run_slabfire(console, echo, line_ends);
      check_slabfire_entries(run);
      if (keys) FUZZ_CHECK(run == slabfire_model(*keys));
      break;
    }
    case 2: {
      const Entries run = run_mastl(console, echo, line_ends + 1);
      // Past the end every entry is empty and echoes nothing.
      const Entries after = run_mastl(console, echo, 1);
      FUZZ_CHECK(after.texts[0].empty() && after.echoes[0].empty());
      if (keys) {
        Entries model = mastl_model(*keys);
        model.texts.resize(line_ends + 1);
        model.echoes.resize(line_ends + 1);
        FUZZ_CHECK(run == model);
      }
      break;
    }
  }
  return 0;
}
