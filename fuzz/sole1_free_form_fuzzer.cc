// SOLE1's free-form reading from its three sources: a text in memory, the task
// file read in blocks, and the keyboard through the console. The file reads as
// the text does; the console reads as the text would once its line ends are
// made plain (CR, LF and CR LF each one line end; Ctrl-Z ends the input).
//
// Input: the number of values a read takes and their kinds, the read sizes of
// the file and of the console, then the text in the run-length form of
// fuzz_support.h, cut at 2048 characters. That reaches values, blank runs and
// lines across many reads of 1 to 127 bytes, while no input costs more than a
// few milliseconds; values of many kilobytes, and texts past the 64 KiB
// blocks of the file and the console, are left to the reader's tests.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "console.h"
#include "fake_platform.h"
#include "fuzz_support.h"
#include "sole1_free_form.h"

namespace {

using sole1::CharSource;
using sole1::FreeFormItem;
using sole1::FreeFormReader;
using sole1::FreeFormStatus;

// The reads of a run, each as its status and the bits of every item after it,
// the place the last one stopped at, and the first comma between two digits.
struct Transcript {
  std::vector<FreeFormStatus> statuses;
  std::vector<std::uint32_t> values;
  long line = 0;
  long column = 0;
  std::string text;
  // The first comma read between two digits.
  long comma_line = 0;
  long comma_column = 0;
  std::string comma_text;
  bool operator==(const Transcript&) const = default;
};

constexpr int kReads = 40;
// The most characters an input expands to.
constexpr std::size_t kMostCharacters = 2048;

// Reads `count` values (bit i of `kinds` set: value i is real) again and
// again, the items keeping their values as a run's do, to the first fault.
Transcript read_all(CharSource& source, std::size_t count, unsigned kinds) {
  FreeFormReader reader(source);
  std::vector<std::int32_t> integers(count, 7);
  std::vector<float> reals(count, 7.5f);
  std::vector<FreeFormItem> items;
  for (std::size_t i = 0; i < count; ++i) {
    if (kinds >> i & 1) {
      items.emplace_back(&reals[i]);
    } else {
      items.emplace_back(&integers[i]);
    }
  }
  Transcript transcript;
  for (int read = 0; read < kReads; ++read) {
    const FreeFormStatus status = reader.read(items);
    transcript.statuses.push_back(status);
    for (std::size_t i = 0; i < count; ++i) {
      transcript.values.push_back(kinds >> i & 1 ? std::bit_cast<std::uint32_t>(reals[i])
                                                 : static_cast<std::uint32_t>(integers[i]));
    }
    if (status != FreeFormStatus::kOk) {
      transcript.line = reader.place().at.line;
      transcript.column = reader.place().at.column;
      transcript.text = reader.place().text;
      break;
    }
  }
  if (const auto& comma = reader.first_decimal_comma()) {
    transcript.comma_line = comma->at.line;
    transcript.comma_column = comma->at.column;
    transcript.comma_text = comma->text;
  }
  return transcript;
}

// A file that hands its bytes over in pieces of a fixed size.
class PieceStream final : public textio::InputStream {
 public:
  PieceStream(const std::string& text, std::size_t piece) : text_(text), piece_(piece) {}
  long read(char* buffer, std::size_t size) override {
    const std::size_t n = std::min({size, piece_, text_.size() - pos_});
    text_.copy(buffer, n, pos_);
    pos_ += n;
    return static_cast<long>(n);
  }
  textio::FileError close() override { return textio::FileError::kNone; }

 private:
  const std::string& text_;
  std::size_t piece_;
  std::size_t pos_ = 0;
};

// The text that reads from memory as `typed` reads from the console.
std::string as_console_reads(const std::string& typed) {
  std::string text;
  for (std::size_t i = 0; i < typed.size() && typed[i] != '\x1a'; ++i) {
    if (typed[i] == '\r') {
      text += '\n';
      if (i + 1 < typed.size() && typed[i + 1] == '\n') ++i;
    } else {
      text += typed[i];
    }
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::Bytes bytes(data, size);
  const std::size_t count = 1 + bytes.take() % 6;
  const unsigned kinds = bytes.take();
  const unsigned pieces = bytes.take();
  const std::string text = fuzz_support::expand_runs(bytes.rest(), kMostCharacters);

  sole1::TextCharSource memory(text);
  const Transcript expected = read_all(memory, count, kinds);

  // A file skips a byte-order mark at its very start.
  PieceStream stream(text, fuzz_support::piece_size(pieces & 7));
  sole1::StreamCharSource file(stream);
  const std::string_view mark = "\xEF\xBB\xBF";
  if (std::string_view(text).starts_with(mark)) {
    sole1::TextCharSource unmarked(text.substr(mark.size()));
    FUZZ_CHECK(read_all(file, count, kinds) == read_all(unmarked, count, kinds));
  } else {
    FUZZ_CHECK(read_all(file, count, kinds) == expected);
  }

  textio::FakePlatform platform(text, textio::Encoding::kCp866);
  platform.read_in_pieces_of(fuzz_support::piece_size(pieces >> 3 & 7));
  textio::Console console(platform);
  sole1::ConsoleCharSource keyboard(console);
  sole1::TextCharSource plain(as_console_reads(text));
  FUZZ_CHECK(read_all(keyboard, count, kinds) == read_all(plain, count, kinds));
  return 0;
}
