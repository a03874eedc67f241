// CRAWLGND typed at on a pseudo-terminal: the Cyrillic shows, Ctrl-C and a
// closed terminal stop the run with the listing lines written so far.
#include <gtest/gtest.h>

#include <string>

#include "crawlgnd_listing.h"
#include "program_runner.h"

namespace {

using crawlgnd::listing_of;
using testing_support::TempDir;

const std::string kProgram = PROGRAM_PATH;

TEST(Crane, OnATerminalCyrillicShowsAndCtrlCStopsWithTheLinesSoFar) {
  TempDir dir;
  testing_support::PtySession session(kProgram, dir);
  ASSERT_TRUE(session.wait_for("Фамилию"));
  session.send("Иванов\rИван\rРоссия\r15 мая\r12\rcrane1\rРДК-25\r");
  ASSERT_TRUE(session.wait_for("груза и грузозахвата:\n"));
  EXPECT_NE(session.transcript().find("          Здравствуйте   Иван  Иванов  !!!\n"),
            std::string::npos);
  session.send("\x03");
  const auto result = session.wait_exit();
  EXPECT_EQ(result.exit_code, 255);
  EXPECT_EQ(result.out.find("Runtime error"), std::string::npos);
  const auto lines = listing_of(dir);
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[13], "                  Принимаем гусеничный кран РДК-25");
  EXPECT_TRUE(session.modes_restored());
}

// A closed terminal ends the run at once by the hang-up signal: the half-typed
// line is not taken, no number reads as 0, and the listing keeps exactly the
// lines it had.
TEST(Crane, ClosedTerminalEndsTheRunByHangUp) {
  TempDir dir;
  testing_support::PtySession session(kProgram, dir);
  ASSERT_TRUE(session.wait_for("Фамилию"));
  session.send("Иванов\rИван\rРоссия\r15 мая\r12\rcrane1\rРДК-25\r");
  ASSERT_TRUE(session.wait_for("груза и грузозахвата:\n"));
  session.send("4 1");
  ASSERT_TRUE(session.wait_for("грузозахвата:\n4 1"));
  const std::string listing = dir.read("crane1.dat");
  ASSERT_FALSE(listing.empty());
  session.close_terminal();
  const auto result = session.wait_exit();
  EXPECT_EQ(result.signal, testing_support::kHangUpSignal);
  EXPECT_EQ(dir.read("crane1.dat"), listing);
}

}  // namespace
