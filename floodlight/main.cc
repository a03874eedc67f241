// MASTL: the floodlighting of a site lit from three masts.
#include "console.h"
#include "mastl_dialogue.h"
#include "mastl_texts.h"
#include "platform/platform.h"
#include "program_request.h"
#include "run_error.h"

int main(int argc, char** argv) {
  // MASTL has no Ctrl-Break of its own: Ctrl-C ends it the usual way, with
  // the terminal restored first.
  const auto platform = textio::make_process_platform({.notice_break = false});
  textio::Console console(*platform);
  if (textio::answer_program_request(console, textio::program_request(argc, argv), "MASTL",
                                     mastl::texts::kHelp)) {
    return platform->finish(0);
  }
  const textio::KeyMode key_mode(*platform);
  try {
    mastl::run(console);
  } catch (const textio::RunError& error) {
    // Every stop of MASTL ends with exit code 0.
    console.error_line(mastl::error_line(error));
  }
  console.flush();
  return platform->finish(0);
}
