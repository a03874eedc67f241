// SOLE1's whole run on the in-memory platform, from SOLE1.DAN and the
// keyboard, ended as its main routine ends it. It ends with 0 after
// "Stop - Program terminated." and a whole report in SOLE1.REZ, or with 1 and
// the failure message, SOLE1.REZ as it was before; SOLE1.DAN is never
// changed.
//
// Input: the four option bytes of fuzz_support.h (failures: 1 the report
// cannot be opened, 2 it cannot be written, 3 the task cannot be opened; the
// spare bits choose the earlier report), then the task, a record separator
// byte 0x1E, and the typed input. Without the separator all of it is the task.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console.h"
#include "cp866.h"
#include "fake_platform.h"
#include "fuzz_support.h"
#include "sole1_faults.h"
#include "sole1_run.h"
#include "sole1_screen.h"

namespace {

using textio::literals::operator""_cp866;

constexpr std::string_view kTask = "SOLE1.DAN";
constexpr std::string_view kReport = "SOLE1.REZ";

std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find("\r\n");
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end + 2);
  }
  return lines;
}

bool line_is(std::string_view line, std::string_view head, std::size_t length,
             std::string_view tail = {}) {
  return line.size() == length && line.starts_with(head) && line.ends_with(tail);
}

// A whole report: 20 lines, or 23 with the weak-layer block, each ended by CR
// LF; the literal lines as they are, the lines of numbers of their widths.
bool is_whole_report(std::string_view text) {
  if (!fuzz_support::whole_crlf_lines(text)) return false;
  const std::vector<std::string_view> lines = split_lines(text);
  if (lines.size() != 20 && lines.size() != 23) return false;
  const std::string rule(78, '=');
  const std::string_view kLiteral[20] = {
      "                      ИСХОДНАЯ     ИНФОРМАЦИЯ  "_cp866,
      rule,
      " GC1    GC2     GC     D1     D2     D     G1       G2       VV      C       R0"_cp866,
      "                        м      м     м    Кн/м3    Кн/м3    град.   кПа     кПа"_cp866,
      rule,
      {},
      rule,
      "                              НАГРУЗКИ    "_cp866,
      rule,
      "     N               QX              MX            QY            MY"_cp866,
      "     кН              кН             кН*м           кН            кН*м"_cp866,
      rule,
      {},
      rule,
      "                       РЕЗУЛЬТАТЫ   РАСЧЕТОВ"_cp866,
      {},
      {},
      "                          Напряжения под подошвой:"_cp866,
      "  Pср.      Pmax x      Pmax y      Pmin x    Pmin y      Pmax угл.   Pmin угл."_cp866,
      {},
  };
  for (std::size_t i = 0; i < 20; ++i) {
    if (!kLiteral[i].empty() && lines[i] != kLiteral[i]) return false;
  }
  if (lines[5].size() != 80 || lines[12].size() != 69 || lines[19].size() != 75) return false;
  if (!line_is(lines[15], "                       B = "_cp866, 44, "м"_cp866) ||
      lines[15].find("м;  L = "_cp866) != 31 ||
      !line_is(lines[16], "         Расчетное давление на основание R = "_cp866, 56, "кПа"_cp866)) {
    return false;
  }
  if (lines.size() == 23) {
    return line_is(lines[20], "  Полные напряжения на кровлю слабого слоя"_cp866, 57) &&
           line_is(lines[21], "  Расчетное сопротивление слабого слоя"_cp866, 53) &&
           lines[22] == "  ФУНДАМЕНТ ПРОХОДИТ ПО УСЛОВИЮ ПРОЧНОСТИ СЛАБОГО СЛОЯ"_cp866;
  }
  return true;
}

// The pointer at a comma between two digits of the task, which a warning and
// a failure message show.
constexpr std::string_view kCommaPointer = "comma between digits read as a separator: ";

