// Checks that every program of the suite must pass in the same way, written
// once: each program's test gives its own input.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace testing_support {

// True for "Runtime error NNN at SSSS:OOOO." and a line end, NNN being
// `code`: the error line of SLABFIRE and CRAWLGND.
bool is_error_line(const std::string& text, int code);

// The run on input that comes late through a non-blocking pipe is the run
// on the same input through a blocking one: the same exit code, screen,
// error stream and files, in folders that start with `files`.
::testing::AssertionResult nonblocking_input_is_waited_for(
    const std::string& program, const std::string& typed,
    const std::map<std::string, std::string>& files = {});

// A program that asks for its listing's name, run two folders down in a tree:
// `input(name)` is its whole input with `name` typed as the listing's name
// and `listing_ok(bytes)` says whether a listing is the whole one. Names that
// are rooted or climb above the current folder stop the run as a missing
// folder does, the tree unchanged; `sub\x` and `sub\..\x` write the listing
// inside it.
void expect_typed_names_stay_in_folder(const std::string& program,
                                       const std::function<std::string(const std::string&)>& input,
                                       const std::function<bool(const std::string&)>& listing_ok);

// Windows drops the blanks and points at the end of a name, so a path part
// that ends in one would name another file: there it is refused as access
// denied (error 5), and nothing is opened. Elsewhere such a name is a name
// like any, and the files beside it stay as they were.
void expect_names_ending_in_blanks_or_points_refused_on_windows(
    const std::string& program, const std::function<std::string(const std::string&)>& input);

}  // namespace testing_support
