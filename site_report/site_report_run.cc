#include "site_report_run.h"

#include <map>
#include <optional>
#include <string_view>

#include "cp866.h"
#include "drawing.h"
#include "listing_reader.h"
#include "rtf_writer.h"
#include "site_report_texts.h"

namespace site_report {
namespace {

using textio::Encoding;
using textio::Platform;

// A path's folder part, separator included ("" for a bare name), and its name.
struct PathParts {
  std::string folder;
  std::string name;
};

PathParts split_path(std::string_view path) {
  const std::size_t at = path.find_last_of(textio::path_separators());
  if (at == std::string_view::npos) return {"", std::string(path)};
  return {std::string(path.substr(0, at + 1)), std::string(path.substr(at + 1))};
}

// A file name without its last extension: crane1.dat gives crane1.
std::string stem(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// The text with its Latin capitals made small.
std::string lower_ascii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

bool ends_with_ignoring_case(std::string_view text, std::string_view ending) {
  return text.size() >= ending.size() &&
         lower_ascii(text.substr(text.size() - ending.size())) == ending;
}

// One run: the console's error lines, and whether any of them was written.
class Run {
 public:
  explicit Run(textio::Console& console) : console_(console), platform_(console.platform()) {}

  bool failed() const { return failed_; }

  // A line on the error stream: a name from the command line, then a CP866 text.
  void error(std::string_view name, std::string_view cp866) {
    failed_ = true;
    console_.flush();
    platform_.write_err(shown(name) + on_screen(cp866) + "\n");
  }
  void error(std::string_view cp866) { error("", cp866); }

  void done(std::string_view name, std::string_view cp866) {
    console_.write(shown_cp866(name));
    console_.write_line(cp866);
  }

  void listing(const std::string& path, const std::optional<std::string>& out_folder) {
    const PathParts parts = split_path(path);
    if (ends_with_ignoring_case(parts.name, ".rtf") ||
        ends_with_ignoring_case(parts.name, ".svg")) {
      return error(path, texts::kOwnName);
    }
    std::string bytes;
    if (!read(path, bytes)) return;
    Listing listing;
    try {
      listing = read_listing(bytes);
    } catch (const ReadError& e) {
      return error(path, ": " + e.message());
    }
    if (auto* report = std::get_if<Sole1Report>(&listing.values)) {
      std::string task;
      switch (platform_.read_named_file(parts.folder + "SOLE1.DAN", kLargestListing, task)) {
        case Platform::NamedRead::kRead:
          read_sole1_task(*report, task);
          break;
        case Platform::NamedRead::kMissing:
          report->task_state = Sole1TaskState::kAbsent;
          break;
        default:
          report->task_state = Sole1TaskState::kUnreadable;
      }
    }
    listing.file_name = textio::cp866_to_utf8(as_cp866(parts.name));

    const std::string base = (out_folder ? *out_folder : parts.folder) + stem(parts.name);
    // Two listings of one name (with -o, from two folders) would give the same
    // files: the later one is refused, so the earlier one's are kept.
    const std::string key = lower_ascii(base);
    if (const auto earlier = outputs_.find(key); earlier != outputs_.end()) {
      return error(path, std::string(texts::kSameOutput) + as_cp866(earlier->second));
    }
    outputs_.emplace(key, path);
    const std::string rtf = base + ".rtf";
    const std::string svg = base + ".svg";
    if (!write(path, rtf, listing_rtf(listing.lines))) return;
    if (!write(path, svg, draw_svg(listing))) return;
    done(path, std::string(texts::kWritten) + as_cp866(split_path(rtf).name) +
                   std::string(texts::kAnd) + as_cp866(split_path(svg).name));
  }

 private:
  bool read(const std::string& path, std::string& bytes) {
    switch (platform_.read_named_file(path, kLargestListing, bytes)) {
      case Platform::NamedRead::kRead:
        return true;
      case Platform::NamedRead::kMissing:
        error(path, texts::kMissing);
        break;
      case Platform::NamedRead::kNotAFile:
        error(path, texts::kNotAFile);
        break;
      case Platform::NamedRead::kTooLarge:
        error(path, texts::kTooLarge);
        break;
      case Platform::NamedRead::kFailed:
        error(path, texts::kUnreadable);
        break;
    }
    return false;
  }

  bool write(const std::string& listing, const std::string& path, const std::string& bytes) {
    if (platform_.replace_named_file(path, bytes) == textio::FileError::kNone) return true;
    error(listing, std::string(texts::kNotWritten) + as_cp866(path));
    return false;
  }

  // A name from the command line as CP866 text.
  std::string as_cp866(std::string_view name) const {
    return platform_.argument_encoding() == Encoding::kCp866 ? std::string(name)
                                                             : textio::utf8_to_cp866(name);
  }
  // A name from the command line, and CP866 text, in the screen's encoding.
  std::string shown(std::string_view name) const {
    if (platform_.argument_encoding() == console_.encoding()) return std::string(name);
    return on_screen(as_cp866(name));
  }
  std::string shown_cp866(std::string_view name) const { return as_cp866(name); }
  std::string on_screen(std::string_view cp866) const {
    return console_.encoding() == Encoding::kCp866 ? std::string(cp866)
                                                   : textio::cp866_to_utf8(cp866);
  }

  textio::Console& console_;
  Platform& platform_;
  bool failed_ = false;
  // The files made in this run, by their common path in lower case, and the
  // listing each was made from.
  std::map<std::string, std::string> outputs_;
};

}  // namespace

int run(textio::Console& console, const std::vector<std::string>& arguments) {
  Run run(console);
  std::optional<std::string> out_folder;
  std::vector<std::string> files;
  bool options_end = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    if (options_end || a.empty() || a[0] != '-' || a == "-") {
      files.push_back(a);
    } else if (a == "--") {
      options_end = true;
    } else if (a == "-o") {
      if (i + 1 == arguments.size()) {
        run.error(texts::kOutputFolderMissing);
        return 1;
      }
      out_folder = arguments[++i];
    } else {
      run.error(a, texts::kUnknownOption);
    }
  }
  if (out_folder) {
    if (!console.platform().is_named_folder(*out_folder)) {
      run.error(*out_folder, texts::kNoSuchFolder);
      return 1;
    }
    const std::string_view separators = textio::path_separators();
    if (separators.find(out_folder->back()) == std::string_view::npos) *out_folder += '/';
  }
  if (files.empty() && !run.failed()) run.error(texts::kNoFiles);
  for (const std::string& file : files) run.listing(file, out_folder);
  console.flush();
  return run.failed() ? 1 : 0;
}

}  // namespace site_report
