// The one place where the programs meet the operating system: the console's
// bytes and modes, the Ctrl-Break notice, the files they create, read and
// replace, and the end of the process. Everything above it works on CP866
// text and these calls only; the build picks one implementation per system,
// and tests use an in-memory one.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace textio {

// The encoding the console speaks: raw CP866, or UTF-8.
enum class Encoding { kUtf8, kCp866 };

// What went wrong with a file, in the terms the programs number their errors.
enum class FileError {
  kNone,
  kPathNotFound,
  kTooManyOpenFiles,
  kAccessDenied,  // also any other failure to create or write
  kDiskFull,      // also a write that takes fewer bytes than asked
  kWriteProtected,
  kNotReady,
  kDeviceFailure,
};

// A file being written: a results listing.
class OutputFile {
 public:
  virtual ~OutputFile() = default;
  // Hands every byte to the system at once.
  virtual FileError write(std::string_view bytes) = 0;
  virtual FileError close() = 0;
};

// A file read once, front to back: SOLE1's task.
class InputStream {
 public:
  static constexpr long kFailed = -1;

  virtual ~InputStream() = default;
  // Fills `buffer` with up to `size` bytes; gives their number, 0 at the end
  // of the file, or kFailed.
  virtual long read(char* buffer, std::size_t size) = 0;
  virtual FileError close() = 0;
};

class Platform {
 public:
  // What read_input gives besides a number of bytes.
  static constexpr long kEndOfInput = 0;
  static constexpr long kInterrupted = -1;

  virtual ~Platform() = default;

  // The console.
  // The encoding of the screen and error output, and of the typed input unless
  // input_encoding tells otherwise: a system whose input and output streams
  // may carry different encodings gives both.
  virtual Encoding console_encoding() const = 0;
  virtual Encoding input_encoding() const { return console_encoding(); }
  // Up to `size` bytes of standard input: a block of redirected input, or
  // what a terminal has ready (a line, or the keys typed so far). Gives their
  // number, kEndOfInput, or kInterrupted when Ctrl-Break came while waiting or
  // by the time a read found the end. A terminal that is gone (a hang-up) ends
  // the program at once, as the hang-up signal does: the read never returns.
  // Input that another program has made non-blocking is waited for, as any.
  virtual long read_input(char* buffer, std::size_t size) = 0;
  // True when input can be read at once, or within `wait_ms` on a terminal;
  // redirected input always answers true.
  virtual bool input_ready(int wait_ms) = 0;
  // The screen and the error stream. A screen that is gone loses its text.
  virtual void write_out(std::string_view bytes) = 0;
  virtual void write_err(std::string_view bytes) = 0;
  virtual bool input_is_terminal() const = 0;
  virtual bool output_is_terminal() const = 0;
  // True once Ctrl-Break has been pressed; taking it clears it.
  virtual bool take_break() = 0;
  // Ends the program as a hang-up does when the terminal it reads is gone
  // (the listing asks before every line it writes, so none follows a hang-up
  // that came while the program was computing).
  virtual void notice_hang_up() {}

  // The key mode of the line editors: a terminal on standard input gives
  // every key as it is pressed, without echo, flow control or line editing;
  // of the signal keys only Ctrl-C stays. The previous mode comes back on
  // leave_key_mode, at exit, when a signal ends the program, and while the
  // program is stopped from outside; the continue brings the key mode back.
  // Without a terminal both do nothing.
  virtual void enter_key_mode() = 0;
  virtual void leave_key_mode() = 0;

