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

void check(Fault fault, std::string_view file) {
  if (fault != Fault::kNone) throw FootingStop{fault, file};
}

// A fault after reading from `reader`: a read fault names where it stopped.
void check_read(Fault fault, const FreeFormReader& reader, std::string_view file) {
  if (fault == Fault::kNone) return;
  if (!is_read_fault(fault)) throw FootingStop{fault, file};
  throw FootingStop{fault, file, reader.place()};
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
  StreamCharSource task(*task_file);
  FreeFormReader task_reader(task);
  check_read(read_task(task_reader, c), task_reader, texts::kTaskFile);

  check(layer_analysis(c), texts::kTaskFile);
  check(take_design_values(c), texts::kTaskFile);
  check(minimal_base(c), texts::kTaskFile);

  screen.message(std::string(texts::kMinimalB) + fixed_field(c.B, 6, 2));
  screen.message(std::string(texts::kMinimalL) + fixed_field(c.L, 6, 2));
  screen.message(texts::kAskDimensions1);
  screen.message(texts::kAskDimensions2);

  ConsoleCharSource typed(screen.console());
  FreeFormReader keyboard(typed);
  for (;;) {
    screen.before_read();
    const FreeFormItem dimensions[] = {&c.B, &c.L};
    check_read(read_fault(keyboard.read(dimensions)), keyboard, texts::kKeyboard);
    c.AREA = to_single(static_cast<double>(c.B) * c.L);

    bool passes = false;
    check(pressure_check(c, passes), texts::kTaskFile);
    if (!passes) {
      show_failed_base(screen, texts::kAgainAfterPressure);
      continue;
    }

    screen.message(texts::kWeakLayerQuestion1);
    screen.message(texts::kWeakLayerQuestion2);
    screen.before_read();
    const FreeFormItem answer[] = {&c.ANS};
    check_read(read_fault(keyboard.read(answer)), keyboard, texts::kKeyboard);
    if (c.ANS < 1) break;

    check(weak_layer_check(c), texts::kTaskFile);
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
  std::string description(texts::kFailureDescription);
  // Typed text is CP866 and the error stream takes it as it is: only ASCII
  // shows the same on every terminal.
  description += failure_description(stop, stop.file == texts::kKeyboard);
  textio::Console& console = screen.console();
  console.error_line("");
  console.error_line(head);
  console.error_line(description);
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
