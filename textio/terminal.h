// Raw keyboard mode for the programs with their own line editors.
#pragma once

namespace textio {

// While alive, a terminal on standard input is in non-canonical, no-echo mode
// with flow control off (Ctrl-S is a key), one byte per read; of the signal
// keys only Ctrl-C stays (Ctrl-Z, the end of the input, is a key). The settings are
// restored when it ends, at exit, and on SIGTERM, SIGHUP and SIGQUIT (and on
// SIGINT when `restore_on_interrupt`, for programs that let Ctrl-C end them the
// default way) before the signal takes its usual effect. Without a terminal it
// does nothing.
class RawTerminal {
 public:
  explicit RawTerminal(bool restore_on_interrupt);
  RawTerminal(const RawTerminal&) = delete;
  RawTerminal& operator=(const RawTerminal&) = delete;
  ~RawTerminal();

  // True when standard input is a terminal now in raw mode.
  bool active() const { return active_; }

 private:
  bool active_ = false;
};

}  // namespace textio
