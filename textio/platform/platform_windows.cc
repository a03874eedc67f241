// The platform on Windows: a console is read and written through the
// wide-character console calls, a redirected stream carries bytes in the
// console's code page (CP866 under page 866, UTF-8 otherwise), the console
// control events stand for the signals, and files are named in UTF-16.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "cp866.h"
#include "platform.h"
#include "windows_rules.h"

// The C runtime's wide form of the command line's arguments (msvcrt.dll).
extern "C" int __wgetmainargs(int* argc, wchar_t*** argv, wchar_t*** env, int expand_wildcards,
                              int* start_info);

namespace textio {
namespace {

using windows::StreamKind;

// The shared numbers of windows_rules.h are the system's.
static_assert(windows::kVirtualKeyBack == VK_BACK && windows::kVirtualKeyReturn == VK_RETURN &&
              windows::kVirtualKeyAlt == VK_MENU && windows::kVirtualKeyEscape == VK_ESCAPE &&
              windows::kVirtualKeyLeft == VK_LEFT);
static_assert(windows::kRightAltPressed == RIGHT_ALT_PRESSED &&
              windows::kLeftAltPressed == LEFT_ALT_PRESSED &&
              windows::kRightCtrlPressed == RIGHT_CTRL_PRESSED &&
              windows::kLeftCtrlPressed == LEFT_CTRL_PRESSED &&
              windows::kShiftPressed == SHIFT_PRESSED);
static_assert(windows::kProcessedInput == ENABLE_PROCESSED_INPUT &&
              windows::kLineInput == ENABLE_LINE_INPUT &&
              windows::kEchoInput == ENABLE_ECHO_INPUT &&
              windows::kWindowInput == ENABLE_WINDOW_INPUT &&
              windows::kMouseInput == ENABLE_MOUSE_INPUT &&
              windows::kTerminalInput == ENABLE_VIRTUAL_TERMINAL_INPUT);
static_assert(windows::kProcessedOutput == ENABLE_PROCESSED_OUTPUT &&
              windows::kTerminalOutput == ENABLE_VIRTUAL_TERMINAL_PROCESSING);
static_assert(windows::kCtrlCEvent == CTRL_C_EVENT &&
              windows::kCtrlBreakEvent == CTRL_BREAK_EVENT &&
              windows::kCloseEvent == CTRL_CLOSE_EVENT &&
              windows::kLogoffEvent == CTRL_LOGOFF_EVENT &&
              windows::kShutdownEvent == CTRL_SHUTDOWN_EVENT);
static_assert(sizeof(wchar_t) == sizeof(char16_t));

// The exit code of a program that the console's end ends, the code Windows
// gives a console program ended by Ctrl-C or by its closed window.
constexpr UINT kEndedByConsoleExitCode = 0xC000013A;  // STATUS_CONTROL_C_EXIT

// How long a console read that Ctrl-C or Ctrl-Break cut short waits for the
// control handler, which runs on a thread of its own, to record the key.
constexpr DWORD kAbortedReadWaitMs = 250;

// Console text is written in pieces of this many UTF-16 units.
constexpr std::size_t kConsoleWriteUnits = 8192;

using literals::operator""_cp866;
const std::string_view kClosingPrompt = "Нажмите Enter, чтобы закрыть окно"_cp866;

std::wstring wide(const std::u16string& text) { return std::wstring(text.begin(), text.end()); }

// UTF-8 and UTF-16, the names of files given on the command line.
std::wstring wide_from_utf8(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                    nullptr, 0);
  std::wstring text(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), n);
  return text;
}

std::string utf8_from_wide(const wchar_t* text) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 1) return {};
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), n, nullptr, nullptr);
  out.pop_back();
  return out;
}

// What the control handler reaches from its own thread: the Ctrl-Break notice,
// the console input mode to restore, the temporary file of a report.
std::atomic<bool> g_notice_break{false};
std::atomic<bool> g_break_pressed{false};
HANDLE g_break_event = nullptr;

