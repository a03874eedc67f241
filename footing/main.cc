// SOLE1: sizes the base of a column or strip footing on horizontal soil layers
// by the design-resistance method, from the task file SOLE1.DAN to the report
// SOLE1.REZ.
#include "console.h"
#include "platform/platform.h"
#include "program_request.h"
#include "sole1_run.h"
#include "sole1_screen.h"
#include "sole1_texts.h"

int main(int argc, char** argv) {
  const auto platform = textio::make_process_platform({.notice_break = false});
  textio::Console console(*platform);
  if (textio::answer_program_request(console, textio::program_request(argc, argv), "SOLE1",
                                     sole1::texts::kHelp)) {
    return platform->finish(0);
  }
  sole1::Screen screen(console);
  int exit_code = 0;
  try {
    sole1::run(screen);
  } catch (const sole1::FootingStop& stop) {
    exit_code = sole1::report_stop(screen, stop);
  }
  console.flush();
  return platform->finish(exit_code);
}
