// site-report: a listing of SOLE1, MASTL, SLABFIRE or CRAWLGND into a document
// for the explanatory note and a drawing of the design.
#include <string>
#include <vector>

#include "program_main.h"
#include "site_report_run.h"
#include "site_report_texts.h"

namespace {

std::vector<std::string>& arguments() {
  static std::vector<std::string> list;
  return list;
}

int run_on_arguments(textio::Console& console) { return site_report::run(console, arguments()); }

}  // namespace

int main(int argc, char** argv) {
  arguments() = textio::command_line_arguments(argc, argv);
  // Alone in a console window of its own (listings dropped on it in the file
  // manager), the program asks for Enter before the window closes.
  return textio::program_main(argc, argv,
                              {.name = "site-report",
                               .help = site_report::texts::kHelp,
                               .options = {},
                               .run = run_on_arguments});
}
