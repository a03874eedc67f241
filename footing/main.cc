// SOLE1: sizes the base of a column or strip footing on horizontal soil layers
// by the design-resistance method, from the task file SOLE1.DAN to the report
// SOLE1.REZ.
#include "program_main.h"
#include "sole1_run.h"
#include "sole1_texts.h"

int main(int argc, char** argv) {
  return textio::program_main(argc, argv,
                              {.name = "SOLE1",
                               .help = sole1::texts::kHelp,
                               .options = {.notice_break = false},
                               .run = sole1::run_program});
}
