/*
 * Carries one footing calculation from the task file to the finished report. The task is read and
 * the smallest base worked out first; then the user types base dimensions until they pass the
 * pressure check and, if wanted, the weak layer check. All values travel in one FootingCase that
 * each step reads and fills, so the steps must keep their order. A fault in any step is thrown as
 * a FootingStop, which report_stop turns into error lines and an exit status.
 */
#include "footing_run.h"

#include <errno.h>

#include <string>

#include "cp866.h"
#include "footing_design.h"
#include "footing_forms.h"
#include "footing_texts.h"
#include "free_form.h"
#include "input_file.h"
#include "replaced_file.h"
#include "report.h"
#include "task_reader.h"

namespace footing {
namespace {

using textio::cp;
using textio::FreeFormItem;

// The file name only labels the message; no file is touched here.
void check(Fault fault, std::string_view file) {
  if (fault != Fault::kNone) throw FootingStop{fault, file};
}

// A used-up quota and a file over the size limit count as a full disk too; any other host error
// means the file cannot be written.
Fault write_fault(int host_error) {
  return host_error == ENOSPC || host_error == EDQUOT || host_error == EFBIG ? Fault::kDiskFull
                                                                             : Fault::kCannotWrite;
}

bool is_write_fault(Fault fault) {
  return fault == Fault::kDiskFull || fault == Fault::kCannotWrite;
}

void show_failed_base(Screen& screen, std::string_view again) {
  screen.message(cp(texts::kFailed1));
  screen.message(cp(texts::kFailed2));
  screen.message(cp(again));
}

}  // namespace

void run_footing(Screen& screen) {
  FootingCase c;
  const std::string report_path(texts::kReportFile);
  const std::string task_path(texts::kTaskFile);

  // The report is created when missing, but stays as it is until it is
  // replaced as a whole at the end.
  if (const int error = textio::prepare_replaced_file(report_path)) {
    throw FootingStop{write_fault(error), texts::kReportFile};
  }
  // A missing task file is created empty, so the first read finds its end.
  textio::InputFile task;
  if (task.open_or_create(task_path) != 0) throw FootingStop{Fault::kCannotOpen, texts::kTaskFile};
  textio::FreeFormReader task_reader(task);
  check(read_task(task_reader, c), texts::kTaskFile);

  check(layer_analysis(c), texts::kTaskFile);
  check(take_design_values(c), texts::kTaskFile);
  check(minimal_base(c), texts::kTaskFile);

  screen.message(cp(texts::kMinimalB) + textio::footing_fixed(c.B, 6, 2));
  screen.message(cp(texts::kMinimalL) + textio::footing_fixed(c.L, 6, 2));
  screen.message(cp(texts::kAskDimensions1));
  screen.message(cp(texts::kAskDimensions2));

  textio::ConsoleCharSource typed(screen.console());
  textio::FreeFormReader keyboard(typed);
  // Failing either check asks for both dimensions again and repeats the pressure check. The loop
  // ends when the weak layer question is answered below 1 or when that check passes.
  for (;;) {
    screen.before_read();
    const FreeFormItem dimensions[] = {&c.B, &c.L};
    check(read_fault(keyboard.read(dimensions)), texts::kKeyboard);
    // Multiplied in double and rounded once to single. It has to follow each new pair of
    // dimensions, before the pressure check.
    c.AREA = to_single(static_cast<double>(c.B) * c.L);

    bool passes = false;
    check(pressure_check(c, passes), texts::kTaskFile);
    if (!passes) {
      show_failed_base(screen, texts::kAgainAfterPressure);
      continue;
    }

    screen.message(cp(texts::kWeakLayerQuestion1));
    screen.message(cp(texts::kWeakLayerQuestion2));
    screen.before_read();
    const FreeFormItem answer[] = {&c.ANS};
    check(read_fault(keyboard.read(answer)), texts::kKeyboard);
    if (c.ANS < 1) break;

    check(weak_layer_check(c), texts::kTaskFile);
    // Strictly less: a stress equal to RZ fails.
    if (c.SIGZ < c.RZ) {
      screen.message(cp(texts::kWeakLayerPasses));
      break;
    }
    show_failed_base(screen, texts::kAgainAfterWeakLayer);
  }

  // An answer of 1 or more can only get here after the weak layer check has passed, so it also
  // tells the report to include that part.
  const std::string report = report_text(report_lines(c, c.ANS >= 1));
  if (const int error = textio::replace_file(report_path, report)) {
    throw FootingStop{write_fault(error), texts::kReportFile};
  }
  task.close();
  screen.message(cp(texts::kStop));
  screen.finish();
}

// The screen is finished before the error lines go out. Every fault other than the two write
// faults gets the read wording, including those found while calculating.
int report_stop(Screen& screen, const FootingStop& stop) {
  screen.finish();
  const FaultText text = fault_text(stop.fault);
  std::string head(texts::kFailureHead);
  head += std::to_string(text.code);
  head += is_write_fault(stop.fault) ? texts::kFailureWrite : texts::kFailureRead;
  head += stop.file;
  head += texts::kFailureFileEnd;
  std::string description(texts::kFailureDescription);
  description += text.description;
  textio::Console& console = screen.console();
  console.error_line("");
  console.error_line(head);
  console.error_line(description);
  return 1;
}

}  // namespace footing
