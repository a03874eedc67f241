// MASTL: the floodlighting of a site lit from three masts.
#include "console.h"
#include "mastl_dialogue.h"
#include "terminal.h"

int main() {
  // MASTL has no Ctrl-Break of its own: Ctrl-C ends it the default way, with
  // the terminal restored first.
  const auto io = textio::make_process_console(false);
  textio::Console console(*io, textio::encoding_from_locale());
  textio::RawTerminal raw(true);
  return floodlight::run_mastl(console);
}
