/*
 * Runs a given program under paired or hostile conditions and compares what it leaves behind: exit
 * code, error stream and files. The checks share one pattern, in which fresh temporary folders are
 * filled, the program is run, and the folders are compared with a second run or with a snapshot
 * taken before. Callers supply the input as text or as a function that builds it around a typed
 * name, so nothing here depends on one program's dialogue.
 */
#include "shared_checks.h"

#include <cstdio>
#include <filesystem>
#include <string_view>
#include <utility>

#include "fed_session.h"
#include "redirected_run.h"
#include "temp_dir.h"

namespace testing_support {

namespace fs = std::filesystem;

bool is_error_line(const std::string& text, int code) {
  char number[8];
  std::snprintf(number, sizeof number, "%03d", code);
  const std::string head = std::string("Runtime error ") + number + " at ";
  // The 11 characters after the head are four hex digits, a colon, four hex digits, a point and
  // LF. With code 5 the head has 21 characters, so the text must have 32. Testing the size first
  // also keeps the indexing below in range.
  if (text.size() != head.size() + 11 || text.compare(0, head.size(), head) != 0) return false;
  const std::string location = text.substr(head.size());
  for (std::size_t i = 0; i < 9; ++i) {
    const char c = location[i];
    const bool hex = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
    // Index 4 must be the colon and the other eight upper-case hex digits; lower case is refused.
    if (i == 4 ? c != ':' : !hex) return false;
  }
  return location.substr(9) == ".\n";
}

::testing::AssertionResult nonblocking_input_is_waited_for(
    const std::string& program, const std::string& typed,
    const std::map<std::string, std::string>& files) {
  // Each run gets its own folder with the same starting files, so the first run's output cannot
  // influence the second.
  TempDir blocking_dir;
  TempDir nonblocking_dir;
  for (const auto& [name, bytes] : files) {
    blocking_dir.write(name, bytes);
    nonblocking_dir.write(name, bytes);
  }
  const RunResult blocking = run_with_late_input(program, blocking_dir, typed, false);
  const RunResult nonblocking = run_with_late_input(program, nonblocking_dir, typed, true);
  // The blocking run is the yardstick and must succeed itself; otherwise two runs failing alike
  // would pass as equal.
  if (blocking.exit_code != 0) {
    return ::testing::AssertionFailure() << "the blocking run ended with " << blocking.exit_code;
  }
  if (nonblocking.exit_code != blocking.exit_code || nonblocking.signal != blocking.signal) {
    return ::testing::AssertionFailure() << "the non-blocking run ended with exit code "
                                         << nonblocking.exit_code << ", signal "
                                         << nonblocking.signal;
  }
  if (nonblocking.out != blocking.out) {
    return ::testing::AssertionFailure() << "the screens differ:\n" << nonblocking.out;
  }
  if (nonblocking.err != blocking.err) {
    return ::testing::AssertionFailure() << "the error streams differ:\n" << nonblocking.err;
  }
  if (nonblocking_dir.contents() != blocking_dir.contents()) {
    return ::testing::AssertionFailure() << "the files differ";
  }
  return ::testing::AssertionSuccess();
}

void expect_typed_names_stay_in_folder(const std::string& program,
                                       const std::function<std::string(const std::string&)>& input,
                                       const std::function<bool(const std::string&)>& listing_ok) {
  RunOptions two_down;
  two_down.subfolder = "a/b";
  // Where a missing folder stops the run: the same place and error.
  TempDir plain;
  // This run supplies the reference error text: each refused name below must produce exactly the
  // same error stream. The ASSERT leaves the function early, since without a valid reference the
  // later comparisons mean nothing.
  const RunResult missing = run_program(program, input("nowhere\\x"), plain);
  ASSERT_EQ(missing.exit_code, 3);
  const std::string n70(70, 'n');
  struct Case {
    const char* what;
    std::string typed;  // "<tree>" stands for the tree's own path, rooted
  };
  for (const Case& c : {
           Case{"rooted", "<tree>\\victim"},
           Case{"one folder up", "..\\victim"},
           Case{"two folders up", "..\\..\\victim"},
           Case{"up through a subfolder", "sub\\..\\..\\victim"},
           Case{"two up and cut to 79 characters", "..\\..\\" + n70},
       }) {
    SCOPED_TRACE(c.what);
    TempDir tree;
    fs::create_directories(tree.file("a/b/sub"));
    // A victim waits wherever a climb from a/b could land: one level up reaches a/victim.dat, two
    // levels up or the rooted name reach victim.dat, and the long name points at the 70-letter
    // file in the tree's root.
    for (const std::string& name : {std::string("victim.dat"), std::string("a/victim.dat"), n70}) {
      tree.write(name, "kept");
    }
    const auto before = tree.tree();
    std::string typed = c.typed;
    if (typed.starts_with("<tree>")) {
      std::string root = tree.path();
      // The host path is respelled with backslashes, so /tmp/x is typed as \tmp\x.
      for (char& ch : root) ch = ch == '/' ? '\\' : ch;
      typed.replace(0, 6, root);
    }
    const RunResult result = run_program(program, input(typed), tree, two_down);
    EXPECT_EQ(result.exit_code, 3);
    EXPECT_EQ(result.err, missing.err);
    // Comparing whole trees catches a changed victim as well as a stray file or folder created
    // anywhere.
    EXPECT_EQ(tree.tree(), before);
  }
  // Down into a subfolder, and down and back up, stay inside.
  for (const auto& [typed, host_name] :
       {std::pair<std::string, std::string>{"sub\\x", "a/b/sub/x.dat"},
        {"sub\\..\\x", "a/b/x.dat"}}) {
    SCOPED_TRACE(typed);
    TempDir tree;
    fs::create_directories(tree.file("a/b/sub"));
    auto expected = tree.tree();
    const RunResult result = run_program(program, input(typed), tree, two_down);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_TRUE(listing_ok(tree.read(host_name)));
    // The listing was judged by listing_ok just above, so its bytes are copied into the expected
    // tree. The comparison then proves that it is the only change.
    expected[host_name] = tree.read(host_name);
    EXPECT_EQ(tree.tree(), expected);
  }
}

void expect_names_ending_in_blanks_or_points_refused_on_windows(
    const std::string& program, const std::function<std::string(const std::string&)>& input) {
  // Each name is 76 characters long: 9 + 67 for the first, 8 + 68 for the others. With the tail
  // dropped, they would name the two files written below.
  const std::string names[] = {"SOLE1.exe" + std::string(67, ' '),
                               "keep.txt" + std::string(68, ' '),
                               "keep.txt" + std::string(68, '.')};
  for (const std::string& name : names) {
    SCOPED_TRACE("[" + name + "]");
    TempDir dir;
    dir.write("SOLE1.exe", "program");
    dir.write("keep.txt", "kept");
    const auto before = dir.tree();
    const RunResult result = run_program(program, input(name), dir);
    if (runs_windows_programs()) {
      EXPECT_EQ(result.exit_code, 5);
      EXPECT_TRUE(is_error_line(result.err, 5)) << result.err;
      EXPECT_EQ(dir.tree(), before);
    } else {
      EXPECT_EQ(result.exit_code, 0);
      EXPECT_EQ(dir.read("SOLE1.exe"), "program");
      EXPECT_EQ(dir.read("keep.txt"), "kept");
    }
  }
}

}  // namespace testing_support
