// MASTL: the floodlighting of a site lit from three masts.
#include "mastl_dialogue.h"
#include "mastl_texts.h"
#include "program_main.h"

int main(int argc, char** argv) {
  // MASTL has no Ctrl-Break of its own: Ctrl-C ends it the usual way, with
  // the terminal restored first.
  return textio::program_main(argc, argv,
                              {.name = "MASTL",
                               .help = mastl::texts::kHelp,
                               .options = {.notice_break = false},
                               .run = mastl::run_program});
}
