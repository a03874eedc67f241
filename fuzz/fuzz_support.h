// What the fuzz targets share: a check that stops the fuzzer, the input's
// run-length form, read sizes, the line check of listings, and a platform that
// makes the listing fail as one input byte asks.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "fake_platform.h"

namespace fuzz_support {

[[noreturn]] inline void fail(const char* what, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, what);
  std::fflush(stderr);
  std::abort();
}

#define FUZZ_CHECK(condition) \
  ((condition) ? void() : ::fuzz_support::fail(#condition, __FILE__, __LINE__))

// The bytes of a fuzz input, taken from the front; 0 once they run out.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t take() {
    if (size_ == 0) return 0;
    --size_;
    return *data_++;
  }
  std::string rest() const { return std::string(reinterpret_cast<const char*>(data_), size_); }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
};

// Expands the run-length form of an input, so that short inputs reach long
// runs: 0xFF, a count c and a character x stand for x repeated c * 128 times
// (once when c is 0, so 0xFF 0 0xFF is one 0xFF). The result is cut at
// `limit` characters, and right after its `line_end_limit`-th line end (CR or
// LF): a target bounds what one input may cost.
inline std::string expand_runs(std::string_view text, std::size_t limit,
                               std::size_t line_end_limit = std::string::npos) {
  std::string out;
  std::size_t line_ends = 0;
  for (std::size_t i = 0; i < text.size() && out.size() < limit && line_ends < line_end_limit;
       ++i) {
    char c = text[i];
    std::size_t count = 1;
    if (static_cast<unsigned char>(c) == 0xFF && i + 2 < text.size()) {
      const std::size_t runs = static_cast<unsigned char>(text[i + 1]);
      count = runs == 0 ? 1 : runs * 128;
      c = text[i + 2];
      i += 2;
    }
    count = std::min(count, limit - out.size());
    if (c == '\r' || c == '\n') {
      count = std::min(count, line_end_limit - line_ends);
      line_ends += count;
    }
    out.append(count, c);
  }
  return out;
}

// A read size chosen by a few bits: whole blocks, or small pieces that put the
// block ends everywhere.
inline std::size_t piece_size(unsigned bits) {
  static constexpr std::size_t kSizes[] = {static_cast<std::size_t>(-1), 1, 2, 3, 5, 16, 127, 4096};
  return kSizes[bits % (sizeof kSizes / sizeof kSizes[0])];
}

// True when `text` is whole lines, each ended by CR LF, with no other CR or LF.
inline bool whole_crlf_lines(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      if (i + 1 == text.size() || text[i + 1] != '\n') return false;
      ++i;
    } else if (text[i] == '\n') {
      return false;
    }
  }
  return true;
}

// Whole lines, except that the last one may be cut short (between its CR and
// LF too).
inline bool whole_lines_but_the_last(std::string_view text) {
  if (text.ends_with('\r')) text.remove_suffix(1);
  const std::size_t end = text.rfind("\r\n");
  const std::string_view whole = end == std::string_view::npos ? "" : text.substr(0, end + 2);
  const std::string_view tail = text.substr(whole.size());
  return whole_crlf_lines(whole) && tail.find_first_of("\r\n") == std::string_view::npos;
}

// The failures a listing can meet, as the system reports them.
inline textio::FileError file_error(unsigned bits) {
  static constexpr textio::FileError kErrors[] = {
      textio::FileError::kPathNotFound,   textio::FileError::kTooManyOpenFiles,
      textio::FileError::kAccessDenied,   textio::FileError::kDiskFull,
      textio::FileError::kWriteProtected, textio::FileError::kNotReady,
      textio::FileError::kDeviceFailure,
  };
  return kErrors[bits % (sizeof kErrors / sizeof kErrors[0])];
}

