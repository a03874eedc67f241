// The decisions of the Windows platform that need no console, on plain values
// that stand for the Win32 records: built and run on every system.
#include "windows_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cp866.h"

namespace textio::windows {
namespace {

// The second check takes the expected kind rather than the computed one, so a wrong stream_kind
// does not also upset the encoding result.
TEST(WindowsStreams, ConsoleOrTheCodePageDecidesTheEncoding) {
  struct Case {
    bool console;
    unsigned code_page;
    StreamKind kind;
    Encoding encoding;  // what the Console layer speaks over it
  };
  // The console rows vary the code page to show that it has no effect there. For redirected
  // streams 866 alone selects CP866, and page 0 falls in with the other pages.
  const Case kCases[] = {
      {true, 866, StreamKind::kConsole, Encoding::kCp866},
      {true, 65001, StreamKind::kConsole, Encoding::kCp866},
      {true, 1251, StreamKind::kConsole, Encoding::kCp866},
      {false, 866, StreamKind::kCp866Bytes, Encoding::kCp866},
      {false, 65001, StreamKind::kUtf8Bytes, Encoding::kUtf8},
      {false, 1251, StreamKind::kUtf8Bytes, Encoding::kUtf8},
      {false, 437, StreamKind::kUtf8Bytes, Encoding::kUtf8},
      {false, 0, StreamKind::kUtf8Bytes, Encoding::kUtf8},  // no console at all
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(stream_kind(c.console, c.code_page), c.kind) << c.console << " " << c.code_page;
    EXPECT_EQ(encoding_over(c.kind), c.encoding) << c.code_page;
  }
}

// The error stream may be redirected under another rule than the screen: it is
// given its own encoding.
TEST(WindowsStreams, RedirectedStreamsGetTheirOwnEncoding) {
  // The same six letters in both encodings: six bytes in CP866, twelve in UTF-8, so a missing
  // conversion cannot pass unnoticed.
  const std::string cp866 = cp("Ошибка");
  const std::string utf8 = "Ошибка";
  EXPECT_EQ(bytes_for_stream(StreamKind::kUtf8Bytes, Encoding::kCp866, cp866), utf8);
  EXPECT_EQ(bytes_for_stream(StreamKind::kCp866Bytes, Encoding::kUtf8, utf8), cp866);
  // When the written encoding already matches the stream, the bytes must come through unchanged;
  // converting them a second time would garble them.
  EXPECT_EQ(bytes_for_stream(StreamKind::kUtf8Bytes, Encoding::kUtf8, utf8), utf8);
  EXPECT_EQ(bytes_for_stream(StreamKind::kCp866Bytes, Encoding::kCp866, cp866), cp866);
}

TEST(WindowsText, Cp866ToUtf16) {
  // Letters, box drawing and control codes each become one UTF-16 unit, so the escape sequence
  // survives the conversion intact.
  EXPECT_EQ(cp866_to_utf16(cp("Пётр ║▒√№") + "\x1b[D\n"), u"Пётр ║▒√№\x1b[D\n");
  // The highest byte checks that a char is widened as unsigned: where char is signed, 0xFF would
  // otherwise become -1 instead of index 255. Its character is the no-break space.
  EXPECT_EQ(cp866_to_utf16("\xFF"), u"\u00A0");
}

TEST(WindowsText, Utf16ToCp866) {
  // The two halves of U+1F600: 0x1F600 - 0x10000 is 0xF600, whose upper ten bits 0x3D give 0xD83D
  // and lower ten bits 0x200 give 0xDE00.
  constexpr char16_t kHigh = 0xD83D, kLow = 0xDE00;
  struct Case {
    std::u16string units;
    std::string cp866;
  };
  // In the last row the first high half writes nothing, the second writes '?' for the first and
  // becomes pending itself, and the low half writes one '?' for the pair. A lone high half is thus
  // reported when the next unit arrives.
  const Case kCases[] = {
      {u"Жё\r\n", cp("Жё") + "\r\n"},  // CP866 characters and controls
      {u"€", "?"},                     // a character CP866 lacks
      {u"a\U0001F600b", "a?b"},        // a surrogate pair is one character
      {{u'a', kHigh, u'b'}, "a?b"},    // a lone high surrogate
      {{u'a', kLow, u'b'}, "a?b"},     // a lone low surrogate
      {{kHigh, kHigh, kLow}, "??"},    // a high one alone, then a pair
  };
  for (const Case& c : kCases) {
    // A new decoder for each row, because a pending high half would carry over into the next one.
    Utf16ToCp866 decoder;
    std::string out;
    decoder.append(out, c.units);
    EXPECT_EQ(out, c.cp866);
  }
  // A pair split across two reads.
  Utf16ToCp866 decoder;
  std::string out;
  decoder.append(out, u"x\xD83D");
  // The high half is held back, with no '?' yet, since its partner may come with the next call.
  EXPECT_EQ(out, "x");
  // This has to be the same decoder, which remembers the half. The letter y is not a hex digit, so
  // it ends the escape and stands as a character of its own.
  decoder.append(out, u"\xDE00y");
  EXPECT_EQ(out, "x?y");
}

// Key events give the bytes a Linux terminal gives in the editors' key mode.
TEST(WindowsKeys, KeyEventsAsTerminalBytes) {
  // Letter keys have the codes of the ASCII capitals, which the Ctrl arithmetic relies on: kZ
  // gives 0x5A - 0x41 + 1 = 0x1A.
  constexpr std::uint16_t kReturn = kVirtualKeyReturn, kBack = kVirtualKeyBack,
                          kEscape = kVirtualKeyEscape, kRight = 0x27, kUp = 0x26, kF1 = 0x70,
                          kDelete = 0x2E, kShift = 0x10, kCtrlKey = 0x11, kA = 0x41, kC = 0x43,
                          kS = 0x53, kZ = 0x5A, kNumpad0 = 0x60;
  // Windows reports AltGr as right Alt together with left Ctrl. The Ctrl bit keeps the key from
  // being dropped as an Alt shortcut, and the Alt bit keeps it from becoming a control code: 0x51
  // with '@' types '@', not 0x11.
  constexpr std::uint32_t kCtrl = kLeftCtrlPressed, kAlt = kLeftAltPressed,
                          kAltGr = kRightAltPressed | kLeftCtrlPressed;
  struct Case {
    const char* what;
    // The rows fill this in field order: key down, repeat count, virtual key, character, control
    // key state.
    KeyEvent event;
    std::string bytes;
  };
  // Where a named key and its character disagree, the key wins: Ctrl-A on a Cyrillic layout holds
  // 'ф' and still gives 0x01. A release gives nothing, except that of Alt carrying a character.
  // The Left arrow repeats its whole sequence when held.
  const Case kCases[] = {
      {"a letter", {true, 1, kA, u'a', 0}, "a"},
      {"a capital", {true, 1, kA, u'A', kShiftPressed}, "A"},
      {"a Cyrillic letter", {true, 1, 0x46, u'а', 0}, "\xA0"},
      {"a letter CP866 lacks", {true, 1, 0x45, u'€', kAltGr}, "?"},
      {"AltGr types", {true, 1, 0x51, u'@', kAltGr}, "@"},
      {"held down", {true, 3, kA, u'a', 0}, "aaa"},
      {"Enter", {true, 1, kReturn, u'\r', 0}, "\r"},
      {"Backspace", {true, 1, kBack, u'\b', 0}, "\b"},
      {"Esc", {true, 1, kEscape, u'\x1b', 0}, "\x1b"},
      {"the Left arrow", {true, 1, kVirtualKeyLeft, 0, 0}, "\x1b[D"},
      {"the Left arrow held", {true, 2, kVirtualKeyLeft, 0, 0}, "\x1b[D\x1b[D"},
      {"Ctrl-A", {true, 1, kA, u'\x01', kCtrl}, "\x01"},
      {"Ctrl-C", {true, 1, kC, u'\x03', kCtrl}, "\x03"},
      {"Ctrl-Z, the end of the input", {true, 1, kZ, u'\x1a', kCtrl}, "\x1a"},
      {"Ctrl-Shift-S", {true, 1, kS, u'\x13', kCtrl | kShiftPressed}, "\x13"},
      {"Ctrl-A on a Cyrillic layout", {true, 1, kA, u'ф', kCtrl}, "\x01"},
      {"Ctrl-Enter", {true, 1, kReturn, u'\n', kCtrl}, "\r"},
      {"Ctrl-Backspace", {true, 1, kBack, u'\x7f', kCtrl}, "\b"},
      // A console that gives no character for these keys: the key decides.
      {"Esc without its character", {true, 1, kEscape, 0, 0}, "\x1b"},
      {"Enter without its character", {true, 1, kReturn, 0, 0}, "\r"},
      {"Backspace without its character", {true, 1, kBack, 0, 0}, "\b"},
      {"Ctrl-A without its character", {true, 1, kA, 0, kCtrl}, "\x01"},
      {"Ctrl-Z without its character", {true, 1, kZ, 0, kRightCtrlPressed}, "\x1a"},
      {"Ctrl alone", {true, 1, kCtrlKey, 0, kCtrl}, ""},
      {"a key released", {false, 1, kA, u'a', 0}, ""},
      {"Shift alone", {true, 1, kShift, 0, kShiftPressed}, ""},
      {"the Right arrow", {true, 1, kRight, 0, 0}, ""},
      {"the Up arrow", {true, 1, kUp, 0, 0}, ""},
      {"F1", {true, 1, kF1, 0, 0}, ""},
      {"Delete", {true, 1, kDelete, 0, 0}, ""},
      {"Ctrl-Left", {true, 1, kVirtualKeyLeft, 0, kCtrl}, ""},
      {"Shift-Left", {true, 1, kVirtualKeyLeft, 0, kShiftPressed}, ""},
      {"Alt-Left", {true, 1, kVirtualKeyLeft, 0, kAlt}, ""},
      {"an Alt shortcut", {true, 1, kA, u'a', kAlt}, ""},
      {"Alt-Enter", {true, 1, kReturn, u'\r', kAlt}, ""},
      {"Ctrl-Alt and a letter that types nothing", {true, 1, kA, 0, kAltGr}, ""},
      {"Alt and number-pad digits", {true, 1, kNumpad0, 0, kAlt}, ""},
      {"the character of Alt and digits", {false, 1, kVirtualKeyAlt, u'Ж', 0}, "\x86"},
  };
  for (const Case& c : kCases) {
    // New for each row, since the object keeps a pending surrogate half between events.
    KeyEventBytes keys;
    std::string out;
    keys.append(out, c.event);
    EXPECT_EQ(out, c.bytes) << c.what;
  }
}

TEST(WindowsKeys, ACharacterOutsideTheBasicPlaneIsOneQuestionMark) {
  KeyEventBytes keys;
  std::string out;
  keys.append(out, {true, 1, 0xE7, u'\xD83D', 0});
  keys.append(out, {false, 1, 0xE7, u'\xD83D', 0});
  keys.append(out, {true, 1, 0xE7, u'\xDE00', 0});
  EXPECT_EQ(out, "?");
}

TEST(WindowsKeys, KeyModeTurnsOffLineInputAndEchoAndKeepsCtrlC) {
  constexpr std::uint32_t kDefault = kProcessedInput | kLineInput | kEchoInput | kMouseInput;
  // Mode bits that key_mode_input_modes has no names for; they must pass through as saved.
  constexpr std::uint32_t kQuickEdit = 0x0040, kInsert = 0x0020, kExtended = 0x0080;
  struct Case {
    std::uint32_t saved;
    std::uint32_t key_mode;
  };
  // The default is 0x0001 + 0x0002 + 0x0004 + 0x0010 = 0x0017, and clearing line, echo and mouse
  // input leaves 0x0001. The last two rows start without processed input and must gain it, so
  // Ctrl-C still goes to the system.
  const Case kCases[] = {
      {kDefault, kProcessedInput},
      {kDefault | kQuickEdit | kInsert | kExtended,
       kProcessedInput | kQuickEdit | kInsert | kExtended},
      {kLineInput | kEchoInput | kWindowInput | kTerminalInput, kProcessedInput},
      {0, kProcessedInput},
  };
  for (const Case& c : kCases) EXPECT_EQ(key_mode_input_modes(c.saved), c.key_mode) << c.saved;
}

TEST(WindowsScreen, SequencesOnlyWhereTheConsoleKeepsTheMode) {
  // Both signs are needed. The next two checks take away one each: first the success of setting
  // the mode, then the bit in the mode read back.
  EXPECT_TRUE(console_takes_sequences(true, kProcessedOutput | kTerminalOutput));
  EXPECT_FALSE(console_takes_sequences(false, kProcessedOutput | kTerminalOutput));
  EXPECT_FALSE(console_takes_sequences(true, kProcessedOutput));
}

// What a console is given for the bytes written: "C" a clearing of the
// screen by the console's calls, any other piece as text in brackets.
std::string console_pieces(std::string_view bytes, bool takes_sequences) {
  // Takes pieces off the front until nothing is left, as a writer to the console has to do, so the
  // result shows their order and bounds.
  std::string pieces;
  while (!bytes.empty()) {
    const ConsolePiece piece = next_console_piece(bytes, takes_sequences);
    // A piece of length 0 would keep this loop running forever, and one longer than the rest would
    // make remove_prefix undefined. Either way the marker makes the comparison fail with readable
    // text.
    if (piece.length == 0 || piece.length > bytes.size()) return pieces + "!stuck";
    if (piece.clear_screen) {
      pieces += 'C';
    } else {
      pieces.append("[").append(bytes.substr(0, piece.length)).append("]");
    }
    bytes.remove_prefix(piece.length);
  }
  return pieces;
}

TEST(WindowsScreen, WithoutSequencesTheConsoleClearsTheScreenItself) {
  // Spelled out rather than taken from kClearScreenSequence, so a change to that constant shows up
  // here.
  const std::string clear = "\x1b[H\x1b[2J";
  struct Case {
    std::string bytes;
    bool takes_sequences;
    std::string pieces;
  };
  // Two clearings in a row are two pieces. In the fourth row the text "a" stops where the next
  // clearing begins, which gives C, C, [a], C. A console that takes sequences gets everything as a
  // single text piece.
  const Case kCases[] = {
      {clear + "title\n", true, "[" + clear + "title\n]"},
      {clear + "title\n", false, "C[title\n]"},
      {"line\n" + clear, false, "[line\n]C"},
      {clear + clear + "a" + clear, false, "CC[a]C"},
      {"no clearing", false, "[no clearing]"},
      // Only the whole clearing: a part of it or another sequence stays text.
      {"\x1b[H\x1b[2K", false, "[\x1b[H\x1b[2K]"},
      {"\x1b[2J", false, "[\x1b[2J]"},
      {"\x1b", false, "[\x1b]"},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(console_pieces(c.bytes, c.takes_sequences), c.pieces) << c.bytes;
  }
}

TEST(WindowsControlEvents, CtrlCAndBreakAsTheInterruptTheWindowAsTheHangUp) {
  struct Case {
    unsigned event;
    bool notice_break;
    ControlAction action;
  };
  // The flag matters for Ctrl-C and Ctrl-Break alone: a hang-up event gives the same action with
  // either value. Events 3 and 7 match none of the named constants and go on to the next handler.
  const Case kCases[] = {
      {kCtrlCEvent, true, ControlAction::kNoticeBreak},
      {kCtrlBreakEvent, true, ControlAction::kNoticeBreak},
      {kCtrlCEvent, false, ControlAction::kEndProgram},
      {kCtrlBreakEvent, false, ControlAction::kEndProgram},
      {kCloseEvent, true, ControlAction::kHangUp},
      {kCloseEvent, false, ControlAction::kHangUp},
      {kLogoffEvent, false, ControlAction::kHangUp},
      {kShutdownEvent, true, ControlAction::kHangUp},
      {3, true, ControlAction::kPassOn},
      {7, false, ControlAction::kPassOn},
  };
  for (const Case& c : kCases) {
    // The message prints the event and the flag with no space between them: 21 is event 2 with
    // notice_break true.
    EXPECT_EQ(control_action(c.event, c.notice_break), c.action) << c.event << c.notice_break;
  }
}

TEST(WindowsClosingWait, OnlyAloneInAConsoleAndWithoutAWaitOfItsOwn) {
  struct Case {
    const char* what;
    unsigned processes;
    bool on_console;
    bool final_wait;
    int exit_code;
    bool wait;
  };
  // A final wait spares the prompt only together with exit code 0, so the same program ending with
  // 106 or 255 still waits. Two or more processes mean the window outlives the program. Zero
  // processes, with no console, also fails the test for exactly one.
  const Case kCases[] = {
      {"SOLE1 or MASTL at their normal end", 1, true, false, 0, true},
      {"SOLE1 stopped", 1, true, false, 1, true},
      {"SLABFIRE after its final wait", 1, true, true, 0, false},
      {"SLABFIRE's run-time error", 1, true, true, 106, true},
      {"CRAWLGND's Ctrl-Break", 1, true, true, 255, true},
      {"started from a command prompt", 2, true, false, 0, false},
      {"an error in a command prompt", 3, true, true, 5, false},
      {"no console", 0, false, false, 0, false},
      {"streams redirected", 1, false, false, 0, false},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(needs_closing_wait(c.processes, c.on_console, c.final_wait, c.exit_code), c.wait)
        << c.what;
  }
}

TEST(WindowsFiles, SystemErrorsAsFileErrors) {
  struct Case {
    std::uint32_t code;
    FileError error;
  };
  // Codes 5, 32, 87 and 123 have no case of their own and reach the default, so an unlisted
  // failure reads as access denied rather than as success.
  const Case kCases[] = {
      {0, FileError::kNone},
      {2, FileError::kPathNotFound},      // ERROR_FILE_NOT_FOUND
      {3, FileError::kPathNotFound},      // ERROR_PATH_NOT_FOUND
      {15, FileError::kPathNotFound},     // ERROR_INVALID_DRIVE
      {206, FileError::kPathNotFound},    // ERROR_FILENAME_EXCED_RANGE
      {267, FileError::kPathNotFound},    // ERROR_DIRECTORY
      {4, FileError::kTooManyOpenFiles},  // ERROR_TOO_MANY_OPEN_FILES
      {5, FileError::kAccessDenied},      // ERROR_ACCESS_DENIED
      {123, FileError::kAccessDenied},    // ERROR_INVALID_NAME
      {32, FileError::kAccessDenied},     // ERROR_SHARING_VIOLATION
      {87, FileError::kAccessDenied},     // ERROR_INVALID_PARAMETER: any other failure
      {112, FileError::kDiskFull},        // ERROR_DISK_FULL
      {39, FileError::kDiskFull},         // ERROR_HANDLE_DISK_FULL
      {1295, FileError::kDiskFull},       // ERROR_DISK_QUOTA_EXCEEDED
      {19, FileError::kWriteProtected},   // ERROR_WRITE_PROTECT
      {21, FileError::kNotReady},         // ERROR_NOT_READY
      {55, FileError::kNotReady},         // ERROR_DEV_NOT_EXIST
      {29, FileError::kDeviceFailure},    // ERROR_WRITE_FAULT
      {1117, FileError::kDeviceFailure},  // ERROR_IO_DEVICE
  };
  for (const Case& c : kCases) EXPECT_EQ(file_error_from_win32(c.code), c.error) << c.code;
}

// A typed name stays a file in the current folder: a path that would name
// another drive, a share, a file's stream or a device is refused, and so is a
// part that ends in a blank or a point, which Windows would drop and so name
// another file ("." and ".." are folders, not names).
TEST(WindowsFiles, HostPathsStayInTheCurrentFolder) {
  struct Case {
    std::string cp866_path;
    bool kept;
  };
  // Near misses matter as much as refusals: "console.dat" is compared as CONSOLE, not CON, and
  // "com10.dat" has five characters before the point where a port has four. In "aux .dat" the
  // blank before the point is dropped first, which leaves AUX. "..." is refused for its last
  // point, while "...dat" ends in a letter and stays.
  const Case kCases[] = {
      {"crane1.dat", true},
      {"SOLE1.REZ", true},
      {cp("плита.dat"), true},
      {"sub/slab.dat", true},
      {"..\\slab.dat", true},
      {"console.dat", true},
      {"com10.dat", true},
      {"nul1.dat", true},
      {"/slab.dat", false},
      {"\\slab.dat", false},
      {"//server/share/slab.dat", false},
      {"\\\\?\\c:\\slab.dat", false},
      {"c:slab.dat", false},
      {"c:/windows/slab.dat", false},
      {"slab.dat:stream", false},
      {"con.dat", false},
      {"CON.dat", false},
      {"Nul.dat", false},
      {"aux .dat", false},
      {"prn", false},
      {"COM1.dat", false},
      {"lpt9.dat", false},
      {"conin$.dat", false},
      {"CONOUT$", false},
      {"sub/con.dat", false},
      {"nul/slab.dat", false},
      // The paths of typed names cut to 79 characters, and parts that end in
      // blanks or points.
      {"SOLE1.exe" + std::string(67, ' '), false},
      {"keep.txt" + std::string(68, ' '), false},
      {"keep.txt" + std::string(68, '.'), false},
      {"slab.", false},
      {"slab ", false},
      {"slab. .", false},
      {"sub /slab.dat", false},
      {"sub./slab.dat", false},
      {" /slab.dat", false},
      {"...", false},
      {"... /slab.dat", false},
      {". ", false},
      {".. /slab.dat", false},
      {"./slab.dat", true},
      {"sub/./slab.dat", true},
      {"sub/../slab.dat", true},
      {".dat", true},
      {"...dat", true},
      {" slab.dat", true},
      {"sub.d/slab.dat", true},
  };
  for (const Case& c : kCases) {
    const auto path = host_path_in_folder(c.cp866_path);
    EXPECT_EQ(path.has_value(), c.kept) << c.cp866_path;
    // A wrongly refused path is reported by the check above; without this guard the next line
    // would read an empty optional.
    if (path) {
      // An accepted path is converted whole, with its separators and any "." or ".." parts
      // unchanged.
      EXPECT_EQ(*path, cp866_to_utf16(c.cp866_path)) << c.cp866_path;
    }
  }
}

}  // namespace
}  // namespace textio::windows
