// SOLE1 held at the moment its new report has just been made beside the old
// one: what the new file lets others do, and how every fatal signal that
// comes then ends the run.
#include <gtest/gtest.h>
#include <signal.h>
#include <string.h>
#include <sys/stat.h>

#include <map>
#include <string>

#include "program_runner.h"
#include "sole1_column_task.h"

namespace {

using sole1::column_task::column_report;
using sole1::column_task::kColumnTask;
using testing_support::RunResult;
using testing_support::TempDir;

const char kKeyboard[] = "2.0 2.4\n0\n";
const char kOldReport[] = "the earlier report\r\n";
const char kTemporaryPrefix[] = "SOLE1.REZ.";

// The permission bits of every file in `dir` whose name starts with `prefix`.
std::map<std::string, mode_t> modes_of(const TempDir& dir, const std::string& prefix) {
  std::map<std::string, mode_t> modes;
  for (const auto& [name, bytes] : dir.contents()) {
    struct stat info {};
    if (name.rfind(prefix, 0) == 0 && stat(dir.file(name).c_str(), &info) == 0)
      modes[name] = info.st_mode & 07777;
  }
  return modes;
}

// Sets the file mode mask of this process for the lifetime of the object; the
// program started meanwhile inherits it.
class FileModeMask {
 public:
  explicit FileModeMask(mode_t mask) : saved_(umask(mask)) {}
  ~FileModeMask() { umask(saved_); }

 private:
  mode_t saved_;
};

// While it is written, the new report lets nobody but its owner read it, and
// nobody more than the old report did, whatever the file mode mask; it gets
// its final permissions (the old report's, or a new file's) before it takes
// the old one's place.
TEST(Sole1Report, TheNewReportIsPrivateFromItsCreation) {
  struct Case {
    bool old_report;
    mode_t old_mode;
    mode_t mask;
    mode_t while_written;
    mode_t final_mode;
  };
  const Case kCases[] = {
      {true, 0600, 022, 0600, 0600},  // a private report under the usual mask
      {true, 0640, 0, 0600, 0640},   {true, 0644, 022, 0600, 0644},
      {true, 0200, 022, 0200, 0200},  // write-only: stricter than 0600
      {false, 0, 022, 0600, 0644},   {false, 0, 0, 0600, 0666},
      {false, 0, 077, 0600, 0600},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << std::oct << "old " << (c.old_report ? c.old_mode : 07777)
                                    << " mask " << c.mask);
    TempDir dir;
    dir.write("SOLE1.DAN", kColumnTask);
    if (c.old_report) {
      dir.write("SOLE1.REZ", kOldReport);
      chmod(dir.file("SOLE1.REZ").c_str(), c.old_mode);
    }
    const FileModeMask mask(c.mask);
    std::map<std::string, mode_t> held_modes;
    bool held = false;
    const RunResult run = testing_support::run_held_at_file(
        PROGRAM_PATH, kKeyboard, dir, kTemporaryPrefix,
        [&](int) { held_modes = modes_of(dir, kTemporaryPrefix); }, held);
    ASSERT_TRUE(held);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    ASSERT_EQ(held_modes.size(), 1u);
    EXPECT_EQ(held_modes.begin()->second, c.while_written);
    EXPECT_EQ(modes_of(dir, "SOLE1.REZ"),
              (std::map<std::string, mode_t>{{"SOLE1.REZ", c.final_mode}}));
    EXPECT_EQ(dir.read("SOLE1.REZ"), column_report(false));
  }
}

// Every signal that would end a program, and that it was not started to
// ignore, ends SOLE1 by that signal when it comes as the report is written:
// the temporary file is gone and the old report stays whole.
TEST(Sole1Report, EveryFatalSignalWhileTheReportIsWrittenLeavesNoTemporaryFile) {
  const int kSignals[] = {SIGTERM, SIGHUP,    SIGINT,  SIGQUIT,  SIGUSR1, SIGUSR2,
                          SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU,  SIGIO,   SIGPWR,
                          SIGSYS,  SIGABRT,   SIGTRAP, SIGRTMIN, SIGRTMAX};
  for (const int signal_number : kSignals) {
    SCOPED_TRACE(strsignal(signal_number));
    TempDir dir;
    dir.write("SOLE1.DAN", kColumnTask);
    dir.write("SOLE1.REZ", kOldReport);
    bool held = false;
    const RunResult run = testing_support::run_held_at_file(
        PROGRAM_PATH, kKeyboard, dir, kTemporaryPrefix, [&](int pid) { kill(pid, signal_number); },
        held);
    ASSERT_TRUE(held);
    EXPECT_EQ(run.signal, signal_number) << "exit code " << run.exit_code;
    EXPECT_EQ(dir.contents(), (std::map<std::string, std::string>{{"SOLE1.DAN", kColumnTask},
                                                                  {"SOLE1.REZ", kOldReport}}));
  }
}

}  // namespace
