#include "sole1_run.h"

#include <string>

#include "cp866.h"
#include "sole1_design.h"
#include "sole1_faults.h"
#include "sole1_forms.h"
#include "sole1_free_form.h"
#include "sole1_report.h"
#include "sole1_screen.h"
#include "sole1_task_reader.h"
#include "sole1_texts.h"

namespace sole1 {
namespace {

// A fault of the keyboard: a read fault names where it stopped.
void check_typed(Fault fault, const FreeFormReader& keyboard) {
  if (fault == Fault::kNone) return;
  throw FootingStop{fault, texts::kKeyboard, keyboard.place()};
}

// The task as read, for the failures that concern it: each names the place
// of the task it concerns, and the first comma read between two digits.
struct TaskFile {
  const FreeFormReader& reader;
  const FootingCase& c;
  TaskPlaces places;

  void check(Fault fault) const {
    if (fault == Fault::kNone) return;
    FootingStop stop{fault, texts::kTaskFile, std::nullopt, reader.first_decimal_comma()};
    if (is_read_fault(fault)) {
      stop.place = reader.place();
    } else if (const std::optional<TextPosition> at = task_place(fault, c, places)) {
      stop.place = FreeFormPlace{*at, {}};
    }
    throw stop;
  }
};

// Writes a CP866 line on the error stream in the console's encoding, as the
// screen shows its text.
void error_line(textio::Console& console, std::string_view cp866) {
  if (console.encoding() == textio::Encoding::kCp866) {
    console.error_line(cp866);
  } else {
    console.error_line(textio::cp866_to_utf8(cp866));
  }
}

Fault write_fault(textio::FileError error) {
  return error == textio::FileError::kDiskFull ? Fault::kDiskFull : Fault::kCannotWrite;
}

bool is_write_fault(Fault fault) {
  return fault == Fault::kDiskFull || fault == Fault::kCannotWrite;
}

void show_failed_base(Screen& screen, const textio::ProgramText& again) {
  screen.message(texts::kFailed1);
  screen.message(texts::kFailed2);
  screen.message(again);
}

// Runs the whole design in the current folder. Throws FootingStop when a
// read, a write or the design fails.
void run(Screen& screen) {
  FootingCase c;
  textio::Platform& platform = screen.console().platform();

  // The report is created when missing, but stays as it is until it is
  // replaced as a whole at the end.
  if (const textio::FileError error = platform.prepare_replaced_file(texts::kReportFile);
      error != textio::FileError::kNone) {
    throw FootingStop{write_fault(error), texts::kReportFile};
  }
  // A missing task file is created empty, so the first read finds its end.
  textio::FileError opened = textio::FileError::kNone;
  bool created = false;
  const std::unique_ptr<textio::InputStream> task_file =
      platform.open_or_create(texts::kTaskFile, opened, created);
  if (!task_file) throw FootingStop{Fault::kCannotOpen, texts::kTaskFile};
  // A new, empty task file has no task yet: the student writes it there.
  if (created) throw FootingStop{Fault::kTaskFileCreated, texts::kTaskFile};
  StreamCharSource task_chars(*task_file);
  FreeFormReader task_reader(task_chars);
  TaskFile task{task_reader, c, {}};
  task.check(read_task(task_reader, c, task.places));

  task.check(layer_analysis(c));
  task.check(take_design_values(c));
  task.check(minimal_base(c));

  // A comma between two digits reads as a separator; said once, before the
  // dialogue, since a decimal comma is the likeliest cause.
  if (const std::optional<DecimalComma>& comma = task_reader.first_decimal_comma()) {
    error_line(screen.console(), std::string(texts::kWarningHead) + decimal_comma_pointer(*comma));
  }

  screen.message(std::string(texts::kMinimalB) + fixed_field(c.B, 6, 2));
  screen.message(std::string(texts::kMinimalL) + fixed_field(c.L, 6, 2));
  screen.message(texts::kAskDimensions1);
  screen.message(texts::kAskDimensions2);

  ConsoleCharSource typed(screen.console());
  FreeFormReader keyboard(typed);
  for (;;) {
    screen.before_read();
    const FreeFormItem dimensions[] = {&c.B, &c.L};
    check_typed(read_fault(keyboard.read(dimensions)), keyboard);
    c.AREA = to_single(static_cast<double>(c.B) * c.L);

    bool passes = false;
    task.check(pressure_check(c, passes));
    if (!passes) {
      show_failed_base(screen, texts::kAgainAfterPressure);
      continue;
    }

    screen.message(texts::kWeakLayerQuestion1);
    screen.message(texts::kWeakLayerQuestion2);
    screen.before_read();
    const FreeFormItem answer[] = {&c.ANS};
    check_typed(read_fault(keyboard.read(answer)), keyboard);
    if (c.ANS < 1) break;

    task.check(weak_layer_check(c));
    if (c.SIGZ < c.RZ) {
      screen.message(texts::kWeakLayerPasses);
      break;
    }
    show_failed_base(screen, texts::kAgainAfterWeakLayer);
  }

  const std::string report = report_text(report_lines(c, c.ANS >= 1));
  if (const textio::FileError error = platform.replace_file(texts::kReportFile, report);
      error != textio::FileError::kNone) {
    throw FootingStop{write_fault(error), texts::kReportFile};
  }
  task_file->close();
  screen.message(texts::kStop);
  screen.finish();
}

// Shows the failure message of `stop` on standard error and gives the exit
// status of the run.
int report_stop(Screen& screen, const FootingStop& stop) {
  screen.finish();
  const FaultText text = fault_text(stop.fault);
  std::string head(texts::kFailureHead);
  head += std::to_string(text.code);
  head += is_write_fault(stop.fault) ? texts::kFailureWrite : texts::kFailureRead;
  head += stop.file;
  head += texts::kFailureFileEnd;
  textio::Console& console = screen.console();
  console.error_line("");
  console.error_line(head);
  error_line(console, std::string(texts::kFailureDescription) + failure_description(stop));
  if (stop.comma) {
    error_line(console,
               std::string(texts::kFailureDescription) + decimal_comma_pointer(*stop.comma));
  }
  return 1;
}

}  // namespace

int run_program(textio::Console& console) {
  Screen screen(console);
  try {
    run(screen);
  } catch (const FootingStop& stop) {
    return report_stop(screen, stop);
  }
  return 0;
}

}  // namespace sole1
