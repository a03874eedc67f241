// SLABFIRE: the fire-resistance limit of a flat reinforced-concrete floor slab.
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <memory>

#include "console.h"
#include "entry_reader.h"
#include "run_error.h"
#include "slab_dialogue.h"
#include "slab_editor.h"
#include "terminal.h"

namespace {

// Ctrl-Z is the end of the input for the line editor, so the terminal must hand
// it over as a key instead of suspending the program in raw mode. The settings
// saved before raw mode still come back at the end.
void keep_ctrl_z_as_a_key() {
  termios settings{};
  if (tcgetattr(0, &settings) != 0) return;
  settings.c_cc[VSUSP] = _POSIX_VDISABLE;
  tcsetattr(0, TCSADRAIN, &settings);
}

}  // namespace

int main() {
  // A screen that can no longer be written loses its text and the run goes on;
  // a closed pipe must not end the program with the keyboard left raw.
  signal(SIGPIPE, SIG_IGN);
  const std::unique_ptr<textio::ConsoleIo> io = textio::make_process_console(true);
  // Ctrl-C is the program's own Ctrl-Break, so SIGINT is not a restoring signal.
  textio::RawTerminal raw_terminal(false);
  if (raw_terminal.active()) keep_ctrl_z_as_a_key();
  textio::Console console(*io, textio::encoding_from_locale());
  textio::SlabLineEditor editor(console);
  textio::EntryReader entries(editor);
  try {
    slabfire::run_dialogue(console, entries);
  } catch (const textio::RunError& error) {
    return textio::report_runtime_error(console, error);
  } catch (const textio::BreakRequested&) {
    // Written past the console, so a second Ctrl-Break cannot interrupt it.
    console.flush();
    io->write_out("^C\n");
    return 255;
  }
  console.flush();
  return 0;
}
