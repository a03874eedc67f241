// CRAWLGND: the soil bearing check under the loaded track of a crawler crane.
#include "console.h"
#include "crane_dialogue.h"

int main() {
  const textio::Encoding encoding = textio::encoding_from_locale();
  auto io = textio::make_process_console(/*notice_break=*/true);
  textio::Console console(*io, encoding);
  return crane::run(console);
}
