#include "program_main.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "program_request.h"

namespace textio {
namespace {

// "NAME: out of memory", made without taking memory.
void report_out_of_memory(std::string_view name) noexcept {
  static constexpr std::string_view kWhat = ": out of memory";
  char line[64 + kWhat.size()];
  const std::size_t name_size = std::min<std::size_t>(name.size(), 64);
  std::memcpy(line, name.data(), name_size);
  std::memcpy(line + name_size, kWhat.data(), kWhat.size());
  write_last_error_line(std::string_view(line, name_size + kWhat.size()));
}

int run_on_console(Platform& platform, int argc, const char* const* argv,
                   const Program& program) {
  Console console(platform);
  if (answer_program_request(console, program_request(argc, argv), program.name, program.help)) {
    return 0;
  }
  const int exit_code = program.run(console);
  console.flush();
  return exit_code;
}

}  // namespace

int program_main(int argc, const char* const* argv, const Program& program) {
  // Out of memory anywhere ends the run here, every destructor on the way
  // having restored the terminal, closed the listing and removed a temporary
  // report; the screen output so far goes out first.
  std::unique_ptr<Platform> platform;
  int exit_code = kOutOfMemoryExit;
  try {
    platform = make_process_platform(program.options);
    exit_code = run_on_console(*platform, argc, argv, program);
  } catch (const std::bad_alloc&) {
    report_out_of_memory(program.name);
    exit_code = kOutOfMemoryExit;
  }
  if (!platform) return exit_code;
  try {
    return platform->finish(exit_code);
  } catch (const std::bad_alloc&) {
    return exit_code;
  }
}

}  // namespace textio
