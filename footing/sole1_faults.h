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
// read names the place it stopped at and the text read there; a fault of the
// task's design names the value or the line it concerns (its text empty; a
// column of 0 for a whole line). A failure of the task names the first comma
// read between two digits, if any.
struct FootingStop {
  Fault fault;
  std::string_view file;
  std::optional<FreeFormPlace> place = std::nullopt;
  std::optional<DecimalComma> comma = std::nullopt;
};

// The description of a failure as CP866 text: the fault's own, then the text
// read and its place, as in `not a real number: "1,2" (line 3, column 1)`, or
// the place alone, as in `more than 10 soil layers (line 1, column 29)` or
// `no layer below the bearing layer (line 3)`. The text shows at most 40
// characters, control characters as "?".
std::string failure_description(const FootingStop& stop);

// The line that points at a comma read between two digits, as CP866 text:
// `comma between digits read as a separator: "3,5" (line 2, column 2);
// decimals are written with a point`.
std::string decimal_comma_pointer(const DecimalComma& comma);

}  // namespace sole1
