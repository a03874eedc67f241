// SLABFIRE on a pseudo-terminal: its own raw keyboard mode while it runs, its
// echo, and the terminal as it found it after every way out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_runner.h"

namespace {

using testing_support::ProgramSignal;
using testing_support::PtySession;
using testing_support::RunResult;
using testing_support::TempDir;
using testing_support::TerminalModes;

const char kFirstPrompt[] = "Введите свою фамилию (русск.)\n";

void expect_raw(const TerminalModes& modes) {
  EXPECT_FALSE(modes.canonical);
  EXPECT_FALSE(modes.echo);
  EXPECT_FALSE(modes.flow_control);
}

// The entries of the worked example up to the final wait.
const std::vector<std::string> kWorkedExample = {
    "Иванов",      "Пётр",    "Россия", "12",     "15 мая",   "",
    "slab1",       "2",       "0.75",   "3 2400", "0.62 0.5", "1.20 -3.5e-4",
    "0.71 8.4e-4", "390 2.1", "500",    "1",      "4 0.012",  "0.02",
    "0.2",         "",        "1"};

// Types entries from `first` on, Enter being CR as a terminal sends it.
void type_worked_example(PtySession& session, std::size_t first = 0) {
  for (std::size_t i = first; i < kWorkedExample.size(); ++i)
    session.send(kWorkedExample[i] + "\r");
}

TEST(SlabFireTerminal, RawModeEchoAndRestoreAfterTheNormalEnd) {
  TempDir dir;
  PtySession session(PROGRAM_PATH, dir);
  ASSERT_TRUE(session.wait_for(kFirstPrompt));
  expect_raw(session.modes());
  // Ctrl-S deletes (flow control is off) and Backspace 0x7F too.
  session.send("Ивак\x7fнп\x13ов\r");
  ASSERT_TRUE(session.wait_for("Введите свое имя\n"));
  EXPECT_NE(session.transcript().find(std::string(kFirstPrompt) + "Ивак\b \bнп\b \bов\n"),
            std::string::npos);
  type_worked_example(session, 1);
  ASSERT_TRUE(session.wait_for("Нажмите <ENTER> для выхода в NORTON\n"));
  expect_raw(session.modes());
  session.send("bye\r");
  const RunResult result = session.wait_exit();
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_NE(result.out.find("NORTON\nbye\n"), std::string::npos);
  EXPECT_TRUE(session.modes_restored());
  EXPECT_EQ(testing_support::listing_lines(dir.read("slab1.dat")).size(), 70u);
}

TEST(SlabFireTerminal, RestoredAfterAnErrorStop) {
  TempDir dir;
  PtySession session(PROGRAM_PATH, dir);
  ASSERT_TRUE(session.wait_for(kFirstPrompt));
  session.send("Иванов\rПётр\rРоссия\r12а\r");
  const RunResult result = session.wait_exit();
  EXPECT_EQ(result.exit_code, 106);
  EXPECT_NE(result.out.find("12а\nRuntime error 106 at "), std::string::npos);
  EXPECT_TRUE(session.modes_restored());
}

TEST(SlabFireTerminal, CtrlCWritesCaretCAndRestores) {
  TempDir dir;
  PtySession session(PROGRAM_PATH, dir);
  ASSERT_TRUE(session.wait_for(kFirstPrompt));
  session.send("Ива");
  ASSERT_TRUE(session.wait_for("Ива"));
  session.send("\x03");
  const RunResult result = session.wait_exit();
  EXPECT_EQ(result.exit_code, 255);
  EXPECT_EQ(result.signal, 0);
  const std::string tail = "Ива^C\n";
  ASSERT_GE(result.out.size(), tail.size());
  EXPECT_EQ(result.out.substr(result.out.size() - tail.size()), tail);
  EXPECT_TRUE(session.modes_restored());
}

TEST(SlabFireTerminal, CtrlCAfterTheListingKeepsItsLines) {
  TempDir dir;
  PtySession session(PROGRAM_PATH, dir);
  ASSERT_TRUE(session.wait_for(kFirstPrompt));
  type_worked_example(session);
  ASSERT_TRUE(session.wait_for("Нажмите <ENTER> для выхода в NORTON\n"));
  session.send("\x03");
  const RunResult result = session.wait_exit();
  EXPECT_EQ(result.exit_code, 255);
  EXPECT_EQ(testing_support::listing_lines(dir.read("slab1.dat")).size(), 70u);
  EXPECT_TRUE(session.modes_restored());
}

// Ctrl-Z ends the input as at the end of a file: the entry keeps what was
// typed, every later number reads as 0 (so the diffusivity is 0 / 0) and the
// terminal comes back as it was.
TEST(SlabFireTerminal, CtrlZIsTheEndOfTheInputNotTheSuspendKey) {
  TempDir dir;
  PtySession session(PROGRAM_PATH, dir);
  ASSERT_TRUE(session.wait_for(kFirstPrompt));
  session.send("Ива");
  ASSERT_TRUE(session.wait_for("Ива"));
  session.send("\x1a");
  const RunResult result = session.wait_exit();
  EXPECT_EQ(result.exit_code, 207);
  EXPECT_EQ(result.signal, 0);
  EXPECT_NE(result.out.find(std::string(kFirstPrompt) + "Ива\n"), std::string::npos);
  EXPECT_EQ(testing_support::listing_lines(dir.read(".dat")).size(), 54u);
  EXPECT_TRUE(session.modes_restored());
  EXPECT_EQ(session.modes().suspend_key, 0x1A);
}

// A screen that can no longer be written loses its text; the run goes on to
// its end, and the keyboard is given back as it was.
TEST(SlabFireTerminal, ClosedScreenLosesItsTextAndTheRunGoesOn) {
  TempDir dir;
  PtySession session(PROGRAM_PATH, dir, {}, /*screen_on_closed_pipe=*/true);
  ASSERT_TRUE(session.wait_for_raw_mode());
  std::string keys;
  for (const std::string& entry : kWorkedExample) keys += entry + "\r";
  session.send(keys + "\r");
  const RunResult result = session.wait_exit();
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(testing_support::listing_lines(dir.read("slab1.dat")).size(), 70u);
  EXPECT_TRUE(session.modes_restored());
}

// A closed terminal ends the run at once by the hang-up signal: the entry
// being typed is not taken, no later number reads as 0, and the listing keeps
// exactly the lines it had.
TEST(SlabFireTerminal, ClosedTerminalEndsTheRunByHangUp) {
  TempDir dir;
  PtySession session(PROGRAM_PATH, dir);
  ASSERT_TRUE(session.wait_for(kFirstPrompt));
  // The entries up to the required limit, which is left half typed.
  for (std::size_t i = 0; i < 8; ++i) session.send(kWorkedExample[i] + "\r");
  ASSERT_TRUE(session.wait_for("перекрытия/покрытия:\n"));
  session.send("0.7");
  ASSERT_TRUE(session.wait_for("перекрытия/покрытия:\n0.7"));
  const std::string listing = dir.read("slab1.dat");
  ASSERT_FALSE(listing.empty());
  session.close_terminal();
  const RunResult result = session.wait_exit();
  EXPECT_EQ(result.signal, testing_support::kHangUpSignal);
  EXPECT_EQ(dir.read("slab1.dat"), listing);
}

// A stop from outside gives the terminal back as the session started it; the
// continue brings the key mode back and the entry goes on where it was, so
// the run ends with the listing of the same keys typed without a stop.
TEST(SlabFireTerminal, StopFromOutsideGivesTheTerminalBackAndTheEntryGoesOn) {
  std::string keys;
  for (const std::string& entry : kWorkedExample) keys += entry + "\n";
  TempDir redirected;
  ASSERT_EQ(testing_support::run_program(PROGRAM_PATH, keys + "\n", redirected).exit_code, 0);

  TempDir dir;
  PtySession session(PROGRAM_PATH, dir);
  ASSERT_TRUE(session.wait_for(kFirstPrompt));
  ASSERT_TRUE(session.wait_for_raw_mode());
  session.send("Ива");
  ASSERT_TRUE(session.wait_for(std::string(kFirstPrompt) + "Ива"));
  session.send_signal(ProgramSignal::kTerminalStop);
  ASSERT_TRUE(session.wait_until_stopped());
  EXPECT_TRUE(session.modes_restored());
  session.send_signal(ProgramSignal::kContinue);
  ASSERT_TRUE(session.wait_until_running());
  ASSERT_TRUE(session.wait_for_raw_mode());
  expect_raw(session.modes());
  session.send("нов\r");
  type_worked_example(session, 1);
  ASSERT_TRUE(session.wait_for("Нажмите <ENTER> для выхода в NORTON\n"));
  session.send("\r");
  const RunResult result = session.wait_exit();
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_TRUE(session.modes_restored());
  EXPECT_EQ(dir.read("slab1.dat"), redirected.read("slab1.dat"));
}

}  // namespace
