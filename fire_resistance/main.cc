// SLABFIRE: the fire-resistance limit of a flat reinforced-concrete floor slab.
#include "console.h"
#include "platform/platform.h"
#include "run_error.h"
#include "slabfire_dialogue.h"

int main() {
  const auto platform = textio::make_process_platform({.notice_break = true, .final_wait = true});
  // Ctrl-C is the program's own Ctrl-Break, so SIGINT is not a restoring signal.
  const textio::KeyMode key_mode(*platform);
  textio::Console console(*platform);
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
