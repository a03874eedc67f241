// The decisions of the Windows platform that need no console: pure functions
// of plain values that stand for the Win32 records and numbers (the same
// numbers, checked against the system's headers where they are used), so that
// they build and are tested on every system. platform_windows.cc feeds them the
// real records and acts on what they give.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform.h"

namespace textio::windows {

// How a standard stream carries text.
enum class StreamKind {
  kConsole,     // a console: the wide-character console calls, UTF-16
  kCp866Bytes,  // redirected while the console's code page is 866
  kUtf8Bytes,   // redirected under any other code page, or without a console (page 0)
};

// The kind of a standard stream: `code_page` is the console's input code page
// for standard input and its output code page for the other two.
StreamKind stream_kind(bool is_console, unsigned code_page);

// The encoding the Console layer speaks over a stream of that kind: a console
// takes CP866, which the platform turns into UTF-16 and back.
Encoding encoding_over(StreamKind kind);

// The bytes a redirected stream of kind `kind` is given for `bytes` written in
// `written` (the screen's encoding): the same bytes, or converted.
std::string bytes_for_stream(StreamKind kind, Encoding written, std::string_view bytes);

// CP866 text as UTF-16, for the console and for file names.
std::u16string cp866_to_utf16(std::string_view cp866);

// UTF-16 as CP866, one byte a character: a character CP866 lacks becomes '?',
// and so does a surrogate pair (one character) or a lone surrogate. A pair may
// arrive split across two calls.
class Utf16ToCp866 {
 public:
  void append(std::string& out, char16_t unit);
  void append(std::string& out, std::u16string_view units) {
    for (const char16_t unit : units) append(out, unit);
  }

 private:
  bool high_surrogate_pending_ = false;
};

// A key event of the console input, as KEY_EVENT_RECORD holds it.
struct KeyEvent {
  bool key_down = true;
  std::uint16_t repeat_count = 1;
  std::uint16_t virtual_key = 0;
  char16_t unicode_char = 0;
  std::uint32_t control_keys = 0;  // the dwControlKeyState bits
};

// The virtual keys and control key states that decide a key's bytes.
inline constexpr std::uint16_t kVirtualKeyBack = 0x08;    // VK_BACK
inline constexpr std::uint16_t kVirtualKeyReturn = 0x0D;  // VK_RETURN
inline constexpr std::uint16_t kVirtualKeyAlt = 0x12;     // VK_MENU
inline constexpr std::uint16_t kVirtualKeyEscape = 0x1B;  // VK_ESCAPE
inline constexpr std::uint16_t kVirtualKeyLeft = 0x25;    // VK_LEFT
inline constexpr std::uint32_t kRightAltPressed = 0x0001;
inline constexpr std::uint32_t kLeftAltPressed = 0x0002;
inline constexpr std::uint32_t kRightCtrlPressed = 0x0004;
inline constexpr std::uint32_t kLeftCtrlPressed = 0x0008;
inline constexpr std::uint32_t kShiftPressed = 0x0010;

// The bytes of key events, as a terminal in the editors' key mode gives them
// in CP866: Enter CR, Backspace 0x08, Esc 0x1B, Ctrl with a letter key the
// letter's code (Ctrl-Z 0x1A), whatever the keyboard layout; the Left arrow
// without a modifier ESC [ D; any other key its character. A key held down
// repeats; a character typed as Alt and digits on the number pad comes with
// the release of Alt. Every other key, every release and every Alt shortcut
// (Alt without Ctrl, so AltGr still types) gives nothing.
class KeyEventBytes {
 public:
  void append(std::string& out, const KeyEvent& event);