HANDLE g_console_input = nullptr;
DWORD g_saved_input_mode = 0;
std::atomic<bool> g_input_mode_saved{false};

HANDLE g_console_output = nullptr;
DWORD g_saved_output_mode = 0;
std::atomic<bool> g_output_mode_saved{false};

// The temporary file's life (its creation and naming, its rename, its
// removal by an ending event) is held under this lock; an ending event takes it
// and never gives it back, so nothing creates or renames a file after it.
SRWLOCK g_temp_lock = SRWLOCK_INIT;
wchar_t g_temp_path[MAX_PATH + 64];
bool g_temp_path_valid = false;

void restore_input_mode() {
  if (g_input_mode_saved.exchange(false)) SetConsoleMode(g_console_input, g_saved_input_mode);
}

void restore_output_mode() {
  if (g_output_mode_saved.exchange(false)) SetConsoleMode(g_console_output, g_saved_output_mode);
}

// The program is ending by an event: the console gets its modes back and no
// temporary file stays behind.
void clean_up_for_the_end() {
  AcquireSRWLockExclusive(&g_temp_lock);  // kept: nothing follows but the end
  if (g_temp_path_valid) DeleteFileW(g_temp_path);
  g_temp_path_valid = false;
  restore_input_mode();
  restore_output_mode();
}

// The console is gone: the program ends at once, nothing more read or written.
[[noreturn]] void hang_up() {
  clean_up_for_the_end();
  TerminateProcess(GetCurrentProcess(), kEndedByConsoleExitCode);
  ExitProcess(kEndedByConsoleExitCode);
}

BOOL WINAPI on_control_event(DWORD event) {
  switch (windows::control_action(event, g_notice_break)) {
    case windows::ControlAction::kNoticeBreak:
      g_break_pressed = true;
      SetEvent(g_break_event);
      return TRUE;
    case windows::ControlAction::kEndProgram:
      clean_up_for_the_end();
      ExitProcess(kEndedByConsoleExitCode);
    case windows::ControlAction::kHangUp:
      hang_up();
    case windows::ControlAction::kPassOn:
      break;
  }
  return FALSE;
}

// Writes every byte to a file or pipe handle. Gives 0 or the Win32 error; a
// write that takes no byte at all reports a full disk.
DWORD write_fully(HANDLE handle, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (!WriteFile(handle, bytes.data(), piece, &written, nullptr)) return GetLastError();
    if (written == 0) return ERROR_DISK_FULL;
    bytes.remove_prefix(written);
  }
  return 0;
}

FileError file_error(DWORD code) { return windows::file_error_from_win32(code); }

// A handle closed once: by close(), or at the end of its owner.
class OwnedHandle {
 public:
  explicit OwnedHandle(HANDLE handle) : handle_(handle) {}
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;
  ~OwnedHandle() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }

  HANDLE get() const { return handle_; }
  FileError close() {
    if (handle_ == INVALID_HANDLE_VALUE) return FileError::kNone;
    const BOOL closed = CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
    return closed ? FileError::kNone : file_error(GetLastError());
  }

 private:
  HANDLE handle_;
};

class WindowsOutputFile final : public OutputFile {
 public:
  explicit WindowsOutputFile(HANDLE handle) : handle_(handle) {}

  FileError write(std::string_view bytes) override {
    if (handle_.get() == INVALID_HANDLE_VALUE) return FileError::kAccessDenied;
    return file_error(write_fully(handle_.get(), bytes));
  }
  FileError close() override { return handle_.close(); }

 private:
  OwnedHandle handle_;
};

class WindowsInputStream final : public InputStream {
 public:
  explicit WindowsInputStream(HANDLE handle) : handle_(handle) {}

