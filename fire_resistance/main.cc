// SLABFIRE: the fire-resistance limit of a flat reinforced-concrete floor slab.
#include <memory>

#include "console.h"
#include "entry_reader.h"
#include "run_error.h"
#include "slab_dialogue.h"
#include "slab_editor.h"
#include "terminal.h"

int main() {
  const std::unique_ptr<textio::ConsoleIo> io = textio::make_process_console(true);
  // Ctrl-C is the program's own Ctrl-Break, so SIGINT is not a restoring signal.
  textio::RawTerminal raw_terminal(false);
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
