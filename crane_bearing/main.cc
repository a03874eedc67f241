// CRAWLGND: the soil bearing check under the loaded track of a crawler crane.
#include "crawlgnd_dialogue.h"
#include "crawlgnd_texts.h"
#include "program_main.h"

int main(int argc, char** argv) {
  return textio::program_main(argc, argv,
                              {.name = "CRAWLGND",
                               .help = crawlgnd::kHelp,
                               .options = {.notice_break = true, .final_wait = true},
                               .run = crawlgnd::run_program});
}