  // Files, named by CP866 paths relative to the current folder. A call that
  // waits (the open or a write of a FIFO whose other end is not there) goes on
  // waiting through any signal but Ctrl-Break; Ctrl-Break ends it with a
  // failure and stays pending, so the caller's next console operation ends
  // the run with it.
  // Creates or empties a file for writing. A file that is read-only is
  // refused with kAccessDenied, whoever runs the program.
  virtual std::unique_ptr<OutputFile> create_file(std::string_view cp866_path,
                                                  FileError& error) = 0;
  // Opens a file for reading, creating it empty when it is missing;
  // `created` tells which.
  virtual std::unique_ptr<InputStream> open_or_create(std::string_view cp866_path, FileError& error,
                                                      bool& created) = 0;
  // Makes sure a file that will be replaced as a whole exists (created empty
  // when missing, its content kept) and may be written.
  virtual FileError prepare_replaced_file(std::string_view cp866_path) = 0;
  // Replaces a file by `bytes` all at once: a failure at any point leaves the
  // earlier file as it was and no temporary file behind.
  virtual FileError replace_file(std::string_view cp866_path, std::string_view bytes) = 0;

  // Files named on the command line, by the names command_line_arguments
  // gives (a folder part and all). A file is read whole when it is a file and
  // holds at most `limit` bytes; a folder, a device or a pipe is no file.
  enum class NamedRead { kRead, kMissing, kNotAFile, kTooLarge, kFailed };
  virtual NamedRead read_named_file(std::string_view /*path*/, std::size_t /*limit*/,
                                    std::string& /*bytes*/) {
    return NamedRead::kFailed;
  }
  // Replaces a named file by `bytes` all at once, as replace_file does.
  virtual FileError replace_named_file(std::string_view /*path*/, std::string_view /*bytes*/) {
    return FileError::kAccessDenied;
  }
  // True when the name is that of an existing folder.
  virtual bool is_named_folder(std::string_view /*path*/) { return false; }
  // The encoding of the names command_line_arguments gives: the console's on
  // POSIX systems, UTF-8 on Windows.
  virtual Encoding argument_encoding() const { return console_encoding(); }

  // The end of the run: gives the exit code the process ends with. A program
  // alone in a console window of its own that ends without a wait of its own
  // first asks for Enter, so the window does not close on its last lines.
  virtual int finish(int exit_code) { return exit_code; }
};

// Options of the process's own platform.
struct ProcessOptions {
  // Ctrl-C is the program's Ctrl-Break, noticed at the next console operation;
  // otherwise Ctrl-C ends the program the usual way.
  bool notice_break = false;
  // The program's normal end (exit code 0) waits for Enter itself; its other
  // ends (an error stop, Ctrl-Break) do not.
  bool final_wait = false;
};

// The platform of this process. Make it before anything else: a standard
// stream the program was started without is held on an empty device, so no
// file takes its place. The console encoding is read once, at the start (on
// Linux from the locale, on Windows from the console's code pages).
std::unique_ptr<Platform> make_process_platform(const ProcessOptions& options);

// Writes an ASCII line and the system's line end straight to standard error,
// taking no memory: the last word of a program that has run out of it.
void write_last_error_line(std::string_view ascii) noexcept;

// The arguments after the program's name, as the named-file calls take them:
// argv's bytes on POSIX systems; on Windows the wide command line in UTF-8, so
// that a file dropped on the program keeps its Cyrillic name.
std::vector<std::string> command_line_arguments(int argc, const char* const* argv);

// The characters after which a path's file name begins: "/" on POSIX
// systems; "\\", "/" and the drive's ":" on Windows.
std::string_view path_separators();

// Where the full description of the programs is on this system: the manual
// pages (`man NAME`), the README.txt the programs come with, or the help of
// the page the programs run in.
enum class ManualPlace { kManualPages, kReadmeFile, kPageHelp };
ManualPlace manual_place();

// Keeps the console in the editors' key mode while alive.
class KeyMode {
 public:
  explicit KeyMode(Platform& platform) : platform_(platform) { platform_.enter_key_mode(); }
  KeyMode(const KeyMode&) = delete;
  KeyMode& operator=(const KeyMode&) = delete;
  ~KeyMode() { platform_.leave_key_mode(); }

 private:
  Platform& platform_;
};

}  // namespace textio
