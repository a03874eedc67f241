// The POSIX platform's files in a temporary folder, and its reading of the
// system's error numbers.
#include <errno.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "cp866.h"
#include "platform.h"
#include "posix_errors.h"

namespace textio {
namespace {

namespace fs = std::filesystem;

TEST(PosixPlatform, SystemErrorsAsFileErrors) {
  struct Case {
    int host_error;
    FileError error;
  };
  const Case kCases[] = {
      {0, FileError::kNone},
      {ENOENT, FileError::kPathNotFound},
      {ENOTDIR, FileError::kPathNotFound},
      {ENAMETOOLONG, FileError::kPathNotFound},
      {EMFILE, FileError::kTooManyOpenFiles},
      {ENFILE, FileError::kTooManyOpenFiles},
      {EACCES, FileError::kAccessDenied},
      {EISDIR, FileError::kAccessDenied},
      {EPERM, FileError::kAccessDenied},
      {ENOSPC, FileError::kDiskFull},
      {EDQUOT, FileError::kDiskFull},
      {EFBIG, FileError::kDiskFull},
      {EROFS, FileError::kWriteProtected},
      {ENXIO, FileError::kNotReady},
      {ENODEV, FileError::kNotReady},
      {EIO, FileError::kDeviceFailure},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(file_error_from_errno(c.host_error), c.error) << c.host_error;
}

// A fresh folder that is the current folder while the test runs.
class InTemporaryFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/platform-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    saved_ = fs::current_path();
    fs::current_path(folder_);
  }
  void TearDown() override {
    fs::current_path(saved_);
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(folder_);
  }
  static std::string read(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  fs::path folder_;
  fs::path saved_;
};

TEST_F(InTemporaryFolder, FilesAreNamedInTheConsoleEncoding) {
  const auto platform = make_process_platform({});
  ASSERT_EQ(platform->console_encoding(), Encoding::kUtf8);  // the tests run in a UTF-8 or C locale
  FileError error = FileError::kAccessDenied;
  const auto file = platform->create_file(cp("плита.dat"), error);
  ASSERT_EQ(error, FileError::kNone);
  EXPECT_EQ(file->write("abc"), FileError::kNone);
  EXPECT_EQ(file->close(), FileError::kNone);
  EXPECT_EQ(read("плита.dat"), "abc");
}

TEST_F(InTemporaryFolder, FilesThatCannotBeCreated) {
  const auto platform = make_process_platform({});
  std::ofstream("locked.dat") << "old";
  fs::permissions("locked.dat", fs::perms::owner_read);
  fs::create_directory("folder.dat");
  FileError error = FileError::kNone;
  EXPECT_EQ(platform->create_file("locked.dat", error), nullptr);
  EXPECT_EQ(error, FileError::kAccessDenied);  // read-only even for root
  EXPECT_EQ(platform->create_file("folder.dat", error), nullptr);
  EXPECT_EQ(error, FileError::kAccessDenied);
  EXPECT_EQ(platform->create_file("missing/x.dat", error), nullptr);
  EXPECT_EQ(error, FileError::kPathNotFound);
  EXPECT_EQ(platform->replace_file("locked.dat", "new"), FileError::kAccessDenied);
  EXPECT_EQ(read("locked.dat"), "old");
}

TEST_F(InTemporaryFolder, ReplacedFileChangesAsAWholeAndLeavesNothingBehind) {
  const auto platform = make_process_platform({});
  EXPECT_EQ(platform->prepare_replaced_file("REPORT.REZ"), FileError::kNone);
  EXPECT_EQ(read("REPORT.REZ"), "");
  std::ofstream("REPORT.REZ") << "old";
  EXPECT_EQ(platform->prepare_replaced_file("REPORT.REZ"), FileError::kNone);
  EXPECT_EQ(read("REPORT.REZ"), "old");  // kept until it is replaced
  EXPECT_EQ(platform->replace_file("REPORT.REZ", "new\r\n"), FileError::kNone);
  EXPECT_EQ(read("REPORT.REZ"), "new\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
}

TEST_F(InTemporaryFolder, InputFileIsCreatedWhenMissingAndReadInBlocks) {
  const auto platform = make_process_platform({});
  FileError error = FileError::kAccessDenied;
  bool created = false;
  auto stream = platform->open_or_create("TASK.DAN", error, created);
  ASSERT_NE(stream, nullptr);
  EXPECT_TRUE(created);
  char buffer[8];
  EXPECT_EQ(stream->read(buffer, sizeof buffer), 0);
  EXPECT_TRUE(fs::exists("TASK.DAN"));
  std::ofstream("task.dan") << "1 2 3 4 5 6 7 8 9";
  stream = platform->open_or_create("task.dan", error, created);
  EXPECT_FALSE(created);
  EXPECT_EQ(stream->read(buffer, sizeof buffer), 8);
  EXPECT_EQ(std::string(buffer, 8), "1 2 3 4 ");
}

// True once a file whose name starts with `prefix` is in the current folder.
bool has_file_starting(const std::string& prefix) {
  for (const auto& entry : fs::directory_iterator(".")) {
    if (entry.path().filename().string().rfind(prefix, 0) == 0) return true;
  }
  return false;
}

// A signal that ends the program while it writes a report removes the
// temporary file first; the earlier report stays as it was.
// A terminal that is gone while the program computes ends it, by the hang-up
// signal, at the next listing line; a terminal still there does not.
TEST(PosixPlatform, ATerminalGoneIsNoticedBeforeAListingLine) {
  for (const bool close_terminal : {true, false}) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      int master = -1;
      int slave = -1;
      if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) _exit(3);
      if (dup2(slave, 0) != 0) _exit(3);
      close(slave);
      const auto platform = make_process_platform({});
      if (close_terminal) close(master);
      platform->notice_hang_up();
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (close_terminal) {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGHUP) << status;
    } else {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
  }
}

TEST_F(InTemporaryFolder, FatalSignalWhileReplacingLeavesTheOldFile) {
  const int kSignals[] = {SIGTERM, SIGHUP, SIGQUIT, SIGINT};
  // Large enough that the signal always comes while it is being written.
  const std::size_t kReportSize = std::size_t{300} << 20;
  const std::string old_report = "the earlier report\r\n";
  for (int signal_number : kSignals) {
    SCOPED_TRACE(strsignal(signal_number));
    for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
    std::ofstream("REPORT.REZ", std::ios::binary) << old_report;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // As started from an interactive shell, and leaving no core behind.
      signal(signal_number, SIG_DFL);
      const rlimit no_core{0, 0};
      setrlimit(RLIMIT_CORE, &no_core);
      // Pages never touched: the report costs no memory of its own.
      void* report = mmap(nullptr, kReportSize, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
      if (report == MAP_FAILED) _exit(2);
      const auto platform = make_process_platform({});
      platform->replace_file("REPORT.REZ",
                             std::string_view(static_cast<const char*>(report), kReportSize));
      _exit(3);  // the report was replaced before the signal came
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!has_file_starting("REPORT.REZ.tmp") && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    kill(child, signal_number);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), signal_number);
    EXPECT_EQ(read("REPORT.REZ"), old_report);
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
  }
}

}  // namespace
}  // namespace textio
