#include "windows_rules.h"

#include <algorithm>
#include <array>

#include "cp866.h"

namespace textio::windows {

StreamKind stream_kind(bool is_console, unsigned code_page) {
  if (is_console) return StreamKind::kConsole;
  return code_page == 866 ? StreamKind::kCp866Bytes : StreamKind::kUtf8Bytes;
}

Encoding encoding_over(StreamKind kind) {
  return kind == StreamKind::kUtf8Bytes ? Encoding::kUtf8 : Encoding::kCp866;
}

std::string bytes_for_stream(StreamKind kind, Encoding written, std::string_view bytes) {
  if (kind == StreamKind::kUtf8Bytes && written == Encoding::kCp866) return cp866_to_utf8(bytes);
  if (kind != StreamKind::kUtf8Bytes && written == Encoding::kUtf8) return utf8_to_cp866(bytes);
  return std::string(bytes);
}

std::u16string cp866_to_utf16(std::string_view cp866) {
  std::u16string out;
  out.reserve(cp866.size());
  for (const char c : cp866) {
    out += static_cast<char16_t>(cp866_tables::code_point_of(static_cast<unsigned char>(c)));
  }
  return out;
}

void Utf16ToCp866::append(std::string& out, char16_t unit) {
  const bool high = unit >= 0xD800 && unit <= 0xDBFF;
  const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
  if (high_surrogate_pending_) {
    high_surrogate_pending_ = false;
    out += '?';  // the pair's one character, or the high half alone
    if (low) return;
  }
  if (high) {
    high_surrogate_pending_ = true;
  } else if (low) {
    out += '?';
  } else {
    out += static_cast<char>(unicode_to_cp866(unit));
  }
}

// The byte of a key named by its virtual key alone: Enter, Backspace, Esc and
// Ctrl with a letter key give their codes whatever character the event holds
// (some consoles give none for them).
std::optional<char> byte_of_named_key(std::uint16_t virtual_key, bool ctrl) {
  switch (virtual_key) {
    case kVirtualKeyReturn:
      return '\r';
    case kVirtualKeyBack:
      return '\b';
    case kVirtualKeyEscape:
      return '\x1b';
    default:
      if (ctrl && virtual_key >= 'A' && virtual_key <= 'Z') {
        return static_cast<char>(virtual_key - 'A' + 1);
      }
      return std::nullopt;
  }
}

void KeyEventBytes::append(std::string& out, const KeyEvent& event) {
  if (!event.key_down) {
    if (event.virtual_key == kVirtualKeyAlt && event.unicode_char != 0) {
      chars_.append(out, event.unicode_char);
    }
    return;
  }
  const bool alt = (event.control_keys & (kLeftAltPressed | kRightAltPressed)) != 0;
  const bool ctrl = (event.control_keys & (kLeftCtrlPressed | kRightCtrlPressed)) != 0;
  const bool shift = (event.control_keys & kShiftPressed) != 0;
  // An Alt shortcut; with Ctrl as well (AltGr) the key types its character.
  if (alt && !ctrl) return;
  const std::optional<char> named = byte_of_named_key(event.virtual_key, ctrl && !alt);
  for (int n = event.repeat_count == 0 ? 1 : event.repeat_count; n > 0; --n) {
    if (event.virtual_key == kVirtualKeyLeft) {
      if (!ctrl && !shift) out += "\x1b[D";
    } else if (named) {
      out += *named;
    } else if (event.unicode_char != 0) {
      chars_.append(out, event.unicode_char);
    }
  }
}

std::uint32_t key_mode_input_modes(std::uint32_t saved) {
  return (saved | kProcessedInput) &
         ~(kLineInput | kEchoInput | kWindowInput | kMouseInput | kTerminalInput);
}

bool console_takes_sequences(bool mode_set, std::uint32_t mode_now) {
  return mode_set && (mode_now & kTerminalOutput) != 0;
}

ConsolePiece next_console_piece(std::string_view bytes, bool takes_sequences) {
  if (takes_sequences) return {.clear_screen = false, .length = bytes.size()};
  if (bytes.starts_with(kClearScreenSequence)) {
    return {.clear_screen = true, .length = kClearScreenSequence.size()};
  }
  // Text up to the next clearing; a lone ESC or another sequence stays text.
  const std::size_t clear = bytes.find(kClearScreenSequence);
  return {.clear_screen = false, .length = clear == std::string_view::npos ? bytes.size() : clear};
}

ControlAction control_action(unsigned event, bool notice_break) {
  switch (event) {
    case kCtrlCEvent:
    case kCtrlBreakEvent:
      return notice_break ? ControlAction::kNoticeBreak : ControlAction::kEndProgram;
    case kCloseEvent:
    case kLogoffEvent:
    case kShutdownEvent:
      return ControlAction::kHangUp;
    default:
      return ControlAction::kPassOn;
  }
}

bool needs_closing_wait(unsigned processes_in_console, bool streams_on_console, bool final_wait,
                        int exit_code) {
  if (processes_in_console != 1 || !streams_on_console) return false;
  return !(final_wait && exit_code == 0);
}

FileError file_error_from_win32(std::uint32_t code) {
  switch (code) {
    case 0:
      return FileError::kNone;
    case 2:    // ERROR_FILE_NOT_FOUND
    case 3:    // ERROR_PATH_NOT_FOUND
    case 15:   // ERROR_INVALID_DRIVE
    case 53:   // ERROR_BAD_NETPATH
    case 67:   // ERROR_BAD_NET_NAME
    case 161:  // ERROR_BAD_PATHNAME
    case 206:  // ERROR_FILENAME_EXCED_RANGE
    case 267:  // ERROR_DIRECTORY
      return FileError::kPathNotFound;
    case 4:  // ERROR_TOO_MANY_OPEN_FILES
      return FileError::kTooManyOpenFiles;
    case 39:    // ERROR_HANDLE_DISK_FULL
    case 112:   // ERROR_DISK_FULL
    case 223:   // ERROR_FILE_TOO_LARGE
    case 1295:  // ERROR_DISK_QUOTA_EXCEEDED
      return FileError::kDiskFull;
    case 19:  // ERROR_WRITE_PROTECT
      return FileError::kWriteProtected;
    case 20:  // ERROR_BAD_UNIT
    case 21:  // ERROR_NOT_READY
    case 55:  // ERROR_DEV_NOT_EXIST
      return FileError::kNotReady;
    case 23:    // ERROR_CRC
    case 25:    // ERROR_SEEK
    case 27:    // ERROR_SECTOR_NOT_FOUND
    case 29:    // ERROR_WRITE_FAULT
    case 30:    // ERROR_READ_FAULT
    case 31:    // ERROR_GEN_FAILURE
    case 1117:  // ERROR_IO_DEVICE
      return FileError::kDeviceFailure;
    default:  // ERROR_ACCESS_DENIED, ERROR_INVALID_NAME, ERROR_SHARING_VIOLATION, ...
      return FileError::kAccessDenied;
  }
}

namespace {

char upper_ascii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// True when a part of a path names a device: the part up to its first point,
// blanks at its end dropped, is a device name in any case.
bool names_device(std::string_view part) {
  std::string_view base = part.substr(0, part.find('.'));
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  std::string name;
  for (const char c : base) name += upper_ascii(c);
  static constexpr std::array<std::string_view, 6> kDevices = {"CON", "PRN",    "AUX",
                                                               "NUL", "CONIN$", "CONOUT$"};
  for (const std::string_view device : kDevices) {
    if (name == device) return true;
  }
  return name.size() == 4 && (name.starts_with("COM") || name.starts_with("LPT")) &&
         name[3] >= '0' && name[3] <= '9';
}

// True when a part of a path is a name that ends in a blank or a point: the
// system drops those, so the name would be another file's ("." and ".." are
// the folders themselves).
bool ends_in_dropped_character(std::string_view part) {
  if (part.empty() || part == "." || part == "..") return false;
  return part.back() == ' ' || part.back() == '.';
}

}  // namespace

std::optional<std::u16string> host_path_in_folder(std::string_view cp866_path) {
  if (!cp866_path.empty() && (cp866_path.front() == '/' || cp866_path.front() == '\\')) {
    return std::nullopt;
  }
  if (cp866_path.find(':') != std::string_view::npos) return std::nullopt;
  std::size_t start = 0;
  while (start <= cp866_path.size()) {
    const std::size_t end = std::min(cp866_path.find_first_of("/\\", start), cp866_path.size());
    const std::string_view part = cp866_path.substr(start, end - start);
    if (names_device(part) || ends_in_dropped_character(part)) return std::nullopt;
    start = end + 1;
  }
  return cp866_to_utf16(cp866_path);
}

}  // namespace textio::windows
