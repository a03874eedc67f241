// The console of every program: CP866 text out, CP866 characters in, in the
// terminal's encoding, with Ctrl-Break noticed at each console operation.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "cp866.h"

namespace textio {

enum class Encoding { kUtf8, kCp866 };

// Reads the console encoding once from the locale: IBM866 or CP866 gives raw
// CP866 both ways, anything else UTF-8.
Encoding encoding_from_locale();

// The platform side of the console: raw bytes in and out. The real one speaks to
// file descriptors 0, 1 and 2; tests use an in-memory one.
class ConsoleIo {
 public:
  static constexpr int kEndOfInput = -1;
  static constexpr int kInterrupted = -2;

  virtual ~ConsoleIo() = default;
  // One input byte, kEndOfInput at the end of the input, or kInterrupted when
  // Ctrl-Break arrived while waiting.
  virtual int read_byte() = 0;
  // True when a byte can be read at once, or within `wait_ms` on a terminal;
  // redirected input always answers true (the read then gives a byte or the end).
  virtual bool input_ready(int wait_ms) = 0;
  virtual void write_out(std::string_view bytes) = 0;
  virtual void write_err(std::string_view bytes) = 0;
  virtual bool input_is_terminal() const = 0;
  virtual bool output_is_terminal() const = 0;
  // True once Ctrl-Break (SIGINT) has been pressed; taking it clears it.
  virtual bool take_break() = 0;
};

// The process's own console on descriptors 0, 1 and 2; call it before any file
// is opened: a standard stream the program was started without is opened on
// /dev/null, so no file takes its place. Installs the SIGINT handler that
// records Ctrl-Break when `notice_break` is set; otherwise Ctrl-C keeps its
// default action. A closed screen (SIGPIPE) only loses its text.
std::unique_ptr<ConsoleIo> make_process_console(bool notice_break);

// Thrown by a console operation that notices Ctrl-Break; the program's main
// routine turns it into its own ending.
struct BreakRequested {};

class Console {
 public:
  // What read_char gives besides CP866 bytes. A line end (CR, LF or CR LF) reads
  // as '\n'.
  static constexpr int kEnd = -1;

  Console(ConsoleIo& io, Encoding encoding) : io_(io), encoding_(encoding) {}
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;
  ~Console() { flush(); }

  // Screen output, buffered until the next read, error line or flush.
  void write(std::string_view cp866);
  void write_line(std::string_view cp866) {
    write(cp866);
    end_line();
  }
  void end_line() { write("\n"); }
  void flush();
  // Writes an ASCII line to standard error after flushing the screen output.
  void error_line(std::string_view ascii);

  // The next typed character as a CP866 byte, '\n' for a line end, or kEnd. The
  // end of the input (or Ctrl-Z) is never consumed: every later read gives kEnd.
  int read_char();
  // True when read_char would give a character at once (see ConsoleIo).
  bool char_ready(int wait_ms);

  // Throws BreakRequested when Ctrl-Break is pending.
  void check_break();

  Encoding encoding() const { return encoding_; }
  ConsoleIo& io() { return io_; }
  // Host form of a CP866 text (a file name, say) in the console's encoding.
  std::string to_host(std::string_view cp866) const;

 private:
  ConsoleIo& io_;
  Encoding encoding_;
  std::string out_;
  Utf8Decoder decoder_;
  int held_byte_ = -3;  // a byte to decode again, or none
  bool after_cr_ = false;
  bool ended_ = false;
};

}  // namespace textio