// The run-time error number of a listing failure in SLABFIRE and CRAWLGND,
// and MASTL's code for it.
inline int run_time_number(textio::FileError error) {
  switch (error) {
    case textio::FileError::kPathNotFound:
      return 3;
    case textio::FileError::kTooManyOpenFiles:
      return 4;
    case textio::FileError::kDiskFull:
      return 101;
    case textio::FileError::kWriteProtected:
      return 150;
    case textio::FileError::kNotReady:
      return 152;
    case textio::FileError::kDeviceFailure:
      return 160;
    case textio::FileError::kNone:
    case textio::FileError::kAccessDenied:
      break;
  }
  return 5;
}

inline int mastl_number(textio::FileError error) {
  switch (error) {
    case textio::FileError::kPathNotFound:
      return 76;
    case textio::FileError::kTooManyOpenFiles:
      return 67;
    case textio::FileError::kDiskFull:
      return 61;
    case textio::FileError::kWriteProtected:
      return 70;
    case textio::FileError::kNotReady:
      return 71;
    case textio::FileError::kDeviceFailure:
      return 57;
    case textio::FileError::kNone:
    case textio::FileError::kAccessDenied:
      break;
  }
  return 75;
}

// How a run's listing is to fail.
struct ListingFailure {
  enum Kind { kNone, kCreate, kWrites, kClose };
  Kind kind = kNone;
  textio::FileError error = textio::FileError::kNone;
  std::size_t after_bytes = 0;  // for kWrites
};

// The options every dialogue target takes from the first four input bytes:
// flags (bit 0 a CP866 console, bits 1-3 the read size, bits 4-5 the failure
// kind, bits 6-7 spare), the failure's error (a write fails once the file
// holds 16 times the third byte plus an eighth of this one), and the input
// position where Ctrl-Break comes (none when the fourth byte is 0).
struct RunOptions {
  textio::Encoding encoding = textio::Encoding::kUtf8;
  std::size_t piece = static_cast<std::size_t>(-1);
  ListingFailure failure;
  std::optional<std::size_t> break_at;
  unsigned spare = 0;  // two bits for the target's own use

  static RunOptions take(Bytes& bytes) {
    RunOptions options;
    const unsigned flags = bytes.take();
    const unsigned error = bytes.take();
    const unsigned offset = bytes.take();
    const unsigned break_at = bytes.take();
    options.encoding = flags & 1 ? textio::Encoding::kCp866 : textio::Encoding::kUtf8;
    options.piece = piece_size(flags >> 1 & 7);
    options.failure.kind = static_cast<ListingFailure::Kind>(flags >> 4 & 3);
    options.failure.error = file_error(error);
    options.failure.after_bytes = offset * 16 + (error >> 3);
    if (break_at != 0) options.break_at = break_at - 1;
    options.spare = flags >> 6;
    return options;
  }
};

// The in-memory platform, with the failure of `failure` put on every file the
// program creates; it notes the first failure the program is given.
class FailingPlatform final : public textio::Platform {
 public:
  FailingPlatform(textio::FakePlatform& fake, const ListingFailure& failure)
      : fake_(fake), failure_(failure) {}

  // The first failure a create, write or close gave the program, and whether
  // it was a write.
  std::optional<textio::FileError> given;
  bool given_on_write = false;

  textio::Encoding console_encoding() const override { return fake_.console_encoding(); }
  long read_input(char* buffer, std::size_t size) override {
    return fake_.read_input(buffer, size);
  }
  bool input_ready(int wait_ms) override { return fake_.input_ready(wait_ms); }
  void write_out(std::string_view bytes) override { fake_.write_out(bytes); }
  void write_err(std::string_view bytes) override { fake_.write_err(bytes); }
  bool input_is_terminal() const override { return fake_.input_is_terminal(); }
  bool output_is_terminal() const override { return fake_.output_is_terminal(); }
  bool take_break() override { return fake_.take_break(); }
  void enter_key_mode() override { fake_.enter_key_mode(); }
  void leave_key_mode() override { fake_.leave_key_mode(); }

