#include "console.h"

#include <errno.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <clocale>
#include <cstring>

#include "file_io.h"

namespace textio {
namespace {

volatile sig_atomic_t g_break_pressed = 0;

void on_interrupt(int) { g_break_pressed = 1; }

// A closed or full screen loses its text; the run goes on, as on DOS.
void write_all(int fd, std::string_view bytes) { (void)write_fully(fd, bytes); }

// A standard stream the program was started without is opened on /dev/null:
// otherwise a listing would take its descriptor and receive the screen text or
// the error line.
void hold_standard_streams() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) == -1) ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
  }
}

class ProcessConsole final : public ConsoleIo {
 public:
  explicit ProcessConsole(bool notice_break) {
    hold_standard_streams();
    in_tty_ = ::isatty(0) == 1;
    out_tty_ = ::isatty(1) == 1;
    if (notice_break) {
      struct sigaction action {};
      action.sa_handler = on_interrupt;
      sigemptyset(&action.sa_mask);
      action.sa_flags = 0;  // no SA_RESTART: a waiting read returns at once
      sigaction(SIGINT, &action, nullptr);
    }
    // A screen that goes away (a closed pipe) only loses its text.
    signal(SIGPIPE, SIG_IGN);
  }

  int read_byte() override {
    for (;;) {
      if (g_break_pressed) return kInterrupted;
      unsigned char byte;
      const ssize_t n = ::read(0, &byte, 1);
      if (n == 1) return byte;
      if (n < 0 && errno == EINTR) continue;
      return kEndOfInput;
    }
  }

  bool input_ready(int wait_ms) override {
    if (!in_tty_) return true;
    pollfd fd{0, POLLIN, 0};
    return ::poll(&fd, 1, wait_ms) > 0;
  }

  void write_out(std::string_view bytes) override { write_all(1, bytes); }
  void write_err(std::string_view bytes) override { write_all(2, bytes); }
  bool input_is_terminal() const override { return in_tty_; }
  bool output_is_terminal() const override { return out_tty_; }

  bool take_break() override {
    if (!g_break_pressed) return false;
    g_break_pressed = 0;
    return true;
  }

 private:
  bool in_tty_ = false;
  bool out_tty_ = false;
};

}  // namespace

Encoding encoding_from_locale() {
  std::setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  if (codeset != nullptr &&
      (std::strcmp(codeset, "IBM866") == 0 || std::strcmp(codeset, "CP866") == 0)) {
    return Encoding::kCp866;
  }
  return Encoding::kUtf8;
}

std::unique_ptr<ConsoleIo> make_process_console(bool notice_break) {
  return std::make_unique<ProcessConsole>(notice_break);
}

void Console::write(std::string_view cp866) {
  check_break();
  if (encoding_ == Encoding::kCp866) {
    out_.append(cp866);
  } else {
    out_ += cp866_to_utf8(cp866);
  }
}

void Console::flush() {
  if (out_.empty()) return;
  io_.write_out(out_);
  out_.clear();
}

void Console::error_line(std::string_view ascii) {
  flush();
  std::string line(ascii);
  line += '\n';
  io_.write_err(line);
}

std::string Console::to_host(std::string_view cp866) const {
  return encoding_ == Encoding::kCp866 ? std::string(cp866) : cp866_to_utf8(cp866);
}

void Console::check_break() {
  if (io_.take_break()) throw BreakRequested{};
}

bool Console::char_ready(int wait_ms) {
  if (ended_ || held_byte_ >= 0) return true;
  flush();
  return io_.input_ready(wait_ms);
}

int Console::read_char() {
  check_break();
  flush();
  for (;;) {
    if (ended_) return kEnd;
    int byte;
    if (held_byte_ >= 0) {
      byte = held_byte_;
      held_byte_ = -3;
    } else {
      byte = io_.read_byte();
    }
    if (byte == ConsoleIo::kInterrupted) {
      io_.take_break();
      throw BreakRequested{};
    }
    if (byte == ConsoleIo::kEndOfInput || byte == 0x1A) {
      ended_ = true;
      // A character cut short by the end of the input reads as '?'.
      if (decoder_.flush()) return '?';
      return kEnd;
    }
    unsigned char c = static_cast<unsigned char>(byte);
    if (encoding_ == Encoding::kUtf8) {
      bool refeed;
      unsigned char decoded;
      if (!decoder_.feed(c, decoded, refeed)) continue;
      if (refeed) held_byte_ = byte;
      c = decoded;
    }
    // CR LF is one Enter: the LF right after a CR is dropped.
    if (c == '\n' && after_cr_) {
      after_cr_ = false;
      continue;
    }
    after_cr_ = (c == '\r');
    return c == '\r' ? '\n' : c;
  }
}

}  // namespace textio
