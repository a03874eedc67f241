// The dialogue run in-process on a console that speaks code page 866, as a
// terminal with an IBM866 locale does: the screen carries the CP866 bytes
// unchanged and typed CP866 bytes are the entries.
#include "slab_dialogue.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "cp866.h"
#include "fake_console_io.h"
#include "program_runner.h"
#include "run_error.h"
#include "slab_editor.h"

namespace {

using textio::cp;

std::string read_fixture(const std::string& name) {
  std::ifstream in(std::string(FIXTURE_DIR) + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the dialogue in `dir` (the listing lands in the current directory).
struct InFolder {
  explicit InFolder(const std::string& dir) {
    if (getcwd(saved, sizeof saved) == nullptr) saved[0] = '\0';
    EXPECT_EQ(chdir(dir.c_str()), 0);
  }
  ~InFolder() {
    if (saved[0] != '\0' && chdir(saved) != 0) ADD_FAILURE() << "cannot return to " << saved;
  }
  char saved[4096];
};

const char kWorkedExample[] =
    "Иванов\nПётр\nРоссия\n12\n15 мая\n\nslab1\n2\n0.75\n3 2400\n0.62 0.5\n1.20 -3.5e-4\n"
    "0.71 8.4e-4\n390 2.1\n500\n1\n4 0.012\n0.02\n0.2\n\n1\n\n";

TEST(SlabDialogue, Cp866ConsoleRunsTheWorkedExample) {
  testing_support::TempDir dir;
  textio::FakeConsoleIo io(cp(kWorkedExample));
  {
    InFolder in_folder(dir.path());
    textio::Console console(io, textio::Encoding::kCp866);
    textio::SlabLineEditor editor(console);
    textio::EntryReader entries(editor);
    slabfire::run_dialogue(console, entries);
  }
  EXPECT_EQ(io.out, cp(read_fixture("worked_example_screen.txt")));
  std::string expected_listing;
  std::istringstream lines(read_fixture("worked_example_listing.txt"));
  for (std::string line; std::getline(lines, line);) expected_listing += cp(line) + "\r\n";
  EXPECT_EQ(dir.read("slab1.dat"), expected_listing);
}

TEST(SlabDialogue, Cp866FileNameNamesTheHostFileAsTyped) {
  testing_support::TempDir dir;
  std::string input = kWorkedExample;
  input.replace(input.find("slab1"), 5, "плита");
  textio::FakeConsoleIo io(cp(input));
  InFolder in_folder(dir.path());
  textio::Console console(io, textio::Encoding::kCp866);
  textio::SlabLineEditor editor(console);
  textio::EntryReader entries(editor);
  slabfire::run_dialogue(console, entries);
  EXPECT_TRUE(dir.exists(cp("плита.dat")));
}

}  // namespace
