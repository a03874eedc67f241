// CRAWLGND: the soil bearing check under the loaded track of a crawler crane.
#include "console.h"
#include "crawlgnd_dialogue.h"
#include "crawlgnd_texts.h"
#include "platform/platform.h"
#include "program_request.h"
#include "run_error.h"

int main(int argc, char** argv) {
  const auto platform = textio::make_process_platform({.notice_break = true, .final_wait = true});
  textio::Console console(*platform);
  if (textio::answer_program_request(console, textio::program_request(argc, argv), "CRAWLGND",
                                     crawlgnd::kHelp)) {
    return platform->finish(0);
  }
  int exit_code = 0;
  try {
    crawlgnd::run(console);
  } catch (const textio::RunError& error) {
    exit_code = textio::report_runtime_error(console, error);
  } catch (const textio::BreakRequested&) {
    exit_code = 255;
  }
  console.flush();
  return platform->finish(exit_code);
}
