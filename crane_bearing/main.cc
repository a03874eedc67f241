// CRAWLGND: the soil bearing check under the loaded track of a crawler crane.
#include "console.h"
#include "crawlgnd_dialogue.h"
#include "platform/platform.h"
#include "run_error.h"

int main() {
  const auto platform = textio::make_process_platform({.notice_break = true, .final_wait = true});
  textio::Console console(*platform);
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
