// MASTL on a pseudo-terminal: raw mode while it runs, its own echo, and the
// terminal's settings back afterwards on every way out.
#include <gtest/gtest.h>
#include <signal.h>
#include <termios.h>

#include <string>

#include "cp866.h"
#include "mastl_test_support.h"

namespace floodlight {
namespace {

const std::string kProgram = PROGRAM_PATH;

void expect_restored(const testing::PtyResult& pty) {
  EXPECT_EQ(pty.after_exit.c_lflag, pty.before_start.c_lflag);
  EXPECT_EQ(pty.after_exit.c_iflag, pty.before_start.c_iflag);
  EXPECT_EQ(pty.after_exit.c_cc[VMIN], pty.before_start.c_cc[VMIN]);
}

TEST(MastlTerminal, RawModeOwnEchoAndRestoredTerminal) {
  testing::TempDir dir;
  const testing::PtyResult pty = testing::run_in_pty(
      kProgram, dir.path(),
      {
          {"2\r", 300},
          // A typing slip taken back with Backspace and with the Left arrow.
          {"1x\x7f"
           "00 2y\x1b[D"
           "00\r"},
          // Esc alone clears what was typed; the height follows on the same line.
          {"99", 100},
          {"\x1b", 100},
          {"20\r", 200},
      });
  EXPECT_EQ(pty.run.exit_code, 0) << pty.run.out;
  EXPECT_EQ(pty.while_running.c_lflag & (ICANON | ECHO), 0u);
  EXPECT_EQ(pty.while_running.c_iflag & IXON, 0u);
  EXPECT_NE(pty.before_start.c_lflag & (ICANON | ECHO), 0u);
  expect_restored(pty);

  const std::string& shown = pty.run.out;
  EXPECT_EQ(shown.rfind("\x1b[H\x1b[2J", 0), 0u) << "the screen is cleared first";
  EXPECT_NE(shown.find("EN, лк? 2\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("площадки, м? 1x\b \b00 2y\b \b00\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Высота подвески H=? 99\b \b\b \b20\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Общее число прожекторов ns= 18 \n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Результаты работы программы смотри в файле MASTL2.DOC\n"),
            std::string::npos);
}

TEST(MastlTerminal, CtrlCEndsTheRunWithTheTerminalRestored) {
  testing::TempDir dir;
  const testing::PtyResult pty =
      testing::run_in_pty(kProgram, dir.path(), {{"2\r", 300}, {"100 200\r", 100}, {"2\x03", 300}});
  EXPECT_EQ(pty.run.signal, SIGINT) << pty.run.out;
  expect_restored(pty);
  // The listing holds the lines written before the interruption: the
  // heading, the answers and the lamp table.
  const std::string listing = dir.read("MASTL2.DOC");
  std::size_t lines = 0;
  for (std::size_t at = 0; (at = listing.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
  EXPECT_EQ(lines, 18u);
  EXPECT_EQ(listing.substr(listing.size() - 2), "\r\n");
}

TEST(MastlTerminal, ErrorStopRestoresTheTerminal) {
  testing::TempDir dir;
  const testing::PtyResult pty =
      testing::run_in_pty(kProgram, dir.path(), {{"2\r", 300}, {"100 0\r", 100}, {"20\r", 100}});
  EXPECT_EQ(pty.run.exit_code, 0);
  expect_restored(pty);
  EXPECT_NE(pty.run.out.find("H=? 20\nError 11  at pgm-ctr: "), std::string::npos) << pty.run.out;
}

}  // namespace
}  // namespace floodlight
