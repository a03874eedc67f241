#include "mastl_print_line.h"

#include <string>

#include "mastl_number.h"

namespace mastl {

void PrintLine::put(std::string_view cp866) {
  out_(cp866);
  column_ += static_cast<int>(cp866.size());
  // The screen wraps by itself: the cursor is then on a later line.
  if (device_ == Device::kScreen) column_ %= kScreenWidth;
}

void PrintLine::raw(std::string_view cp866) { put(cp866); }

void PrintLine::text(std::string_view cp866) {
  if (device_ == Device::kScreen && column_ > 0 &&
      column_ + static_cast<int>(cp866.size()) > kScreenWidth) {
    end();
  }
  put(cp866);
}

void PrintLine::number(float value) { text(number_form(value)); }

void PrintLine::zone() {
  const int blanks = kZoneWidth - column_ % kZoneWidth;
  if (device_ == Device::kScreen && column_ + blanks + kZoneWidth >= kScreenWidth) {
    end();
    return;
  }
  put(std::string(static_cast<std::size_t>(blanks), ' '));
}

void PrintLine::end() {
  out_(device_ == Device::kListing ? "\r\n" : "\n");
  column_ = 0;
}

}  // namespace mastl
