// The platform on Linux and other POSIX systems.
#include <errno.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "cp866.h"
#include "platform.h"
#include "posix_errors.h"

namespace textio {

FileError file_error_from_errno(int host_error) {
  switch (host_error) {
    case 0:
      return FileError::kNone;
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
      return FileError::kPathNotFound;
    case EMFILE:
    case ENFILE:
      return FileError::kTooManyOpenFiles;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return FileError::kDiskFull;
    case EROFS:
      return FileError::kWriteProtected;
    case ENXIO:
    case ENODEV:
      return FileError::kNotReady;
    case EIO:
      return FileError::kDeviceFailure;
    default:
      return FileError::kAccessDenied;
  }
}

namespace {

volatile sig_atomic_t g_break_pressed = 0;

void on_interrupt(int) { g_break_pressed = 1; }

// Writes every byte to `fd`. Gives 0 or the errno of the failure; a write
// that takes no byte at all reports ENOSPC.
int write_fully(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return ENOSPC;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

// True for an existing regular file without any write permission: such a file
// is read-only for every user, root included, as a read-only file is on DOS.
bool is_read_only_file(const std::string& host_path) {
  struct stat info {};
  return ::stat(host_path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

// A standard stream the program was started without is opened on /dev/null:
// otherwise a listing would take its descriptor and receive the screen text or
// the error line.
void hold_standard_streams() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) == -1) ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
  }
}

// The locale name that decides LC_CTYPE, as setlocale(LC_CTYPE, "") finds it.
std::string_view ctype_locale_name() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return "C";
}

// True when the locale name alone shows a code set other than CP866: the plain
// C locale, or a name that ends in a UTF-8 code set. Loading the locale then
// tells nothing new, and costs more than the rest of a short run.
bool named_without_cp866(std::string_view name) {
  if (name == "C" || name == "POSIX") return true;
  const std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) return false;
  std::string codeset;
  for (char c : name.substr(dot + 1)) {
    if (c == '@') break;
    if (c != '-') codeset += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return codeset == "utf8";
}

Encoding encoding_from_locale() {
  if (named_without_cp866(ctype_locale_name())) return Encoding::kUtf8;
  std::setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  if (codeset != nullptr &&
      (std::strcmp(codeset, "IBM866") == 0 || std::strcmp(codeset, "CP866") == 0)) {
    return Encoding::kCp866;
  }
  return Encoding::kUtf8;
}

// The terminal settings to restore, kept where a signal handler can reach them.
termios g_saved_terminal{};
volatile sig_atomic_t g_saved_terminal_valid = 0;

void restore_terminal() {
  if (g_saved_terminal_valid) tcsetattr(0, TCSADRAIN, &g_saved_terminal);
}

void restore_and_reraise(int signal_number) {
  restore_terminal();
  g_saved_terminal_valid = 0;
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal_number, &action, nullptr);
  raise(signal_number);
}

void restore_on(int signal_number) {
  struct sigaction action {};
  action.sa_handler = restore_and_reraise;
  sigemptyset(&action.sa_mask);
  sigaction(signal_number, &action, nullptr);
}

class PosixOutputFile final : public OutputFile {
 public:
  explicit PosixOutputFile(int fd) : fd_(fd) {}
  ~PosixOutputFile() override {
    if (fd_ >= 0) ::close(fd_);
  }

  FileError write(std::string_view bytes) override {
    if (fd_ < 0) return FileError::kAccessDenied;
    return file_error_from_errno(write_fully(fd_, bytes));
  }

  FileError close() override {
    if (fd_ < 0) return FileError::kNone;
    const int result = ::close(fd_);
    fd_ = -1;
    return result == 0 ? FileError::kNone : file_error_from_errno(errno);
  }

 private:
  int fd_;
};

class PosixInputStream final : public InputStream {
 public:
  explicit PosixInputStream(int fd) : fd_(fd) {}
  ~PosixInputStream() override {
    if (fd_ >= 0) ::close(fd_);
  }

  long read(char* buffer, std::size_t size) override {
    if (fd_ < 0) return kFailed;
    for (;;) {
      const ssize_t n = ::read(fd_, buffer, size);
      if (n >= 0) return static_cast<long>(n);
      if (errno != EINTR) return kFailed;
    }
  }

  FileError close() override {
    if (fd_ < 0) return FileError::kNone;
    const int result = ::close(fd_);
    fd_ = -1;
    return result == 0 ? FileError::kNone : file_error_from_errno(errno);
  }

 private:
  int fd_;
};

