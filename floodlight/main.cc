// MASTL: the floodlighting of a site lit from three masts.
#include <fcntl.h>

#include "console.h"
#include "mastl_dialogue.h"
#include "terminal.h"

namespace {

// A standard stream the program was started without is opened on /dev/null:
// otherwise the listing would take its descriptor and receive the screen text
// or the error line.
void hold_standard_streams() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) == -1) open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
  }
}

}  // namespace

int main() {
  hold_standard_streams();
  // MASTL has no Ctrl-Break of its own: Ctrl-C ends it the default way, with
  // the terminal restored first.
  const auto io = textio::make_process_console(false);
  textio::Console console(*io, textio::encoding_from_locale());
  textio::RawTerminal raw(true);
  return floodlight::run_mastl(console);
}
