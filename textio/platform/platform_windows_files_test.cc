// The Windows platform's files in a temporary folder, and its streams when
// they are redirected.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "cp866.h"
#include "platform.h"

namespace textio {
namespace {

namespace fs = std::filesystem;

// A fresh folder that is the current folder while the test runs.
class InTemporaryFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    static int count = 0;
    folder_ =
        fs::temp_directory_path() /
        ("platform-test-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++count));
    fs::create_directories(folder_);
    saved_ = fs::current_path();
    fs::current_path(folder_);
  }
  void TearDown() override {
    fs::current_path(saved_);
    for (const auto& entry : fs::recursive_directory_iterator(folder_)) {
      SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    fs::remove_all(folder_);
  }
  static std::string read(const fs::path& name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static void write(const fs::path& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
  }
  static void make_read_only(const fs::path& name) {
    ASSERT_TRUE(SetFileAttributesW(name.c_str(), FILE_ATTRIBUTE_READONLY));
  }
  static long entries() {
    return std::distance(fs::directory_iterator("."), fs::directory_iterator());
  }
  fs::path folder_;
  fs::path saved_;
};

TEST_F(InTemporaryFolder, Cp866NamesBecomeUnicodeNames) {
  const auto platform = make_process_platform({});
  FileError error = FileError::kAccessDenied;
  const auto file = platform->create_file(cp("плита.dat"), error);
  ASSERT_EQ(error, FileError::kNone);
  EXPECT_EQ(file->write("abc"), FileError::kNone);
  EXPECT_EQ(file->close(), FileError::kNone);
  EXPECT_EQ(read(L"плита.dat"), "abc");
  // "e:\" + a folder: the path in the current folder has "/" between its parts.
  fs::create_directory("sub");
  const auto nested = platform->create_file("sub/slab.dat", error);
  ASSERT_EQ(error, FileError::kNone);
  EXPECT_EQ(nested->close(), FileError::kNone);
  EXPECT_TRUE(fs::exists("sub\\slab.dat"));
}

TEST_F(InTemporaryFolder, FilesThatCannotBeCreated) {
  const auto platform = make_process_platform({});
  write("locked.dat", "old");
  make_read_only("locked.dat");
  fs::create_directory("folder.dat");
  write("SOLE1.exe", "program");
  write("keep.txt", "kept");
  struct Case {
    std::string path;
    FileError error;
  };
  const Case kCases[] = {
      {"locked.dat", FileError::kAccessDenied},  // read-only
      {"folder.dat", FileError::kAccessDenied},
      {"missing/x.dat", FileError::kPathNotFound},
      {"bad\"name.dat", FileError::kAccessDenied},  // an invalid name
      {"con.dat", FileError::kAccessDenied},        // a device, not a file here
      {"c:/x.dat", FileError::kAccessDenied},       // another drive's folder
      // Names that end in blanks or points, which the system would drop.
      {"SOLE1.exe" + std::string(67, ' '), FileError::kAccessDenied},
      {"keep.txt" + std::string(68, ' '), FileError::kAccessDenied},
      {"keep.txt" + std::string(68, '.'), FileError::kAccessDenied},
      {"folder.dat./x.dat", FileError::kAccessDenied},
  };
  for (const Case& c : kCases) {
    FileError error = FileError::kNone;
    EXPECT_EQ(platform->create_file(c.path, error), nullptr) << c.path;
    EXPECT_EQ(error, c.error) << c.path;
  }
  EXPECT_EQ(platform->prepare_replaced_file("locked.dat"), FileError::kAccessDenied);
  EXPECT_EQ(platform->replace_file("locked.dat", "new"), FileError::kAccessDenied);
  EXPECT_EQ(read("locked.dat"), "old");
  EXPECT_EQ(read("SOLE1.exe"), "program");
  EXPECT_EQ(read("keep.txt"), "kept");
  EXPECT_TRUE(fs::is_empty("folder.dat"));
  EXPECT_EQ(entries(), 4);
}

TEST_F(InTemporaryFolder, ReplacedFileChangesAsAWholeAndLeavesNothingBehind) {
  const auto platform = make_process_platform({});
  EXPECT_EQ(platform->prepare_replaced_file("REPORT.REZ"), FileError::kNone);
  EXPECT_EQ(read("REPORT.REZ"), "");
  write("REPORT.REZ", "old");
  EXPECT_EQ(platform->prepare_replaced_file("REPORT.REZ"), FileError::kNone);
  EXPECT_EQ(read("REPORT.REZ"), "old");  // kept until it is replaced
  EXPECT_EQ(platform->replace_file("REPORT.REZ", "new\r\n"), FileError::kNone);
  EXPECT_EQ(read("REPORT.REZ"), "new\r\n");
  EXPECT_EQ(entries(), 1);
  // A replacement that cannot be made leaves no temporary file either: none
  // made in a missing folder, and the one written beside a folder in the way
  // removed.
  EXPECT_EQ(platform->replace_file("missing/REPORT.REZ", "new"), FileError::kPathNotFound);
  fs::create_directory("folder.rez");
  EXPECT_EQ(platform->replace_file("folder.rez", "new"), FileError::kAccessDenied);
  EXPECT_TRUE(fs::is_directory("folder.rez"));
  EXPECT_EQ(entries(), 2);
}

// The fixed names are found whatever the case of the file's name.
TEST_F(InTemporaryFolder, FixedNamesAreFoundWhateverTheirCase) {
  const auto platform = make_process_platform({});
  write("task.dan", "1 2 3");
  FileError error = FileError::kAccessDenied;
  bool created = true;
  const auto task = platform->open_or_create("TASK.DAN", error, created);
  ASSERT_NE(task, nullptr);
  EXPECT_FALSE(created);
  char buffer[8];
  EXPECT_EQ(task->read(buffer, sizeof buffer), 5);
  EXPECT_EQ(std::string(buffer, 5), "1 2 3");
  write("Report.Rez", "old");
  EXPECT_EQ(platform->replace_file("REPORT.REZ", "new"), FileError::kNone);
  EXPECT_EQ(entries(), 2);
  EXPECT_EQ(read("report.rez"), "new");
  write("mastl2.doc", "old");
  const auto listing = platform->create_file("MASTL2.DOC", error);
  ASSERT_NE(listing, nullptr);
  EXPECT_EQ(listing->close(), FileError::kNone);
  EXPECT_EQ(read("mastl2.doc"), "");
  EXPECT_EQ(entries(), 3);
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
  write("task.dan", "1 2 3 4 5 6 7 8 9");
  stream = platform->open_or_create("task.dan", error, created);
  EXPECT_FALSE(created);
  EXPECT_EQ(stream->read(buffer, sizeof buffer), 8);
  EXPECT_EQ(std::string(buffer, 8), "1 2 3 4 ");
}

// The tests run with redirected streams: no console, so UTF-8 both ways.
TEST(WindowsPlatform, RedirectedStreamsWithoutAConsoleSpeakUtf8) {
  if (GetConsoleWindow() != nullptr || GetConsoleOutputCP() != 0) {
    GTEST_SKIP() << "started with a console";
  }
  const auto platform = make_process_platform({});
  EXPECT_EQ(platform->console_encoding(), Encoding::kUtf8);
  EXPECT_EQ(platform->input_encoding(), Encoding::kUtf8);
  EXPECT_FALSE(platform->output_is_terminal());
  EXPECT_EQ(platform->finish(0), 0);  // no console of its own: no closing wait
}

}  // namespace
}  // namespace textio