// Creates a new temporary file beside `host_path`; its name goes to `temp_path`.
int create_temporary(const std::string& host_path, std::string& temp_path, int& fd) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp_path = host_path + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(attempt);
    fd = ::open(temp_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return 0;
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

class PosixPlatform final : public Platform {
 public:
  explicit PosixPlatform(const ProcessOptions& options) {
    hold_standard_streams();
    encoding_ = encoding_from_locale();
    in_tty_ = ::isatty(0) == 1;
    out_tty_ = ::isatty(1) == 1;
    if (options.notice_break) {
      struct sigaction action {};
      action.sa_handler = on_interrupt;
      sigemptyset(&action.sa_mask);
      action.sa_flags = 0;  // no SA_RESTART: a waiting read returns at once
      sigaction(SIGINT, &action, nullptr);
    }
    // A screen that goes away (a closed pipe) only loses its text.
    signal(SIGPIPE, SIG_IGN);
  }

  ~PosixPlatform() override { leave_key_mode(); }

  Encoding console_encoding() const override { return encoding_; }

  long read_input(char* buffer, std::size_t size) override {
    for (;;) {
      if (g_break_pressed) return kInterrupted;
      const ssize_t n = ::read(0, buffer, size);
      if (n > 0) return static_cast<long>(n);
      if (n < 0 && errno == EINTR) continue;
      return kEndOfInput;
    }
  }

  bool input_ready(int wait_ms) override {
    if (!in_tty_) return true;
    pollfd fd{0, POLLIN, 0};
    return ::poll(&fd, 1, wait_ms) > 0;
  }

  // A closed or full screen loses its text; the run goes on, as on DOS.
  void write_out(std::string_view bytes) override { (void)write_fully(1, bytes); }
  void write_err(std::string_view bytes) override { (void)write_fully(2, bytes); }
  bool input_is_terminal() const override { return in_tty_; }
  bool output_is_terminal() const override { return out_tty_; }

  bool take_break() override {
    if (!g_break_pressed) return false;
    g_break_pressed = 0;
    return true;
  }

  void enter_key_mode(bool restore_on_interrupt) override {
    if (!in_tty_ || tcgetattr(0, &g_saved_terminal) != 0) return;
    g_saved_terminal_valid = 1;
    static bool at_exit_registered = false;
    if (!at_exit_registered) {
      std::atexit(restore_terminal);
      at_exit_registered = true;
    }
    restore_on(SIGTERM);
    restore_on(SIGHUP);
    restore_on(SIGQUIT);
    if (restore_on_interrupt) restore_on(SIGINT);
    termios raw = g_saved_terminal;
    // Only Ctrl-C keeps its signal: Ctrl-Z (the end of the input), Ctrl-\ and the
    // literal-next and discard keys reach the editor as keys.
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
    raw.c_cc[VSUSP] = _POSIX_VDISABLE;
    raw.c_cc[VQUIT] = _POSIX_VDISABLE;
    raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(0, TCSADRAIN, &raw);
  }

  void leave_key_mode() override {
    restore_terminal();
    g_saved_terminal_valid = 0;
  }

  std::unique_ptr<OutputFile> create_file(std::string_view cp866_path, FileError& error) override {
    const std::string path = host_path(cp866_path);
    if (is_read_only_file(path)) {
      error = FileError::kAccessDenied;
      return nullptr;
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
      error = file_error_from_errno(errno);
      return nullptr;
    }
    error = FileError::kNone;
    return std::make_unique<PosixOutputFile>(fd);
  }

  std::unique_ptr<InputStream> open_or_create(std::string_view cp866_path,
                                              FileError& error) override {
    const int fd = ::open(host_path(cp866_path).c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
      error = file_error_from_errno(errno);
      return nullptr;
    }
    error = FileError::kNone;
    return std::make_unique<PosixInputStream>(fd);
  }

  FileError prepare_replaced_file(std::string_view cp866_path) override {
    const std::string path = host_path(cp866_path);
    if (is_read_only_file(path)) return FileError::kAccessDenied;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return file_error_from_errno(errno);
    return ::close(fd) == 0 ? FileError::kNone : file_error_from_errno(errno);
  }

  FileError replace_file(std::string_view cp866_path, std::string_view bytes) override {
    const std::string path = host_path(cp866_path);
    if (is_read_only_file(path)) return FileError::kAccessDenied;
    struct stat old_info {};
    const bool had_file = ::stat(path.c_str(), &old_info) == 0;
    std::string temp_path;
    int fd = -1;
    int error = create_temporary(path, temp_path, fd);
    if (error != 0) return file_error_from_errno(error);
    // The new file keeps the old one's permissions.
    if (had_file && S_ISREG(old_info.st_mode) && ::fchmod(fd, old_info.st_mode & 07777) != 0) {
      error = errno;
    }
    if (error == 0) error = write_fully(fd, bytes);
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temp_path.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) ::unlink(temp_path.c_str());
    return file_error_from_errno(error);
  }

 private:
  // Host file names are in the console's encoding.
  std::string host_path(std::string_view cp866_path) const {
    return encoding_ == Encoding::kCp866 ? std::string(cp866_path) : cp866_to_utf8(cp866_path);
  }

  Encoding encoding_ = Encoding::kUtf8;
  bool in_tty_ = false;
  bool out_tty_ = false;
};

}  // namespace

std::unique_ptr<Platform> make_process_platform(const ProcessOptions& options) {
  return std::make_unique<PosixPlatform>(options);
}

}  // namespace textio
