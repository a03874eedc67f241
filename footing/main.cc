// SOLE1: sizes the base of a column or strip footing on horizontal soil layers
// by the design-resistance method, from the task file SOLE1.DAN to the report
// SOLE1.REZ.
#include <memory>

#include "console.h"
#include "footing_run.h"

int main() {
  const std::unique_ptr<textio::ConsoleIo> io = textio::make_process_console(false);
  textio::Console console(*io, textio::encoding_from_locale());
  footing::Screen screen(console);
  try {
    footing::run_footing(screen);
  } catch (const footing::FootingStop& stop) {
    return footing::report_stop(screen, stop);
  }
  return 0;
}
