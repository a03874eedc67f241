// SLABFIRE on a pseudo-terminal: its own raw keyboard mode while it runs, its
// echo, and the terminal as it found it after every way out.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "program_runner.h"

namespace {

using testing_support::PtySession;
using testing_support::RunResult;
using testing_support::TempDir;

const char kFirstPrompt[] = "Введите свою фамилию (русск.)\n";

void expect_raw(const termios& t) {
  EXPECT_EQ(t.c_lflag & ICANON, 0u);
  EXPECT_EQ(t.c_lflag & ECHO, 0u);
  EXPECT_EQ(t.c_iflag & IXON, 0u);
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
  expect_raw(session.settings());
  // Ctrl-S deletes (flow control is off) and Backspace 0x7F too.
  session.send("Ивак\x7fнп\x13ов\r");
  ASSERT_TRUE(session.wait_for("Введите свое имя\n"));
  EXPECT_NE(session.transcript().find(std::string(kFirstPrompt) + "Ивак\b \bнп\b \bов\n"),
            std::string::npos);
  type_worked_example(session, 1);
  ASSERT_TRUE(session.wait_for("Нажмите <ENTER> для выхода в NORTON\n"));
  expect_raw(session.settings());
  session.send("bye\r");
  const RunResult result = session.wait_exit();
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_NE(result.out.find("NORTON\nbye\n"), std::string::npos);
  EXPECT_TRUE(testing_support::same_modes(session.settings(), session.initial_settings()));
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
  EXPECT_TRUE(testing_support::same_modes(session.settings(), session.initial_settings()));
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
  EXPECT_TRUE(testing_support::same_modes(session.settings(), session.initial_settings()));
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
  EXPECT_TRUE(testing_support::same_modes(session.settings(), session.initial_settings()));
}

// SLABFIRE on a pseudo-terminal set up as a Linux terminal usually is, Ctrl-Z
// being the shell's suspend key; its standard output either on the terminal
// or on a pipe that nobody reads.
class UsualTerminal {
 public:
  UsualTerminal(const TempDir& dir, bool screen_on_closed_pipe) {
    termios t{};
    t.c_iflag = ICRNL | IXON;
    t.c_cflag = CS8 | CREAD;
    t.c_lflag = ICANON | ECHO | ECHOE | ECHOK | ISIG | IEXTEN;
    for (auto& c : t.c_cc) c = _POSIX_VDISABLE;
    t.c_cc[VINTR] = 0x03;
    t.c_cc[VQUIT] = 0x1C;
    t.c_cc[VSUSP] = 0x1A;
    t.c_cc[VEOF] = 0x04;
    t.c_cc[VERASE] = 0x7F;
    t.c_cc[VKILL] = 0x15;
    t.c_cc[VMIN] = 1;
    cfsetispeed(&t, B38400);
    cfsetospeed(&t, B38400);
    initial_ = t;
    int screen[2] = {-1, -1};
    if (screen_on_closed_pipe && pipe(screen) != 0) return;
    pid_ = forkpty(&master_, nullptr, &t, nullptr);
    if (pid_ == 0) {
      if (screen_on_closed_pipe) {
        close(screen[0]);
        dup2(screen[1], 1);
        close(screen[1]);
      }
      if (chdir(dir.path().c_str()) != 0) _exit(126);
      setenv("LC_ALL", "C.UTF-8", 1);
      execl(PROGRAM_PATH, PROGRAM_PATH, static_cast<char*>(nullptr));
      _exit(127);
    }
    if (screen_on_closed_pipe) {
      close(screen[0]);
      close(screen[1]);
    }
  }
  ~UsualTerminal() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }

  termios settings() const {
    termios t{};
    tcgetattr(master_, &t);
    return t;
  }
  const termios& initial() const { return initial_; }
  // Waits until the program has put the terminal in its own keyboard mode.
  bool wait_raw() {
    return wait_until([&] { return (settings().c_lflag & ICANON) == 0; });
  }
  void send(const std::string& bytes) {
    if (write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
      ADD_FAILURE() << "cannot type";
    }
  }
  bool wait_for(const std::string& needle) {
    return wait_until([&] { return screen_.find(needle) != std::string::npos; });
  }
  // The exit code, or -1 when the program has not ended by itself in 5 s.
  int wait_exit() {
    int status = 0;
    const bool ended = wait_until([&] { return waitpid(pid_, &status, WNOHANG) == pid_; });
    if (!ended) return -1;
    pid_ = -1;
    if (WIFSIGNALED(status)) ADD_FAILURE() << "ended by signal " << WTERMSIG(status);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  // Reads the screen until `done` holds or 5 s have passed.
  template <typename Done>
  bool wait_until(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      pump();
    }
    return true;
  }
  void pump() {
    pollfd fd{master_, POLLIN, 0};
    char buffer[4096];
    if (poll(&fd, 1, 10) > 0 && (fd.revents & POLLIN) != 0) {
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n > 0) {
        screen_.append(buffer, static_cast<std::size_t>(n));
        return;
      }
    }
    // Nothing to read (or the terminal already closed by the program).
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }

  int pid_ = -1;
  int master_ = -1;
  termios initial_{};
  std::string screen_;
};

// Ctrl-Z ends the input as at the end of a file: the entry keeps what was
// typed, every later number reads as 0 (so the diffusivity is 0 / 0) and the
// terminal comes back as it was.
TEST(SlabFireTerminal, CtrlZIsTheEndOfTheInputNotTheSuspendKey) {
  TempDir dir;
  UsualTerminal terminal(dir, false);
  ASSERT_TRUE(terminal.wait_raw());
  ASSERT_TRUE(terminal.wait_for(kFirstPrompt));
  terminal.send("Ива");
  ASSERT_TRUE(terminal.wait_for("Ива"));
  terminal.send("\x1a");
  EXPECT_EQ(terminal.wait_exit(), 207);
  EXPECT_TRUE(terminal.wait_for(std::string(kFirstPrompt) + "Ива\n"));
  EXPECT_EQ(testing_support::listing_lines(dir.read(".dat")).size(), 54u);
  EXPECT_TRUE(testing_support::same_modes(terminal.settings(), terminal.initial()));
  EXPECT_EQ(terminal.settings().c_cc[VSUSP], 0x1A);
}

// A screen that can no longer be written loses its text; the run goes on to
// its end, and the keyboard is given back as it was.
TEST(SlabFireTerminal, ClosedScreenLosesItsTextAndTheRunGoesOn) {
  TempDir dir;
  UsualTerminal terminal(dir, true);
  ASSERT_TRUE(terminal.wait_raw());
  std::string keys;
  for (const std::string& entry : kWorkedExample) keys += entry + "\r";
  terminal.send(keys + "\r");
  EXPECT_EQ(terminal.wait_exit(), 0);
  EXPECT_EQ(testing_support::listing_lines(dir.read("slab1.dat")).size(), 70u);
  EXPECT_TRUE(testing_support::same_modes(terminal.settings(), terminal.initial()));
}

}  // namespace
