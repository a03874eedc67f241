// An in-memory platform for tests: scripted input bytes, captured screen and
// error output, files held in memory, and failures on request.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>

#include "platform/platform.h"

namespace textio {

class FakePlatform final : public Platform {
 public:
  explicit FakePlatform(std::string input, Encoding encoding = Encoding::kUtf8)
      : input_(std::move(input)), encoding_(encoding) {}

  Encoding console_encoding() const override { return encoding_; }
  Encoding input_encoding() const override { return input_encoding_.value_or(encoding_); }
  long read_input(char* buffer, std::size_t size) override;
  bool input_ready(int) override { return true; }
  void write_out(std::string_view bytes) override { out.append(bytes); }
  void write_err(std::string_view bytes) override { err.append(bytes); }
  bool input_is_terminal() const override { return false; }
  bool output_is_terminal() const override { return output_terminal; }
  bool take_break() override {
    const bool pending = break_pending;
    break_pending = false;
    return pending;
  }
  void enter_key_mode() override { ++key_mode_entered; }
  void leave_key_mode() override { ++key_mode_left; }

  std::unique_ptr<OutputFile> create_file(std::string_view cp866_path, FileError& error) override;
  std::unique_ptr<InputStream> open_or_create(std::string_view cp866_path, FileError& error,
                                              bool& created) override;
  FileError prepare_replaced_file(std::string_view cp866_path) override;
  FileError replace_file(std::string_view cp866_path, std::string_view bytes) override;

  // Typed input in another encoding than the screen's.
  void type_in(Encoding encoding) { input_encoding_ = encoding; }
  // Ctrl-Break arrives while waiting for the input byte at this position.
  void interrupt_at(std::size_t position) { break_at_ = position; }
  // Each read gives at most this many bytes (a terminal gives them as typed).
  void read_in_pieces_of(std::size_t size) { piece_ = size; }

  // A failure on request for the file at `path`: its creation (or opening)
  // fails; or its writes fail once it holds `after_bytes`; or its closing.
  void fail_create(const std::string& path, FileError error) { create_failures[path] = error; }
  void fail_writes(const std::string& path, std::size_t after_bytes, FileError error) {
    write_failures[path] = {after_bytes, error};
  }
  void fail_close(const std::string& path, FileError error) { close_failures[path] = error; }

  std::string out;
  std::string err;
  bool break_pending = false;
  bool output_terminal = false;
  int key_mode_entered = 0;
  int key_mode_left = 0;
  // The files by their CP866 paths.
  std::map<std::string, std::string> files;
  // The number of write calls each file took.
  std::map<std::string, int> file_writes;

  struct WriteFailure {
    std::size_t after_bytes;
    FileError error;
  };
  std::map<std::string, FileError> create_failures;
  std::map<std::string, WriteFailure> write_failures;
  std::map<std::string, FileError> close_failures;

 private:
  std::string input_;
  Encoding encoding_;
  std::optional<Encoding> input_encoding_;
  std::size_t pos_ = 0;
  std::size_t break_at_ = static_cast<std::size_t>(-1);
  std::size_t piece_ = static_cast<std::size_t>(-1);
};

}  // namespace textio
