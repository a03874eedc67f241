// Every way a SOLE1 run can stop before its normal end, and the code and short
// description its failure message gives for each.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "sole1_free_form.h"

namespace sole1 {

enum class Fault {
  kNone,
  // Reads of the task file or the keyboard.
  kEndOfFile,
  kNotInteger,
  kIntegerRange,
  kNotReal,
  kRealRange,
  kBadRepeat,
  kReadFailed,
  kCannotOpen,
  kTaskFileCreated,
  // The task outside what the design handles.
  kTooManyLayers,
  kTooManyLoadRows,
  kLoadRowOutside,
  kLayersEndAboveBase,
  kBearingAngle,
  kNoNetPressure,
  kNoNeededArea,
  kSearchNotWithin,
  kNoWeakLayer,
  kWeakLayerAngle,
  kWeakStressNotPositive,
  kNotFinite,
  // The report.
  kDiskFull,
  kCannotWrite,
};

struct FaultText {
  int code;
  std::string_view description;  // ASCII, without the leading "- "
};

FaultText fault_text(Fault fault);

Fault read_fault(FreeFormStatus status);

// True for the faults of a free-form read, which name their place.
bool is_read_fault(Fault fault);

// A failure with the file it names; READ or WRITE follows from the fault. A
// read names the place it stopped at.
struct FootingStop {
  Fault fault;
  std::string_view file;
  std::optional<FreeFormPlace> place = std::nullopt;
};

// The description of a failure: the fault's own, then for a read the text
// read and its place, as in `not a real number: "1,2" (line 3, column 1)`. The text shows at most
// 40 characters; control characters show as "?", and so does every character beyond ASCII when
// `ascii_only`.
std::string failure_description(const FootingStop& stop, bool ascii_only);

}  // namespace sole1
