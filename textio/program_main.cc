#include "program_main.h"

#include "program_request.h"

namespace textio {

int program_main(int argc, const char* const* argv, const Program& program) {
  const auto platform = make_process_platform(program.options);
  Console console(*platform);
  if (answer_program_request(console, program_request(argc, argv), program.name, program.help)) {
    return platform->finish(0);
  }
  const int exit_code = program.run(console);
  console.flush();
  return platform->finish(exit_code);
}

}  // namespace textio