 private:
  Utf16ToCp866 chars_;
};

// The console input modes (SetConsoleMode's flags) of the editors' key mode,
// made from the saved ones: keys one at a time, no echo, no mouse, window or
// terminal-sequence input; Ctrl-C stays the system's, as the interrupt key of
// a terminal does.
inline constexpr std::uint32_t kProcessedInput = 0x0001;  // ENABLE_PROCESSED_INPUT
inline constexpr std::uint32_t kLineInput = 0x0002;       // ENABLE_LINE_INPUT
inline constexpr std::uint32_t kEchoInput = 0x0004;       // ENABLE_ECHO_INPUT
inline constexpr std::uint32_t kWindowInput = 0x0008;     // ENABLE_WINDOW_INPUT
inline constexpr std::uint32_t kMouseInput = 0x0010;      // ENABLE_MOUSE_INPUT
inline constexpr std::uint32_t kTerminalInput = 0x0200;   // ENABLE_VIRTUAL_TERMINAL_INPUT
std::uint32_t key_mode_input_modes(std::uint32_t saved);

// The console output modes that let the console take terminal sequences, and
// the one sequence the programs write: the clearing of the screen.
inline constexpr std::uint32_t kProcessedOutput = 0x0001;  // ENABLE_PROCESSED_OUTPUT
inline constexpr std::uint32_t kTerminalOutput = 0x0004;   // ENABLE_VIRTUAL_TERMINAL_PROCESSING
inline constexpr std::string_view kClearScreenSequence = "\x1b[H\x1b[2J";

// True when a console whose output mode was set to take terminal sequences
// (`mode_set`, SetConsoleMode's answer) does take them: older consoles refuse
// the mode, and the mode read back (`mode_now`) must hold it.
bool console_takes_sequences(bool mode_set, std::uint32_t mode_now);

// The next piece of what is written to a console, from the start of `bytes`
// (not empty): text to write as it stands, or, on a console that takes no
// terminal sequences, a clearing of the screen, which the console's own calls
// then do. `length` bytes of `bytes` are taken by the piece.
struct ConsolePiece {
  bool clear_screen = false;
  std::size_t length = 0;
};
ConsolePiece next_console_piece(std::string_view bytes, bool takes_sequences);

// The console control events (CTRL_*_EVENT) and what the platform does on one.
inline constexpr unsigned kCtrlCEvent = 0;
inline constexpr unsigned kCtrlBreakEvent = 1;
inline constexpr unsigned kCloseEvent = 2;
inline constexpr unsigned kLogoffEvent = 5;
inline constexpr unsigned kShutdownEvent = 6;

enum class ControlAction {
  kNoticeBreak,  // the program's Ctrl-Break, noticed at the next console operation
  kEndProgram,   // the program ends as the system ends it, its console modes restored
  kHangUp,       // the console is gone: the program ends at once
  kPassOn,       // not the platform's: the next handler decides
};

// Ctrl-C and Ctrl-Break act as the interrupt signal does on Linux; closing the
// window, logging off and shutting down as the hang-up does.
ControlAction control_action(unsigned event, bool notice_break);

// True when the program must show the closing prompt and wait for Enter before
// it ends: it is alone in a console of its own (started from the file manager,
// so the window closes with it), reads and writes that console, and ends
// without a wait of its own: a program whose normal end waits (exit code 0)
// needs it only on its other ends.
bool needs_closing_wait(unsigned processes_in_console, bool streams_on_console, bool final_wait,
                        int exit_code);

// The file error of a Win32 error code (0 is kNone).
FileError file_error_from_win32(std::uint32_t code);

// The UTF-16 name the system is given for a CP866 path in the current folder,
// or nullopt when the path would name something else: a rooted, drive or UNC
// path, a name holding ":" (a drive or a stream of a file), a device (CON,
// PRN, AUX, NUL, COM0-9, LPT0-9, CONIN$, CONOUT$, with any extension) as any
// part of it, or a part that ends in a blank or a point other than "." and
// ".." (the system drops those, so "keep.txt " would be keep.txt). Such a
// name is refused as invalid.
std::optional<std::u16string> host_path_in_folder(std::string_view cp866_path);

}  // namespace textio::windows
