// Print lines of MASTL: text items, number items and 14-column zone
// separators, written back to back, with the screen's own wrapping at 80
// columns.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "cp866.h"

namespace mastl {

class PrintLine {
 public:
  enum class Device { kScreen, kListing };
  static constexpr int kZoneWidth = 14;
  static constexpr int kScreenWidth = 80;

  // `out` receives every piece of text as it is printed, `end_line` every
  // line end.
  PrintLine(Device device, std::function<void(const textio::ProgramText&)> out,
            std::function<void()> end_line)
      : device_(device), out_(std::move(out)), end_line_(std::move(end_line)) {}

  // A text item. On the screen an item that would pass column 80 starts on
  // the next line.
  void text(const textio::ProgramText& text);
  // A text item made while running: ASCII, the same in every encoding.
  void text(std::string_view ascii) { text(textio::ProgramText(ascii, ascii)); }
  // A number item: the number form with its sign character and blank.
  void number(float value);
  // Blanks up to the next zone start (1 to 14 of them). On the screen a
  // separator whose zone would start at column 70 ends the line instead.
  void zone();
  // Text written where the cursor stands, without the fit test (a prompt, an
  // echoed entry).
  void raw(const textio::ProgramText& text);
  void raw(std::string_view ascii) { raw(textio::ProgramText(ascii, ascii)); }
  // The end of the line (CR LF in the listing, a line feed on the screen).
  void end();
  // The end of the line, when something stands on it.
  void end_if_open() {
    if (column_ != 0) end();
  }

  int column() const { return column_; }

 private:
  void put(const textio::ProgramText& text);

  Device device_;
  std::function<void(const textio::ProgramText&)> out_;
  std::function<void()> end_line_;
  int column_ = 0;
};

}  // namespace mastl
