// Every way a SOLE1 run can stop before its normal end, and the code and short
// description its failure message gives for each.
#pragma once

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

// A failure with the file it names; READ or WRITE follows from the fault.
struct FootingStop {
  Fault fault;
  std::string_view file;
};

}  // namespace sole1