// Takes the warning line that comes before the dialogue, if any, off `err`.
void take_warning(std::string_view& err) {
  const std::string warning = "warning: SOLE1.DAN: " + std::string(kCommaPointer);
  if (!err.starts_with(warning)) return;
  const std::size_t end = err.find('\n');
  err.remove_prefix(end == std::string_view::npos ? err.size() : end + 1);
}

// The failure message: a line break, "run-time error " + code + ": READ(" or
// ": WRITE(" + file + ")", then "- " + a description, and a task's failure
// may add "- " + the pointer at a comma; a warning may come before it.
bool is_failure_message(std::string_view err) {
  take_warning(err);
  if (!err.starts_with("\nrun-time error ")) return false;
  err.remove_prefix(16);
  std::size_t digits = 0;
  while (digits < err.size() && err[digits] >= '0' && err[digits] <= '9') ++digits;
  if (digits == 0) return false;
  err.remove_prefix(digits);
  if (!err.starts_with(": READ(") && !err.starts_with(": WRITE(")) return false;
  const std::size_t end = err.find(")\n- ");
  if (end == std::string_view::npos) return false;
  const std::size_t description_end = err.find('\n', end + 4);
  if (description_end == std::string_view::npos || description_end == end + 4) return false;
  err.remove_prefix(description_end + 1);
  if (err.starts_with("- " + std::string(kCommaPointer))) err.remove_prefix(err.find('\n') + 1);
  return err.empty();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::Bytes bytes(data, size);
  const fuzz_support::RunOptions options = fuzz_support::RunOptions::take(bytes);
  const std::string input = bytes.rest();
  const std::size_t separator = input.find('\x1e');
  const std::string task = input.substr(0, separator);
  const std::string typed = separator == std::string::npos ? "" : input.substr(separator + 1);

  textio::FakePlatform platform(typed, options.encoding);
  platform.read_in_pieces_of(options.piece);
  // A missing task is created empty.
  if (!task.empty()) platform.files[std::string(kTask)] = task;
  static const std::optional<std::string> kEarlier[] = {std::nullopt, "an earlier report\r\n", "",
                                                        std::string(3000, 'x')};
  const std::optional<std::string>& earlier = kEarlier[options.spare];
  if (earlier) platform.files[std::string(kReport)] = *earlier;
  switch (options.failure.kind) {
    case fuzz_support::ListingFailure::kNone:
      break;
    case fuzz_support::ListingFailure::kCreate:
      platform.fail_create(std::string(kReport), options.failure.error);
      break;
    case fuzz_support::ListingFailure::kWrites:
      platform.fail_writes(std::string(kReport), options.failure.after_bytes,
                           options.failure.error);
      break;
    case fuzz_support::ListingFailure::kClose:
      platform.fail_create(std::string(kTask), options.failure.error);
      break;
  }

  int exit_code = 0;
  {
    textio::Console console(platform);
    exit_code = sole1::run_program(console);
  }

  // Neither file can be opened: the run cannot reach its end.
  if (options.failure.kind == fuzz_support::ListingFailure::kCreate ||
      options.failure.kind == fuzz_support::ListingFailure::kClose) {
    FUZZ_CHECK(exit_code == 1);
  }
  const auto report = platform.files.find(std::string(kReport));
  if (exit_code == 0) {
    std::string_view err = platform.err;
    take_warning(err);
    FUZZ_CHECK(platform.out.ends_with("Stop - Program terminated.\n") && err.empty());
    FUZZ_CHECK(report != platform.files.end() && is_whole_report(report->second));
  } else {
    FUZZ_CHECK(exit_code == 1 && is_failure_message(platform.err));
    if (earlier) {
      FUZZ_CHECK(report != platform.files.end() && report->second == *earlier);
    } else {
      FUZZ_CHECK(report == platform.files.end() || report->second.empty());
    }
  }
  const auto task_file = platform.files.find(std::string(kTask));
  FUZZ_CHECK(task_file == platform.files.end() ? task.empty() : task_file->second == task);
  return 0;
}
