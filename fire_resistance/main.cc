// SLABFIRE: the fire-resistance limit of a flat reinforced-concrete floor slab.
#include "program_main.h"
#include "slabfire_dialogue.h"
#include "slabfire_texts.h"

int main(int argc, char** argv) {
  // Ctrl-C is the program's own Ctrl-Break.
  return textio::program_main(argc, argv,
                              {.name = "SLABFIRE",
                               .help = slabfire::texts::kHelp,
                               .options = {.notice_break = true, .final_wait = true},
                               .run = slabfire::run_program});
}
