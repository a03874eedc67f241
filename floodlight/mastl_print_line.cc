/*
 * Text leaves through one callback and line ends through another, while column_ follows the
 * cursor. text() and zone() consult that column to decide whether end() must come first.
 */
#include "mastl_print_line.h"

#include <string>

#include "mastl_number.h"

namespace mastl {

void PrintLine::put(const textio::ProgramText& text) {
  out_(text);
  column_ += static_cast<int>(text.size());
  // The screen wraps by itself: the cursor is then on a later line.
  if (device_ == Device::kScreen) column_ %= kScreenWidth;
}

void PrintLine::raw(const textio::ProgramText& text) { put(text); }

void PrintLine::text(const textio::ProgramText& text) {
  // At column 0 an item wider than the screen is written as it stands, since a new line would gain
  // it no room.
  if (device_ == Device::kScreen && column_ > 0 &&
      column_ + static_cast<int>(text.size()) > kScreenWidth) {
    end();
  }
  put(text);
}

void PrintLine::number(float value) {
  const std::string form = number_form(value);
  text(std::string_view(form));
}

void PrintLine::zone() {
  const int blanks = kZoneWidth - column_ % kZoneWidth;
  // From column 55 the sum is 55 + 1 + 14 = 70 and the blank is written; from 56 it is 84 and the
  // line ends.
  if (device_ == Device::kScreen && column_ + blanks + kZoneWidth >= kScreenWidth) {
    end();
    return;
  }
  static constexpr std::string_view kBlanks = "              ";
  static_assert(kBlanks.size() == kZoneWidth);
  const std::string_view zone_blanks = kBlanks.substr(0, static_cast<std::size_t>(blanks));
  put(textio::ProgramText(zone_blanks, zone_blanks));
}

void PrintLine::end() {
  end_line_();
  column_ = 0;
}

}  // namespace mastl
