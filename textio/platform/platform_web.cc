// The platform of the WebAssembly programs. Every call goes to the host object
// of the JavaScript around the program (platform_web.js): the page's worker,
// or under node the library's own host on the standard streams and the
// current folder. The console speaks UTF-8, and so do the file names the host
// takes.
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cp866.h"
#include "platform.h"

// The host's calls, in platform_web.js. Bytes go by address and size; names
// as NUL-terminated UTF-8. A call that gives bytes of a size the caller does
// not know keeps them for calc_take_pending, which copies them out.
extern "C" {
int calc_input_is_terminal();
int calc_output_is_terminal();
long calc_read_input(char* buffer, std::size_t size);
int calc_input_ready(int wait_ms);
void calc_write(int stream, const char* bytes, std::size_t size);
int calc_take_break();
void calc_set_key_mode(int on);
int calc_create_file(const char* name);
int calc_open_or_create(const char* name, int* created);
int calc_write_file(int handle, const char* bytes, std::size_t size);
long calc_read_file(int handle, char* buffer, std::size_t size);
int calc_close_file(int handle);
int calc_prepare_replaced(const char* name);
int calc_replace_file(const char* name, const char* bytes, std::size_t size);
int calc_read_named_file(const char* name, double limit, std::size_t* size);
int calc_is_named_folder(const char* name);
int calc_argument_count();
std::size_t calc_argument(int index);
void calc_take_pending(char* buffer);
}

namespace textio {
namespace {

// What calc_read_input gives besides a number of bytes.
constexpr long kHostEnd = 0;
constexpr long kHostBreak = -1;

// The host's file errors: a handle or 0 stands for success.
FileError file_error_from_host(int code) {
  switch (code) {
    case -2:
      return FileError::kPathNotFound;
    case -3:
      return FileError::kDiskFull;
    case -4:
      return FileError::kTooManyOpenFiles;
    case -5:
      return FileError::kWriteProtected;
    case -6:
      return FileError::kNotReady;
    case -7:
      return FileError::kDeviceFailure;
    default:
      return code >= 0 ? FileError::kNone : FileError::kAccessDenied;
  }
}

// The exit code of a run that Ctrl-C ends the usual way, as a shell reports
// the end by the interrupt signal.
constexpr int kEndedByBreakExit = 130;

// A file handle of the host, closed once.
class HostHandle {
 public:
  explicit HostHandle(int handle) : handle_(handle) {}
  HostHandle(const HostHandle&) = delete;
  HostHandle& operator=(const HostHandle&) = delete;
  ~HostHandle() { (void)close(); }

  int get() const { return handle_; }
  FileError close() {
    if (handle_ < 0) return FileError::kNone;
    const int result = calc_close_file(handle_);
    handle_ = -1;
    return file_error_from_host(result);
  }

 private:
  int handle_;
};

class HostOutputFile final : public OutputFile {
 public:
  explicit HostOutputFile(int handle) : handle_(handle) {}

  FileError write(std::string_view bytes) override {
    if (handle_.get() < 0) return FileError::kAccessDenied;
    return file_error_from_host(calc_write_file(handle_.get(), bytes.data(), bytes.size()));
  }
  FileError close() override { return handle_.close(); }

 private:
  HostHandle handle_;
};

class HostInputStream final : public InputStream {
 public:
  explicit HostInputStream(int handle) : handle_(handle) {}

  long read(char* buffer, std::size_t size) override {
    if (handle_.get() < 0) return kFailed;
    const long n = calc_read_file(handle_.get(), buffer, size);
    return n >= 0 ? n : kFailed;
  }
  FileError close() override { return handle_.close(); }

 private:
  HostHandle handle_;
};

// A name as the host takes it: NUL-terminated UTF-8.
std::string host_name(std::string_view cp866_path) { return cp866_to_utf8(cp866_path); }

class WebPlatform final : public Platform {
 public:
  explicit WebPlatform(const ProcessOptions& options)
      : notice_break_(options.notice_break),
        in_tty_(calc_input_is_terminal() != 0),
        out_tty_(calc_output_is_terminal() != 0) {}

  ~WebPlatform() override { leave_key_mode(); }

  Encoding console_encoding() const override { return Encoding::kUtf8; }

