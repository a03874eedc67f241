// SLABFIRE: the fire-resistance limit of a flat reinforced-concrete floor slab.
#include "console.h"
#include "platform/platform.h"
#include "program_request.h"
#include "run_error.h"
#include "slabfire_dialogue.h"
#include "slabfire_texts.h"

int main(int argc, char** argv) {
  // Ctrl-C is the program's own Ctrl-Break.
  const auto platform = textio::make_process_platform({.notice_break = true, .final_wait = true});
  textio::Console console(*platform);
  if (textio::answer_program_request(console, textio::program_request(argc, argv), "SLABFIRE",
                                     slabfire::texts::kHelp)) {
    return platform->finish(0);
  }
  const textio::KeyMode key_mode(*platform);
  int exit_code = 0;
  try {
    slabfire::run(console);
  } catch (const textio::RunError& error) {
    exit_code = textio::report_runtime_error(console, error);
  } catch (const textio::BreakRequested&) {
    // Written past the console, so a second Ctrl-Break cannot interrupt it.
    console.flush();
    platform->write_out("^C\n");
    exit_code = 255;
  }
  console.flush();
  return platform->finish(exit_code);
}
