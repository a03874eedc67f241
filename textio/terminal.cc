/*
 * Switches the terminal on standard input to raw mode and puts its settings back however the
 * program ends. The constructor saves them in file-level state, which the destructor, the exit
 * routine and the signal handler share, since the latter two receive no object.
 */
#include "terminal.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>

namespace textio {
namespace {

termios g_saved{};
volatile sig_atomic_t g_saved_valid = 0;

void restore_saved() {
  if (g_saved_valid) tcsetattr(0, TCSADRAIN, &g_saved);
}

void restore_and_reraise(int signal_number) {
  restore_saved();
  g_saved_valid = 0;
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal_number, &action, nullptr);
  // The signal is blocked while its handler runs, so this one takes its default effect when the
  // handler returns.
  raise(signal_number);
}

void install(int signal_number) {
  struct sigaction action {};
  action.sa_handler = restore_and_reraise;
  sigemptyset(&action.sa_mask);
  sigaction(signal_number, &action, nullptr);
}

}  // namespace

RawTerminal::RawTerminal(bool restore_on_interrupt) {
  if (isatty(0) != 1 || tcgetattr(0, &g_saved) != 0) return;
  g_saved_valid = 1;
  static bool at_exit_registered = false;
  if (!at_exit_registered) {
    // std::exit does not destroy automatic objects, so the destructor alone would miss that path.
    std::atexit(restore_saved);
    at_exit_registered = true;
  }
  install(SIGTERM);
  install(SIGHUP);
  install(SIGQUIT);
  if (restore_on_interrupt) install(SIGINT);
  termios raw = g_saved;
  // Only Ctrl-C keeps its signal: Ctrl-Z (the end of the input), Ctrl-\ and the
  // literal-next and discard keys reach the editor as keys.
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
  raw.c_cc[VSUSP] = _POSIX_VDISABLE;
  raw.c_cc[VQUIT] = _POSIX_VDISABLE;
  // With ICRNL off, Enter arrives as 13, not 10.
  raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  active_ = tcsetattr(0, TCSADRAIN, &raw) == 0;
}

RawTerminal::~RawTerminal() {
  restore_saved();
  g_saved_valid = 0;
}

}  // namespace textio