  long read_input(char* buffer, std::size_t size) override {
    const long n = calc_read_input(buffer, size);
    if (n == kHostBreak) {
      if (!notice_break_) end_by_break();
      return kInterrupted;
    }
    return n == kHostEnd ? kEndOfInput : n;
  }

  bool input_ready(int wait_ms) override {
    return !in_tty_ || calc_input_ready(wait_ms) != 0;
  }

  void write_out(std::string_view bytes) override { calc_write(1, bytes.data(), bytes.size()); }
  void write_err(std::string_view bytes) override { calc_write(2, bytes.data(), bytes.size()); }
  bool input_is_terminal() const override { return in_tty_; }
  bool output_is_terminal() const override { return out_tty_; }

  bool take_break() override {
    if (calc_take_break() == 0) return false;
    if (!notice_break_) end_by_break();
    return true;
  }

  void enter_key_mode() override {
    if (!in_tty_) return;
    calc_set_key_mode(1);
    key_mode_ = true;
  }

  void leave_key_mode() override {
    if (!key_mode_) return;
    calc_set_key_mode(0);
    key_mode_ = false;
  }

  std::unique_ptr<OutputFile> create_file(std::string_view cp866_path, FileError& error) override {
    const int handle = calc_create_file(host_name(cp866_path).c_str());
    error = file_error_from_host(handle);
    if (handle < 0) return nullptr;
    return std::make_unique<HostOutputFile>(handle);
  }

  std::unique_ptr<InputStream> open_or_create(std::string_view cp866_path, FileError& error,
                                              bool& created) override {
    int made = 0;
    const int handle = calc_open_or_create(host_name(cp866_path).c_str(), &made);
    created = handle >= 0 && made != 0;
    error = file_error_from_host(handle);
    if (handle < 0) return nullptr;
    return std::make_unique<HostInputStream>(handle);
  }

  FileError prepare_replaced_file(std::string_view cp866_path) override {
    return file_error_from_host(calc_prepare_replaced(host_name(cp866_path).c_str()));
  }

  FileError replace_file(std::string_view cp866_path, std::string_view bytes) override {
    return file_error_from_host(
        calc_replace_file(host_name(cp866_path).c_str(), bytes.data(), bytes.size()));
  }

  NamedRead read_named_file(std::string_view path, std::size_t limit,
                            std::string& bytes) override {
    const std::string name(path);
    if (name.find('\0') != std::string::npos) return NamedRead::kMissing;
    std::size_t size = 0;
    const int status = calc_read_named_file(name.c_str(), static_cast<double>(limit), &size);
    if (status != 0) return static_cast<NamedRead>(status);
    bytes.resize(size);
    calc_take_pending(bytes.data());
    return NamedRead::kRead;
  }

  FileError replace_named_file(std::string_view path, std::string_view bytes) override {
    const std::string name(path);
    if (name.empty() || name.find('\0') != std::string::npos) return FileError::kPathNotFound;
    return file_error_from_host(calc_replace_file(name.c_str(), bytes.data(), bytes.size()));
  }

  bool is_named_folder(std::string_view path) override {
    const std::string name(path);
    return name.find('\0') == std::string::npos && calc_is_named_folder(name.c_str()) != 0;
  }

 private:
  // Ctrl-C ends a program that does not take it as its Ctrl-Break at once,
  // as the interrupt signal does: the terminal gets its line mode back.
  [[noreturn]] void end_by_break() {
    leave_key_mode();
    std::_Exit(kEndedByBreakExit);
  }

  bool notice_break_ = false;
  bool in_tty_ = false;
  bool out_tty_ = false;
  bool key_mode_ = false;
};

}  // namespace

std::unique_ptr<Platform> make_process_platform(const ProcessOptions& options) {
  return std::make_unique<WebPlatform>(options);
}

void write_last_error_line(std::string_view ascii) noexcept {
  calc_write(2, ascii.data(), ascii.size());
  calc_write(2, "\n", 1);
}

std::vector<std::string> command_line_arguments(int /*argc*/, const char* const* /*argv*/) {
  std::vector<std::string> arguments(static_cast<std::size_t>(calc_argument_count()));
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    arguments[i].resize(calc_argument(static_cast<int>(i)));
    calc_take_pending(arguments[i].data());
  }
  return arguments;
}

std::string_view path_separators() { return "/"; }

// The page has no manual pages: its help holds the full description.
ManualPlace manual_place() { return ManualPlace::kPageHelp; }

}  // namespace textio
