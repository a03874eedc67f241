#include "listing.h"

#include <gtest/gtest.h>

#include "fake_platform.h"
#include "run_error.h"

namespace textio {
namespace {

TEST(Listing, RunTimeErrorNumbersOfFileFailures) {
  struct Case {
    FileError error;
    int number;
  };
  const Case kCases[] = {
      {FileError::kPathNotFound, 3},     {FileError::kTooManyOpenFiles, 4},
      {FileError::kAccessDenied, 5},     {FileError::kDiskFull, 101},
      {FileError::kWriteProtected, 150}, {FileError::kNotReady, 152},
      {FileError::kDeviceFailure, 160},
  };
  for (const Case& c : kCases) EXPECT_EQ(file_error_number(c.error), c.number);
}

TEST(Listing, DrivePathsLandInTheCurrentFolder) {
  EXPECT_EQ(drive_path_in_folder("e:\\crane1.dat"), "crane1.dat");
  EXPECT_EQ(drive_path_in_folder("E:\\sub\\name.dat"), "sub/name.dat");
  EXPECT_EQ(drive_path_in_folder("e:\\\\x.dat"), "/x.dat");
  EXPECT_EQ(drive_path_in_folder("c:\\x.dat"), "c:/x.dat");
  EXPECT_EQ(drive_path_in_folder("e:\\" + std::string(100, 'n') + ".dat"), std::string(76, 'n'));
}

// The listing of a typed name, as CRAWLGND and SLABFIRE create it: the path
// "e:\" + name + ".dat", cut to the 79 characters the system is given, must
// stay inside the current folder, the root of drive E:. Any other is refused
// as path not found, at the listing's stopping place, before anything is
// opened.
TEST(Listing, TypedNamesStayInTheCurrentFolder) {
  const std::string n70(70, 'n');
  const std::string n72(72, 'n');
  std::string cut_to_a_climb;  // ".." is all the cut leaves of its last part
  for (int i = 0; i < 10; ++i) cut_to_a_climb += "sub\\..\\";
  cut_to_a_climb += ".\\.\\..x";
  struct Case {
    std::string typed;
    std::string created;  // the path the file is created at; empty: refused
  };
  const Case kCases[] = {
      {"crane1", "crane1.dat"},
      {"sub\\x", "sub/x.dat"},
      {"sub\\..\\x", "sub/../x.dat"},
      {".\\sub\\.\\..\\x", "./sub/./../x.dat"},
      {"sub\\\\x", "sub//x.dat"},
      {"..", "...dat"},  // a name of three points and "dat"
      {"\\x", ""},       // e:\\x
      {"\\dev\\x", ""},
      {"/x", ""},
      {"..\\x", ""},
      {"..\\", ""},
      {"sub\\..\\..\\x", ""},
      {"sub/../../x", ""},
      {"./../x", ""},
      // Cut so that ".dat" goes: the cut path still climbs.
      {"..\\..\\" + n70, ""},
      // The climb lies beyond the cut: the path the system is given stays in.
      {"sub\\" + n72 + "\\..\\..\\x", "sub/" + n72},
      {cut_to_a_climb, ""},
      // Blanks at the end are part of a name here (the Windows rules refuse them).
      {"SOLE1.exe" + std::string(67, ' '), "SOLE1.exe" + std::string(67, ' ')},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.typed);
    FakePlatform platform("");
    Listing listing(platform, file_error_number);
    listing.set_place(0x0207);
    try {
      listing.create(drive_path_in_folder("e:\\" + c.typed + ".dat"));
      EXPECT_EQ(platform.files, (std::map<std::string, std::string>{{c.created, ""}}));
    } catch (const RunError& error) {
      EXPECT_EQ(c.created, "") << "refused";
      EXPECT_EQ(error.code, 3);
      EXPECT_EQ(error.where, 0x0207);
      EXPECT_TRUE(platform.files.empty());
    }
  }
}

// A name cut short at a NUL would name another file: it is refused before any
// file is created or touched.
TEST(Listing, ANameHoldingANulIsRefused) {
  FakePlatform platform("");
  platform.files["notes.txt"] = "kept";
  Listing listing(platform, file_error_number);
  listing.set_place(0x0202);
  try {
    listing.create(std::string("notes.txt\0.dat", 14));
    FAIL() << "created";
  } catch (const RunError& error) {
    EXPECT_EQ(error.code, 5);
    EXPECT_EQ(error.where, 0x0202);
  }
  EXPECT_EQ(platform.files, (std::map<std::string, std::string>{{"notes.txt", "kept"}}));
}

TEST(Listing, LinesEndInCrLfAndFailuresNameThePlace) {
  FakePlatform platform("");
  Listing listing(platform, file_error_number);
  listing.set_place(0x0101);
  listing.create("out.dat");
  listing.write_line("one");
  listing.add("tw");
  EXPECT_EQ(platform.files["out.dat"], "one\r\n");  // "tw" waits for its line end

  platform.fail_writes("out.dat", 8, FileError::kDiskFull);
  listing.set_place(0x0205);
  try {
    listing.write_line("three");
    ADD_FAILURE() << "the write should fail";
  } catch (const RunError& error) {
    EXPECT_EQ(error.code, 101);
    EXPECT_EQ(error.where, 0x0205);
  }
  EXPECT_EQ(platform.files["out.dat"], "one\r\ntwt");  // what fitted

  platform.fail_close("out.dat", FileError::kDeviceFailure);
  EXPECT_THROW(listing.close(), RunError);
}

// A line built in pieces reaches the file in one write when its line ends;
// an unended piece waits, and close() writes it.
TEST(Listing, EachLineGoesToTheFileInOneWrite) {
  FakePlatform platform("");
  Listing listing(platform, file_error_number);
  listing.create("out.dat");
  listing.add("A=");
  listing.add(" 1 ");
  EXPECT_EQ(platform.files["out.dat"], "");
  listing.write_line("");
  EXPECT_EQ(platform.files["out.dat"], "A= 1 \r\n");
  EXPECT_EQ(platform.file_writes["out.dat"], 1);
  listing.add("B");
  listing.write_line("C");
  EXPECT_EQ(platform.files["out.dat"], "A= 1 \r\nBC\r\n");
  EXPECT_EQ(platform.file_writes["out.dat"], 2);
  listing.add("D");
  listing.close();
  EXPECT_EQ(platform.files["out.dat"], "A= 1 \r\nBC\r\nD");
  EXPECT_EQ(platform.file_writes["out.dat"], 3);
}

}  // namespace
}  // namespace textio
