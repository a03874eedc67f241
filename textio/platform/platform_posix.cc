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
#include <vector>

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

// True when a call that failed with `host_error` is to be made again: one
// that a signal cut short, unless the signal was Ctrl-Break, which ends the
// waiting call (the break stays pending, for the caller to end with).
bool call_again(int host_error) { return host_error == EINTR && !g_break_pressed; }

// True for the failure of a call on a descriptor that another program has set
// non-blocking (standard input and output may be shared with it).
bool would_block(int host_error) { return host_error == EAGAIN || host_error == EWOULDBLOCK; }

// Waits until `fd` is ready for `events`, or a signal comes.
void wait_until_ready(int fd, short events) {
  pollfd watched{fd, events, 0};
  (void)::poll(&watched, 1, -1);
}

// Opens `path`, again after every signal but Ctrl-Break that cuts the open
// short (an open of a FIFO waits for its other end).
int open_file(const char* path, int flags, mode_t mode = 0) {
  for (;;) {
    const int fd = ::open(path, flags, mode);
    if (fd >= 0 || !call_again(errno)) return fd;
  }
}

// Writes every byte to `fd`. Gives 0 or the errno of the failure; a write
// that takes no byte at all reports ENOSPC.
int write_fully(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (call_again(errno)) continue;
      if (would_block(errno)) {
        wait_until_ready(fd, POLLOUT);
        if (g_break_pressed) return EINTR;
        continue;
      }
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

// The terminal settings to restore and those of the key mode, kept where a
// signal handler can reach them.
termios g_saved_terminal{};
termios g_key_terminal{};
volatile sig_atomic_t g_saved_terminal_valid = 0;

// The temporary file of a report being written, removed by a fatal signal.
char g_temp_path[4096];
volatile sig_atomic_t g_temp_path_valid = 0;

// The signals whose default action ends the program, with a core or without,
// and that a handler can catch.
std::vector<int> ending_signals() {
  std::vector<int> signals = {
      SIGHUP,    SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,  SIGUSR1, SIGSEGV,
      SIGUSR2,   SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGSYS,
#ifdef SIGSTKFLT
      SIGSTKFLT,
#endif
#ifdef SIGIO
      SIGIO,
#endif
#ifdef SIGPWR
      SIGPWR,
#endif
#ifdef SIGEMT
      SIGEMT,
#endif
#ifdef SIGLOST
      SIGLOST,
#endif
  };
  for (int real_time = SIGRTMIN; real_time <= SIGRTMAX; ++real_time) signals.push_back(real_time);
  return signals;
}

// Blocked while the temporary file's name is being recorded.
sigset_t g_ending_signals;

void restore_terminal() {
  if (g_saved_terminal_valid) tcsetattr(0, TCSADRAIN, &g_saved_terminal);
}

void set_handler(int signal_number, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a waiting read returns at once
  sigaction(signal_number, &action, nullptr);
}

void unblock(int signal_number) {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal_number);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

// A signal that ends the program: no temporary file stays behind and the
// terminal gets its mode back, then the signal ends the program as usual.
void end_by(int signal_number) {
  if (g_temp_path_valid) ::unlink(g_temp_path);
  restore_terminal();
  set_handler(signal_number, SIG_DFL);
  unblock(signal_number);
  raise(signal_number);
}

// Installs end_by for a signal that would end the program anyway; a signal the
// program was started to ignore stays ignored, and so does one that has a
// handler already (a sanitizer's).
void end_cleanly_on(int signal_number) {
  struct sigaction current {};
  if (sigaction(signal_number, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) return;
  set_handler(signal_number, end_by);
}

// A stop from outside gives the terminal back as it was; the continue brings
// the key mode back, and the entry goes on.
void stop_and_continue(int) {
  const int saved_errno = errno;
  restore_terminal();
  set_handler(SIGTSTP, SIG_DFL);
  unblock(SIGTSTP);
  raise(SIGTSTP);
  // Continued.
  set_handler(SIGTSTP, stop_and_continue);
  if (g_saved_terminal_valid) tcsetattr(0, TCSADRAIN, &g_key_terminal);
  errno = saved_errno;
}

// The terminal is gone: the program ends at once, as the hang-up signal ends
// it, and nothing more is read or written.
[[noreturn]] void hang_up() {
  restore_terminal();
  g_saved_terminal_valid = 0;
  set_handler(SIGHUP, SIG_DFL);
  unblock(SIGHUP);
  raise(SIGHUP);
  _exit(128 + SIGHUP);  // only when the hang-up signal is ignored
}

// The permissions a new file does not get (the process's file mode mask).
mode_t current_umask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

// True when the terminal on `fd` has hung up.
bool terminal_hung_up(int fd) {
  pollfd watched{fd, POLLIN, 0};
  return ::poll(&watched, 1, 0) > 0 && (watched.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

// A descriptor closed once: by close(), or at the end of its owner.
class OwnedDescriptor {
 public:
  explicit OwnedDescriptor(int fd) : fd_(fd) {}
  OwnedDescriptor(const OwnedDescriptor&) = delete;
  OwnedDescriptor& operator=(const OwnedDescriptor&) = delete;
  ~OwnedDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }

  int get() const { return fd_; }
  FileError close() {
    if (fd_ < 0) return FileError::kNone;
    const int result = ::close(fd_);
    fd_ = -1;
    return result == 0 ? FileError::kNone : file_error_from_errno(errno);
  }

 private:
  int fd_;
};

class PosixOutputFile final : public OutputFile {
 public:
  explicit PosixOutputFile(int fd) : fd_(fd) {}

  FileError write(std::string_view bytes) override {
    if (fd_.get() < 0) return FileError::kAccessDenied;
    return file_error_from_errno(write_fully(fd_.get(), bytes));
  }
  FileError close() override { return fd_.close(); }

 private:
  OwnedDescriptor fd_;
};

class PosixInputStream final : public InputStream {
 public:
  explicit PosixInputStream(int fd) : fd_(fd) {}

  long read(char* buffer, std::size_t size) override {
    if (fd_.get() < 0) return kFailed;
    for (;;) {
      const ssize_t n = ::read(fd_.get(), buffer, size);
      if (n >= 0) return static_cast<long>(n);
      if (!call_again(errno)) return kFailed;
    }
  }
  FileError close() override { return fd_.close(); }

 private:
  OwnedDescriptor fd_;
};

// Creates a new temporary file beside `host_path` with the permissions `mode`
// from the start; its name goes to `temp_path`.
int create_temporary(const std::string& host_path, mode_t mode, std::string& temp_path, int& fd) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp_path = host_path + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(attempt);
    fd = open_file(temp_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0) return 0;
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

// create_temporary, with the new file's name where a fatal signal finds it:
// the signals that end the program wait until it is recorded.
int create_temporary_for_signals(const std::string& host_path, mode_t mode, std::string& temp_path,
                                 int& fd) {
  sigset_t previous;
  sigprocmask(SIG_BLOCK, &g_ending_signals, &previous);
  const int error = create_temporary(host_path, mode, temp_path, fd);
  if (error == 0 && temp_path.size() < sizeof g_temp_path) {
    std::memcpy(g_temp_path, temp_path.c_str(), temp_path.size() + 1);
    g_temp_path_valid = 1;
  }
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  return error;
}

// Replaces the file at `path` by `bytes` through a temporary file beside it,
// renamed over it once complete.
FileError replace_host_file(const std::string& path, std::string_view bytes) {
  if (is_read_only_file(path)) return FileError::kAccessDenied;
  struct stat old_info {};
  const bool had_file = ::stat(path.c_str(), &old_info) == 0 && S_ISREG(old_info.st_mode);
  // The new file keeps the old one's permissions, or has those of any new
  // file; while it is written only its owner may read it (no more than the
  // old file let anyone), from the call that creates it on.
  const mode_t final_mode = had_file ? old_info.st_mode & 07777 : 0666 & ~current_umask();
  const mode_t private_mode = had_file ? old_info.st_mode & 0600 : 0600;
  std::string temp_path;
  int fd = -1;
  int error = create_temporary_for_signals(path, private_mode, temp_path, fd);
  if (error != 0) return file_error_from_errno(error);
  error = write_fully(fd, bytes);
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  struct stat new_info {};
  if (error == 0 && ::fstat(fd, &new_info) != 0) error = errno;
  if (error == 0 && (new_info.st_mode & 07777) != final_mode && ::fchmod(fd, final_mode) != 0) {
    error = errno;
  }
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temp_path.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) ::unlink(temp_path.c_str());
  g_temp_path_valid = 0;
  return file_error_from_errno(error);
}

class PosixPlatform final : public Platform {
 public:
  explicit PosixPlatform(const ProcessOptions& options) {
    hold_standard_streams();
    encoding_ = encoding_from_locale();
    in_tty_ = ::isatty(0) == 1;
    out_tty_ = ::isatty(1) == 1;
    sigemptyset(&g_ending_signals);
    for (int signal_number : ending_signals()) {
      sigaddset(&g_ending_signals, signal_number);
      if (signal_number == SIGINT && options.notice_break) {
        set_handler(SIGINT, on_interrupt);
      } else if (signal_number == SIGPIPE) {
        // A screen that goes away (a closed pipe) only loses its text.
        signal(SIGPIPE, SIG_IGN);
      } else if (signal_number == SIGXFSZ) {
        // A write beyond the file-size limit fails like a write to a full disk.
        signal(SIGXFSZ, SIG_IGN);
      } else {
        end_cleanly_on(signal_number);
      }
    }
  }

  ~PosixPlatform() override { leave_key_mode(); }

  Encoding console_encoding() const override { return encoding_; }

  long read_input(char* buffer, std::size_t size) override {
    for (;;) {
      if (g_break_pressed) return kInterrupted;
      const ssize_t n = ::read(0, buffer, size);
      if (n > 0) return static_cast<long>(n);
      if (n < 0 && errno == EINTR) continue;
      // Input that another program has made non-blocking is waited for.
      if (n < 0 && would_block(errno)) {
        wait_until_ready(0, POLLIN);
        continue;
      }
      if (in_tty_ && (n < 0 || terminal_hung_up(0))) hang_up();
      // A Ctrl-Break that came with the end of the input wins over it.
      if (g_break_pressed) return kInterrupted;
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

  void notice_hang_up() override {
    if (in_tty_ && terminal_hung_up(0)) hang_up();
  }

  bool take_break() override {
    if (!g_break_pressed) return false;
    g_break_pressed = 0;
    return true;
  }

  void enter_key_mode() override {
    if (!in_tty_ || tcgetattr(0, &g_saved_terminal) != 0) return;
    static bool at_exit_registered = false;
    if (!at_exit_registered) {
      std::atexit(restore_terminal);
      at_exit_registered = true;
    }
    termios& raw = g_key_terminal;
    raw = g_saved_terminal;
    // Only Ctrl-C keeps its signal: Ctrl-Z (the end of the input), Ctrl-\ and the
    // literal-next and discard keys reach the editor as keys.
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
    raw.c_cc[VSUSP] = _POSIX_VDISABLE;
    raw.c_cc[VQUIT] = _POSIX_VDISABLE;
    raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    g_saved_terminal_valid = 1;
    struct sigaction stop {};
    if (sigaction(SIGTSTP, nullptr, &stop) == 0 && stop.sa_handler == SIG_DFL) {
      set_handler(SIGTSTP, stop_and_continue);
      stop_handled_ = true;
    }
    tcsetattr(0, TCSADRAIN, &raw);
  }

  void leave_key_mode() override {
    restore_terminal();
    g_saved_terminal_valid = 0;
    if (stop_handled_) set_handler(SIGTSTP, SIG_DFL);
    stop_handled_ = false;
  }

  std::unique_ptr<OutputFile> create_file(std::string_view cp866_path, FileError& error) override {
    const std::string path = host_path(cp866_path);
    if (is_read_only_file(path)) {
      error = FileError::kAccessDenied;
      return nullptr;
    }
    const int fd = open_file(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
      error = file_error_from_errno(errno);
      return nullptr;
    }
    error = FileError::kNone;
    return std::make_unique<PosixOutputFile>(fd);
  }

  std::unique_ptr<InputStream> open_or_create(std::string_view cp866_path, FileError& error,
                                              bool& created) override {
    const std::string path = host_path(cp866_path);
    created = false;
    int fd = open_file(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
      fd = open_file(path.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      created = fd >= 0;
      // Made by someone else in between: open it as it is.
      if (fd < 0 && errno == EEXIST) fd = open_file(path.c_str(), O_RDONLY | O_CLOEXEC);
    }
    struct stat info {};
    if (fd >= 0 && ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
      ::close(fd);
      fd = -1;
      errno = EISDIR;  // a folder is no file to read
    }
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
    const int fd = open_file(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return file_error_from_errno(errno);
    return ::close(fd) == 0 ? FileError::kNone : file_error_from_errno(errno);
  }

  FileError replace_file(std::string_view cp866_path, std::string_view bytes) override {
    notice_hang_up();
    return replace_host_file(host_path(cp866_path), bytes);
  }

  NamedRead read_named_file(std::string_view path, std::size_t limit,
                            std::string& bytes) override {
    const std::string name(path);
    if (name.find('\0') != std::string::npos) return NamedRead::kMissing;
    // Opened without waiting, so a pipe or a device is turned away, never read.
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
      return errno == ENOENT || errno == ENOTDIR ? NamedRead::kMissing : NamedRead::kFailed;
    }
    OwnedDescriptor file(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0) return NamedRead::kFailed;
    if (!S_ISREG(info.st_mode)) return NamedRead::kNotAFile;
    if (static_cast<unsigned long long>(info.st_size) > limit) return NamedRead::kTooLarge;
    bytes.clear();
    char buffer[64 * 1024];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return NamedRead::kFailed;
      if (n == 0) break;
      bytes.append(buffer, static_cast<std::size_t>(n));
      if (bytes.size() > limit) return NamedRead::kTooLarge;
    }
    return NamedRead::kRead;
  }

  FileError replace_named_file(std::string_view path, std::string_view bytes) override {
    const std::string name(path);
    if (name.empty() || name.find('\0') != std::string::npos) return FileError::kPathNotFound;
    return replace_host_file(name, bytes);
  }

  bool is_named_folder(std::string_view path) override {
    const std::string name(path);
    struct stat info {};
    return name.find('\0') == std::string::npos && ::stat(name.c_str(), &info) == 0 &&
           S_ISDIR(info.st_mode);
  }

 private:
  // Host file names are in the console's encoding.
  std::string host_path(std::string_view cp866_path) const {
    return encoding_ == Encoding::kCp866 ? std::string(cp866_path) : cp866_to_utf8(cp866_path);
  }

  Encoding encoding_ = Encoding::kUtf8;
  bool stop_handled_ = false;
  bool in_tty_ = false;
  bool out_tty_ = false;
};

}  // namespace

std::unique_ptr<Platform> make_process_platform(const ProcessOptions& options) {
  return std::make_unique<PosixPlatform>(options);
}

void write_last_error_line(std::string_view ascii) noexcept {
  (void)write_fully(2, ascii);
  (void)write_fully(2, "\n");
}

std::vector<std::string> command_line_arguments(int argc, const char* const* argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  return arguments;
}

std::string_view path_separators() { return "/"; }

// The package installs a manual page for each program.
ManualPlace manual_place() { return ManualPlace::kManualPages; }

}  // namespace textio
