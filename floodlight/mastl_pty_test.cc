// MASTL on a pseudo-terminal: raw mode while it runs, its own echo, and the
// terminal's settings back afterwards on every way out.
#include <gtest/gtest.h>

#include <string>

#include "program_runner.h"

namespace mastl {
namespace {

using testing_support::ProgramSignal;
using testing_support::PtySession;
using testing_support::TempDir;

const std::string kProgram = PROGRAM_PATH;

TEST(MastlTerminal, RawModeOwnEchoAndRestoredTerminal) {
  TempDir dir;
  PtySession pty(kProgram, dir);
  ASSERT_TRUE(pty.wait_for("EN, лк? ")) << pty.transcript();
  const testing_support::TerminalModes raw = pty.modes();
  EXPECT_FALSE(raw.canonical);
  EXPECT_FALSE(raw.echo);
  EXPECT_FALSE(raw.flow_control);
  EXPECT_TRUE(pty.initial_modes().canonical);

  pty.send("2\r");
  ASSERT_TRUE(pty.wait_for("площадки, м? ")) << pty.transcript();
  // A typing slip taken back with Backspace and with the Left arrow.
  pty.send(
      "1x\x7f"
      "00 2y\x1b[D"
      "00\r");
  ASSERT_TRUE(pty.wait_for("H=? ")) << pty.transcript();
  // Esc alone clears what was typed; the height follows on the same line.
  pty.send("99");
  ASSERT_TRUE(pty.wait_for("H=? 99"));
  pty.send("\x1b");
  ASSERT_TRUE(pty.wait_for("H=? 99\b \b\b \b"));
  pty.send("20\r");
  const testing_support::RunResult run = pty.wait_exit();
  EXPECT_EQ(run.exit_code, 0) << run.out;
  EXPECT_TRUE(pty.modes_restored());

  EXPECT_EQ(run.out.rfind("\x1b[H\x1b[2J", 0), 0u) << "the screen is cleared first";
  // Every typed character shows once: the program's echo, not the terminal's.
  EXPECT_NE(run.out.find("EN, лк? 2\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("площадки, м? 1x\b \b00 2y\b \b00\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Высота подвески H=? 99\b \b\b \b20\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Общее число прожекторов ns= 18 \n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Результаты работы программы смотри в файле MASTL2.DOC\n"),
            std::string::npos);
}

TEST(MastlTerminal, CtrlCEndsTheRunWithTheTerminalRestored) {
  TempDir dir;
  PtySession pty(kProgram, dir);
  ASSERT_TRUE(pty.wait_for("EN, лк? "));
  pty.send("2\r");
  ASSERT_TRUE(pty.wait_for("площадки, м? "));
  pty.send("100 200\r");
  ASSERT_TRUE(pty.wait_for("H=? "));
  pty.send("2");
  ASSERT_TRUE(pty.wait_for("H=? 2"));
  pty.send("\x03");
  const testing_support::RunResult run = pty.wait_exit();
  EXPECT_EQ(run.signal, testing_support::kInterruptSignal) << run.out;
  EXPECT_TRUE(pty.modes_restored());
  // The listing holds every line written before the interruption: the
  // heading, the answers and the lamp table.
  const auto lines = testing_support::listing_lines(dir.read("MASTL2.DOC"));
  EXPECT_EQ(lines.size(), 18u);
  EXPECT_EQ(lines.back().find("<no CR LF>"), std::string::npos);
}

TEST(MastlTerminal, ErrorStopRestoresTheTerminal) {
  TempDir dir;
  PtySession pty(kProgram, dir);
  ASSERT_TRUE(pty.wait_for("EN, лк? "));
  pty.send("2\r");
  ASSERT_TRUE(pty.wait_for("площадки, м? "));
  pty.send("100 0\r");
  ASSERT_TRUE(pty.wait_for("H=? "));
  pty.send("20\r");
  const testing_support::RunResult run = pty.wait_exit();
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_TRUE(pty.modes_restored());
  EXPECT_NE(run.out.find("H=? 20\nError 11  at pgm-ctr: "), std::string::npos) << run.out;
}

// A closed terminal ends the run at once by the hang-up signal: the height
// being typed is not taken, and the listing keeps exactly the lines it had.
TEST(MastlTerminal, ClosedTerminalEndsTheRunByHangUp) {
  TempDir dir;
  PtySession pty(kProgram, dir);
  ASSERT_TRUE(pty.wait_for("EN, лк? "));
  pty.send("2\r");
  ASSERT_TRUE(pty.wait_for("площадки, м? "));
  pty.send("100 200\r");
  ASSERT_TRUE(pty.wait_for("H=? "));
  pty.send("2");
  ASSERT_TRUE(pty.wait_for("H=? 2"));
  const std::string listing = dir.read("MASTL2.DOC");
  ASSERT_FALSE(listing.empty());
  pty.close_terminal();
  const testing_support::RunResult run = pty.wait_exit();
  EXPECT_EQ(run.signal, testing_support::kHangUpSignal);
  EXPECT_EQ(dir.read("MASTL2.DOC"), listing);
}

// A stop from outside gives the terminal back as the session started it; the
// continue brings the key mode back and the answer goes on where it was, so
// the run ends with the listing of the same answers typed without a stop.
TEST(MastlTerminal, StopFromOutsideGivesTheTerminalBackAndTheAnswerGoesOn) {
  TempDir redirected;
  ASSERT_EQ(testing_support::run_program(kProgram, "20\n100 200\n20\n", redirected).exit_code, 0);

  TempDir dir;
  PtySession pty(kProgram, dir);
  ASSERT_TRUE(pty.wait_for("EN, лк? "));
  ASSERT_TRUE(pty.wait_for_raw_mode());
  pty.send("2");
  ASSERT_TRUE(pty.wait_for("EN, лк? 2"));
  pty.send_signal(ProgramSignal::kTerminalStop);
  ASSERT_TRUE(pty.wait_until_stopped());
  EXPECT_TRUE(pty.modes_restored());
  pty.send_signal(ProgramSignal::kContinue);
  ASSERT_TRUE(pty.wait_until_running());
  ASSERT_TRUE(pty.wait_for_raw_mode());
  pty.send("0\r100 200\r20\r");
  const testing_support::RunResult run = pty.wait_exit();
  EXPECT_EQ(run.exit_code, 0) << run.out;
  EXPECT_TRUE(pty.modes_restored());
  EXPECT_EQ(dir.read("MASTL2.DOC"), redirected.read("MASTL2.DOC"));
}

}  // namespace
}  // namespace mastl