  long read(char* buffer, std::size_t size) override {
    if (handle_.get() == INVALID_HANDLE_VALUE) return kFailed;
    DWORD n = 0;
    const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    if (ReadFile(handle_.get(), buffer, piece, &n, nullptr)) return static_cast<long>(n);
    return GetLastError() == ERROR_HANDLE_EOF ? 0 : kFailed;
  }
  FileError close() override { return handle_.close(); }

 private:
  OwnedHandle handle_;
};

// A standard stream: its handle (none when the program was started without
// it) and how it carries text.
struct Stream {
  HANDLE handle = nullptr;
  StreamKind kind = StreamKind::kUtf8Bytes;

  bool present() const { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }
  bool console() const { return kind == StreamKind::kConsole; }
};

Stream standard_stream(DWORD which, UINT code_page) {
  Stream stream;
  stream.handle = GetStdHandle(which);
  DWORD mode = 0;
  const bool console = stream.present() && GetFileType(stream.handle) == FILE_TYPE_CHAR &&
                       GetConsoleMode(stream.handle, &mode);
  stream.kind = windows::stream_kind(console, code_page);
  return stream;
}

// True for an existing file with the read-only attribute: it is refused for
// writing whoever runs the program (the system refuses it too, but wine run by
// root does not).
bool read_only_file(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0 &&
         (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// Creates a new temporary file beside `path` and records its name for the
// ending events, both under the temporary file's lock.
DWORD create_temporary(const std::wstring& path, std::wstring& temp_path, HANDLE& handle) {
  AcquireSRWLockExclusive(&g_temp_lock);
  DWORD error = ERROR_FILE_EXISTS;
  for (int attempt = 0; attempt < 100 && error == ERROR_FILE_EXISTS; ++attempt) {
    temp_path =
        path + L".tmp" + std::to_wstring(GetCurrentProcessId()) + L"_" + std::to_wstring(attempt);
    // Shared for deletion, so an ending event can remove it while it is open.
    handle = CreateFileW(temp_path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                         nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    error = handle == INVALID_HANDLE_VALUE ? GetLastError() : 0;
    if (error == ERROR_ALREADY_EXISTS) error = ERROR_FILE_EXISTS;
  }
  if (error == 0 && temp_path.size() < std::size(g_temp_path)) {
    std::memcpy(g_temp_path, temp_path.c_str(), (temp_path.size() + 1) * sizeof(wchar_t));
    g_temp_path_valid = true;
  }
  ReleaseSRWLockExclusive(&g_temp_lock);
  return error;
}

// Replaces the file at `path` by `bytes` through a temporary file beside it,
// moved over it once complete.
FileError replace_host_file(const std::wstring& path, std::string_view bytes) {
  if (read_only_file(path)) return FileError::kAccessDenied;
  std::wstring temp_path;
  HANDLE handle = INVALID_HANDLE_VALUE;
  DWORD error = create_temporary(path, temp_path, handle);
  if (error != 0) return file_error(error);
  error = write_fully(handle, bytes);
  if (error == 0 && !FlushFileBuffers(handle)) error = GetLastError();
  if (!CloseHandle(handle) && error == 0) error = GetLastError();
  AcquireSRWLockExclusive(&g_temp_lock);
  if (error == 0 && !MoveFileExW(temp_path.c_str(), path.c_str(),
                                 MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    error = GetLastError();
  }
  if (error != 0) DeleteFileW(temp_path.c_str());
  g_temp_path_valid = false;
  ReleaseSRWLockExclusive(&g_temp_lock);
  return file_error(error);
}

class WindowsPlatform final : public Platform {
 public:
  explicit WindowsPlatform(const ProcessOptions& options) : final_wait_(options.final_wait) {
    g_notice_break = options.notice_break;
    g_break_event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    in_ = standard_stream(STD_INPUT_HANDLE, GetConsoleCP());
    out_ = standard_stream(STD_OUTPUT_HANDLE, GetConsoleOutputCP());
    err_ = standard_stream(STD_ERROR_HANDLE, GetConsoleOutputCP());
    output_encoding_ = windows::encoding_over(out_.kind);
    input_encoding_ = windows::encoding_over(in_.kind);
    if (out_.console()) enable_terminal_output();
    // Ctrl-C is the program's own Ctrl-Break even when it was started to
    // ignore it; otherwise Ctrl-C keeps what it was given.
    if (options.notice_break) SetConsoleCtrlHandler(nullptr, FALSE);
    SetConsoleCtrlHandler(on_control_event, TRUE);
  }

  ~WindowsPlatform() override {
    leave_key_mode();
    restore_output_mode();
  }

  Encoding console_encoding() const override { return output_encoding_; }
  Encoding input_encoding() const override { return input_encoding_; }

  long read_input(char* buffer, std::size_t size) override {
    if (g_break_pressed) return kInterrupted;
    if (!in_.present() || size == 0) return end_of_input();
    if (!in_.console()) {
      DWORD n = 0;
      const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
      // A failed read (a pipe whose writer has gone) is the end of the input.
      if (ReadFile(in_.handle, buffer, piece, &n, nullptr) && n > 0) return static_cast<long>(n);
      return end_of_input();
    }
    while (pending_.empty()) {
      const long status = key_mode_ ? read_key_events() : read_console_line(size);
      if (status != 0) return status;
    }
    const std::size_t n = std::min(size, pending_.size());
    std::memcpy(buffer, pending_.data(), n);
    pending_.erase(0, n);
    return static_cast<long>(n);
  }

  bool input_ready(int wait_ms) override {
    if (!in_.present() || !in_.console() || !pending_.empty()) return true;
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(std::max(wait_ms, 0));
    for (;;) {
      if (key_mode_) {
        // Records that give no bytes (key releases, other keys) are taken here,
        // so only a key that types something answers true.
        DWORD count = 0;
        if (!GetNumberOfConsoleInputEvents(in_.handle, &count)) return true;
        if (count > 0) {
          if (read_key_events() != 0) return true;
          if (!pending_.empty()) return true;
          continue;
        }
      }
      const ULONGLONG now = GetTickCount64();
      if (now >= deadline) return false;
      const HANDLE waited[2] = {g_break_event, in_.handle};
      const DWORD result =
          WaitForMultipleObjects(2, waited, FALSE, static_cast<DWORD>(deadline - now));
      if (result == WAIT_TIMEOUT) return false;
      if (result != WAIT_OBJECT_0 + 1 || !key_mode_) return true;
    }
  }

  void write_out(std::string_view bytes) override { write_stream(out_, bytes); }
  void write_err(std::string_view bytes) override { write_stream(err_, bytes); }
  bool input_is_terminal() const override { return in_.console(); }
  bool output_is_terminal() const override { return out_.console(); }

  bool take_break() override {
    if (!g_break_pressed.exchange(false)) return false;
    ResetEvent(g_break_event);
    return true;
  }

  void enter_key_mode() override {
    if (key_mode_ || !in_.console()) return;
    DWORD saved = 0;
    if (!GetConsoleMode(in_.handle, &saved)) return;
    g_console_input = in_.handle;
    g_saved_input_mode = saved;
    g_input_mode_saved = true;
    static bool at_exit_registered = false;
    if (!at_exit_registered) {
      std::atexit(restore_input_mode);
      at_exit_registered = true;
    }
    SetConsoleMode(in_.handle, windows::key_mode_input_modes(saved));
    key_mode_ = true;
  }

  void leave_key_mode() override {
    if (!key_mode_) return;
    restore_input_mode();
    key_mode_ = false;
  }

  std::unique_ptr<OutputFile> create_file(std::string_view cp866_path, FileError& error) override {
    std::wstring path;
    error = host_path(cp866_path, path);
    if (error != FileError::kNone) return nullptr;
    if (read_only_file(path)) {
      error = FileError::kAccessDenied;
      return nullptr;
    }
    const HANDLE handle = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                      CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      error = file_error(GetLastError());
      return nullptr;
    }
    return std::make_unique<WindowsOutputFile>(handle);
  }

  std::unique_ptr<InputStream> open_or_create(std::string_view cp866_path, FileError& error,
                                              bool& created) override {
    created = false;
    std::wstring path;
    error = host_path(cp866_path, path);
    if (error != FileError::kNone) return nullptr;
    const HANDLE handle =
        CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      error = file_error(GetLastError());
      return nullptr;
    }
    // OPEN_ALWAYS tells an existing file by ERROR_ALREADY_EXISTS.
    created = GetLastError() != ERROR_ALREADY_EXISTS;
    return std::make_unique<WindowsInputStream>(handle);
  }

  FileError prepare_replaced_file(std::string_view cp866_path) override {
    std::wstring path;
    const FileError error = host_path(cp866_path, path);
    if (error != FileError::kNone) return error;
    if (read_only_file(path)) return FileError::kAccessDenied;
    const HANDLE handle =
        CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return file_error(GetLastError());
    return CloseHandle(handle) ? FileError::kNone : file_error(GetLastError());
  }

  FileError replace_file(std::string_view cp866_path, std::string_view bytes) override {
    std::wstring path;
    const FileError path_error = host_path(cp866_path, path);
    if (path_error != FileError::kNone) return path_error;
    return replace_host_file(path, bytes);
  }

  NamedRead read_named_file(std::string_view path, std::size_t limit,
                            std::string& bytes) override {
    const std::wstring name = wide_from_utf8(path);
    if (name.empty() || name.find(L'\0') != std::wstring::npos) return NamedRead::kMissing;
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
      const DWORD error = GetLastError();
      return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? NamedRead::kMissing
                                                                          : NamedRead::kFailed;
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return NamedRead::kNotAFile;
    OwnedHandle handle(CreateFileW(name.c_str(), GENERIC_READ,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
    if (handle.get() == INVALID_HANDLE_VALUE) return NamedRead::kFailed;
    if (GetFileType(handle.get()) != FILE_TYPE_DISK) return NamedRead::kNotAFile;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(handle.get(), &size)) return NamedRead::kFailed;
    if (static_cast<unsigned long long>(size.QuadPart) > limit) return NamedRead::kTooLarge;
    bytes.assign(static_cast<std::size_t>(size.QuadPart), '\0');
    std::size_t at = 0;
    while (at < bytes.size()) {
      DWORD n = 0;
      if (!ReadFile(handle.get(), bytes.data() + at, static_cast<DWORD>(bytes.size() - at), &n,
                    nullptr)) {
        return NamedRead::kFailed;
      }
      if (n == 0) break;
      at += n;
    }
    bytes.resize(at);
    return NamedRead::kRead;
  }

  FileError replace_named_file(std::string_view path, std::string_view bytes) override {
    const std::wstring name = wide_from_utf8(path);
    if (name.empty() || name.find(L'\0') != std::wstring::npos) return FileError::kPathNotFound;
    return replace_host_file(name, bytes);
  }

  bool is_named_folder(std::string_view path) override {
    const std::wstring name = wide_from_utf8(path);
    if (name.empty()) return false;
    const DWORD attributes = GetFileAttributesW(name.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  }

  Encoding argument_encoding() const override { return Encoding::kUtf8; }

  int finish(int exit_code) override {
    DWORD processes[2];
    const DWORD process_count = GetConsoleProcessList(processes, 2);
    if (windows::needs_closing_wait(process_count, in_.console() && out_.console(), final_wait_,
                                    exit_code)) {
      leave_key_mode();
      // Keys typed ahead do not close the window unread.
      FlushConsoleInputBuffer(in_.handle);
      write_stream(out_, at_line_start_ ? "" : "\n");
      std::string prompt(kClosingPrompt);
      prompt += '\n';
      write_stream(out_, prompt);
      wait_for_enter();
    }
    return exit_code;
  }

 private:
  // Lets the console output take the cursor and screen sequences (MASTL's
  // clearing of the screen) where the console knows them; where it does not,
  // the screen is cleared by the console's own calls.
  void enable_terminal_output() {
    DWORD saved = 0;
    if (!GetConsoleMode(out_.handle, &saved)) return;
    g_console_output = out_.handle;
    g_saved_output_mode = saved;
    g_output_mode_saved = true;
    const bool set = SetConsoleMode(
        out_.handle, saved | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
    DWORD now = 0;
    takes_sequences_ =
        windows::console_takes_sequences(set && GetConsoleMode(out_.handle, &now), now);
  }

  // The whole screen buffer blank in the current colours, the cursor at its
  // top left corner.
  static void clear_console(HANDLE handle) {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(handle, &info)) return;
    const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
    const COORD home = {0, 0};
    DWORD written = 0;
    FillConsoleOutputCharacterW(handle, L' ', cells, home, &written);
    FillConsoleOutputAttribute(handle, info.wAttributes, cells, home, &written);
    SetConsoleCursorPosition(handle, home);
  }

  // Ctrl-Break that came with the end of the input wins over it.
  long end_of_input() const { return g_break_pressed ? kInterrupted : kEndOfInput; }

  // Reads the console's key events into pending_. Gives 0, or kInterrupted.
  long read_key_events() {
    const HANDLE waited[2] = {g_break_event, in_.handle};
    const DWORD result = WaitForMultipleObjects(2, waited, FALSE, INFINITE);
    if (g_break_pressed) return kInterrupted;
    if (result == WAIT_FAILED) hang_up();
    if (result != WAIT_OBJECT_0 + 1) return 0;
    INPUT_RECORD records[128];
    DWORD count = 0;
    if (!ReadConsoleInputW(in_.handle, records, static_cast<DWORD>(std::size(records)), &count)) {
      hang_up();
    }
    for (DWORD i = 0; i < count; ++i) {
      if (records[i].EventType != KEY_EVENT) continue;
      const KEY_EVENT_RECORD& key = records[i].Event.KeyEvent;
      key_bytes_.append(pending_, {.key_down = key.bKeyDown != FALSE,
                                   .repeat_count = key.wRepeatCount,
                                   .virtual_key = key.wVirtualKeyCode,
                                   .unicode_char = static_cast<char16_t>(key.uChar.UnicodeChar),
                                   .control_keys = key.dwControlKeyState});
    }
    return 0;
  }

  // Reads what the console's line editing gives (a line, as typed with its
  // echo) into pending_. Gives 0, or kInterrupted.
  long read_console_line(std::size_t size) {
    wchar_t units[4096];
    const DWORD wanted = static_cast<DWORD>(std::min(size, std::size(units)));
    DWORD n = 0;
    const bool read = ReadConsoleW(in_.handle, units, wanted, &n, nullptr) && n > 0;
    const DWORD error = read ? 0 : GetLastError();
    if (g_break_pressed) return kInterrupted;
    if (read) {
      line_chars_.append(pending_,
                         std::u16string_view(reinterpret_cast<const char16_t*>(units), n));
      return 0;
    }
    // Ctrl-C and Ctrl-Break cut a console read short; the key is noticed once
    // the control handler, on a thread of its own, has recorded it.
    WaitForSingleObject(g_break_event, kAbortedReadWaitMs);
    if (g_break_pressed) return kInterrupted;
    if (error == ERROR_OPERATION_ABORTED) return 0;  // a Ctrl-C the program ignores
    hang_up();
  }

  // The closing wait: a console line, however it ends.
  void wait_for_enter() {
    wchar_t units[256];
    for (;;) {
      DWORD n = 0;
      if (!ReadConsoleW(in_.handle, units, static_cast<DWORD>(std::size(units)), &n, nullptr) ||
          n == 0 || g_break_pressed) {
        return;
      }
      if (std::find_if(units, units + n, [](wchar_t c) { return c == L'\r' || c == L'\n'; }) !=
          units + n) {
        return;
      }
    }
  }

  void write_stream(const Stream& stream, std::string_view bytes) {
    if (!stream.present() || bytes.empty()) return;
    if (!stream.console()) {
      // A closed or full stream loses its text; the run goes on.
      if (windows::encoding_over(stream.kind) == output_encoding_) {
        (void)write_fully(stream.handle, bytes);
      } else {
        (void)write_fully(stream.handle,
                          windows::bytes_for_stream(stream.kind, output_encoding_, bytes));
      }
      return;
    }
    while (!bytes.empty()) {
      const windows::ConsolePiece piece = windows::next_console_piece(bytes, takes_sequences_);
      if (piece.clear_screen) {
        clear_console(stream.handle);
        at_line_start_ = true;
      } else {
        write_console_text(stream.handle, bytes.substr(0, piece.length));
      }
      bytes.remove_prefix(piece.length);
    }
  }

  // Text (not empty) in the output encoding on a console.
  void write_console_text(HANDLE handle, std::string_view bytes) {
    const std::string cp866 =
        output_encoding_ == Encoding::kCp866 ? std::string(bytes) : utf8_to_cp866(bytes);
    const std::wstring text = wide(windows::cp866_to_utf16(cp866));
    for (std::size_t pos = 0; pos < text.size();) {
      const DWORD piece = static_cast<DWORD>(std::min(text.size() - pos, kConsoleWriteUnits));
      DWORD written = 0;
      if (!WriteConsoleW(handle, text.data() + pos, piece, &written, nullptr) || written == 0) {
        break;
      }
      pos += written;
    }
    at_line_start_ = cp866.back() == '\n';
  }

  // The system's name for a CP866 path in the current folder.
  static FileError host_path(std::string_view cp866_path, std::wstring& path) {
    const auto host = windows::host_path_in_folder(cp866_path);
    if (!host) return FileError::kAccessDenied;
    path = wide(*host);
    return FileError::kNone;
  }

  Stream in_;
  Stream out_;
  Stream err_;
  Encoding output_encoding_ = Encoding::kUtf8;
  Encoding input_encoding_ = Encoding::kUtf8;
  bool final_wait_ = false;
  bool key_mode_ = false;
  bool at_line_start_ = true;
  bool takes_sequences_ = false;  // the console output takes terminal sequences
  std::string pending_;  // console input converted, not yet handed out
  windows::KeyEventBytes key_bytes_;
  windows::Utf16ToCp866 line_chars_;
};

}  // namespace

std::unique_ptr<Platform> make_process_platform(const ProcessOptions& options) {
  return std::make_unique<WindowsPlatform>(options);
}

void write_last_error_line(std::string_view ascii) noexcept {
  const HANDLE handle = GetStdHandle(STD_ERROR_HANDLE);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return;
  (void)write_fully(handle, ascii);
  (void)write_fully(handle, "\r\n");
}

std::vector<std::string> command_line_arguments(int, const char* const*) {
  // The C runtime's wide arguments, split by its rules as argv is.
  int count = 0;
  wchar_t** wide_arguments = nullptr;
  wchar_t** environment = nullptr;
  int new_mode = 0;
  std::vector<std::string> arguments;
  if (__wgetmainargs(&count, &wide_arguments, &environment, 0, &new_mode) != 0) return arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(utf8_from_wide(wide_arguments[i]));
  return arguments;
}

std::string_view path_separators() { return "\\/:"; }

// Windows has no manual pages: the zip holds README.txt beside the folder bin.
ManualPlace manual_place() { return ManualPlace::kReadmeFile; }

}  // namespace textio