  std::unique_ptr<textio::OutputFile> create_file(std::string_view cp866_path,
                                                  textio::FileError& error) override {
    const std::string path(cp866_path);
    switch (failure_.kind) {
      case ListingFailure::kNone:
        break;
      case ListingFailure::kCreate:
        fake_.fail_create(path, failure_.error);
        break;
      case ListingFailure::kWrites:
        fake_.fail_writes(path, failure_.after_bytes, failure_.error);
        break;
      case ListingFailure::kClose:
        fake_.fail_close(path, failure_.error);
        break;
    }
    std::unique_ptr<textio::OutputFile> file = fake_.create_file(cp866_path, error);
    note(error, false);
    if (!file) return nullptr;
    return std::make_unique<WatchedFile>(*this, std::move(file));
  }
  std::unique_ptr<textio::InputStream> open_or_create(std::string_view cp866_path,
                                                      textio::FileError& error,
                                                      bool& created) override {
    return fake_.open_or_create(cp866_path, error, created);
  }
  textio::FileError prepare_replaced_file(std::string_view cp866_path) override {
    return fake_.prepare_replaced_file(cp866_path);
  }
  textio::FileError replace_file(std::string_view cp866_path, std::string_view bytes) override {
    return fake_.replace_file(cp866_path, bytes);
  }

 private:
  class WatchedFile final : public textio::OutputFile {
   public:
    WatchedFile(FailingPlatform& platform, std::unique_ptr<textio::OutputFile> file)
        : platform_(platform), file_(std::move(file)) {}
    textio::FileError write(std::string_view bytes) override {
      const textio::FileError error = file_->write(bytes);
      platform_.note(error, true);
      return error;
    }
    textio::FileError close() override {
      const textio::FileError error = file_->close();
      platform_.note(error, false);
      return error;
    }

   private:
    FailingPlatform& platform_;
    std::unique_ptr<textio::OutputFile> file_;
  };

  void note(textio::FileError error, bool on_write) {
    if (error == textio::FileError::kNone || given) return;
    given = error;
    given_on_write = on_write;
  }

  textio::FakePlatform& fake_;
  ListingFailure failure_;
};

// The dialogue's input with the options applied.
inline void apply(const RunOptions& options, textio::FakePlatform& fake) {
  fake.read_in_pieces_of(options.piece);
  if (options.break_at) fake.interrupt_at(*options.break_at);
}

// True when `line` is "Runtime error " + `code` in three digits + " at " + two
// groups of four upper-case hexadecimal digits joined by ":" + "." and LF.
inline bool is_runtime_error_line(std::string_view line, int code) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%03d", code);
  const std::string head = std::string("Runtime error ") + digits + " at ";
  if (line.size() != head.size() + 11 || line.substr(0, head.size()) != head) return false;
  const std::string_view place = line.substr(head.size());
  for (std::size_t i = 0; i < 9; ++i) {
    const char c = place[i];
    const bool hex = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
    if (i == 4 ? c != ':' : !hex) return false;
  }
  return place.substr(9) == ".\n";
}

// The end of a SLABFIRE or CRAWLGND run: one of `ends`; the number of the
// listing's failure when one was given; the error line on standard error
// exactly for a run-time error; no file named with a NUL.
inline void check_run_time_end(int exit_code, std::span<const int> ends,
                               const textio::FakePlatform& fake, const FailingPlatform& platform) {
  bool documented = false;
  for (int end : ends) documented = documented || end == exit_code;
  FUZZ_CHECK(documented);
  if (platform.given) FUZZ_CHECK(exit_code == run_time_number(*platform.given));
  if (exit_code == 0 || exit_code == 255) {
    FUZZ_CHECK(fake.err.empty());
  } else {
    FUZZ_CHECK(is_runtime_error_line(fake.err, exit_code));
  }
  for (const auto& [path, content] : fake.files) {
    FUZZ_CHECK(path.find('\0') == std::string::npos);
  }
}

// Every listing holds whole CR LF lines, but for a last line cut short by the
// write that failed.
inline void check_listings(const textio::FakePlatform& fake, const FailingPlatform& platform) {
  for (const auto& [path, content] : fake.files) {
    if (platform.given_on_write) {
      FUZZ_CHECK(whole_lines_but_the_last(content));
    } else {
      FUZZ_CHECK(whole_crlf_lines(content));
    }
  }
}

}  // namespace fuzz_support
