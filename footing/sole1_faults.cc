/*
 * Turns the reasons a run can stop into the text of its failure message. A status from the
 * free-form reader becomes a Fault through read_fault, fault_text gives that fault its code and
 * wording, and failure_description adds the text read and its place when the stop carries them.
 * The functions keep no state, and the strings they build are CP866, to be converted by whoever
 * prints them in another encoding.
 */
#include "sole1_faults.h"

namespace sole1 {

// Codes 11 to 19 concern reading, 21 to 32 the task and its design, 41 and 42 the report. The
// end-to-end tests compare many of them literally, so a new fault needs an unused number. Without
// a default label, compilers can warn about an enumerator that has no case.
FaultText fault_text(Fault fault) {
  switch (fault) {
    case Fault::kNone:
      break;
    case Fault::kEndOfFile:
      return {11, "end of file before the last value"};
    case Fault::kNotInteger:
      return {12, "not an integer"};
    case Fault::kIntegerRange:
      return {13, "integer out of range"};
    case Fault::kNotReal:
      return {14, "not a real number"};
    case Fault::kRealRange:
      return {15, "real number out of single precision range"};
    case Fault::kBadRepeat:
      return {16, "invalid repeat count"};
    case Fault::kReadFailed:
      return {17, "file cannot be read"};
    case Fault::kCannotOpen:
      return {18, "file cannot be opened"};
    case Fault::kTaskFileCreated:
      return {19, "the file was missing and is created empty: write the task into it"};
    case Fault::kTooManyLayers:
      return {21, "more than 10 soil layers"};
    case Fault::kTooManyLoadRows:
      return {22, "more than 10 load rows"};
    case Fault::kLoadRowOutside:
      return {23, "design load row not in the load table"};
    case Fault::kLayersEndAboveBase:
      return {24, "soil layers end above the footing base"};
    case Fault::kBearingAngle:
      return {25, "friction angle of the bearing layer gives no coefficients"};
    case Fault::kNoNetPressure:
      return {26, "pressure not above soil weight in the base search"};
    case Fault::kNoNeededArea:
      return {32, "needed base area not positive in the base search"};
    case Fault::kSearchNotWithin:
      return {27, "base search not within 5 percent after 10 iterations"};
    case Fault::kNoWeakLayer:
      return {28, "no layer below the bearing layer"};
    case Fault::kWeakLayerAngle:
      return {29, "friction angle of the weak layer gives no coefficients"};
    case Fault::kWeakStressNotPositive:
      return {30, "additional stress on the weak layer not positive"};
    case Fault::kNotFinite:
      return {31, "computed value is not finite"};
    case Fault::kDiskFull:
      return {41, "disk full"};
    case Fault::kCannotWrite:
      return {42, "file cannot be written"};
  }
  // Reached by kNone, which breaks out of the switch.
  return {0, "no fault"};
}

namespace {

// Appends `text` in double quotes, control characters as "?": the rest are
// CP866 characters the console shows as they are.
void append_quoted(std::string& line, std::string_view text) {
  line += '"';
  for (const char c : text) {
    // Where char is signed, CP866 Cyrillic bytes are negative and would pass as below 32; the cast
    // keeps them from turning into "?".
    const unsigned char byte = static_cast<unsigned char>(c);
    line += byte < 32 || byte == 127 ? '?' : c;
  }
  line += '"';
}

void append_place(std::string& line, const TextPosition& at) {
  line += " (line " + std::to_string(at.line);
  if (at.column > 0) line += ", column " + std::to_string(at.column);
  line += ')';
}

}  // namespace

std::string failure_description(const FootingStop& stop) {
  constexpr std::size_t kShownLength = FreeFormPlace::kShownLength;
  std::string line(fault_text(stop.fault).description);
  // Faults without a place, such as "disk full", end here with the bare description.
  if (!stop.place) return line;
  const FreeFormPlace& place = *stop.place;
  if (!place.text.empty()) {
    line += ": ";
    const bool cut = place.text.size() > kShownLength;
    append_quoted(line, std::string_view(place.text).substr(0, kShownLength));
    // Inserts before the closing quote, so the dots stand inside it: a text over the limit ends in
    // `..."`.
    if (cut) line.insert(line.size() - 1, "...");
  }
  append_place(line, place.at);
  return line;
}

std::string decimal_comma_pointer(const DecimalComma& comma) {
  std::string line = "comma between digits read as a separator: ";
  // Unlike in failure_description, the text is not shortened here.
  append_quoted(line, comma.text);
  append_place(line, comma.at);
  line += "; decimals are written with a point";
  return line;
}

// kCannotOpen and kTaskFileCreated give false: they concern opening the file, before any value is
// read.
bool is_read_fault(Fault fault) {
  switch (fault) {
    case Fault::kEndOfFile:
    case Fault::kNotInteger:
    case Fault::kIntegerRange:
    case Fault::kNotReal:
    case Fault::kRealRange:
    case Fault::kBadRepeat:
    case Fault::kReadFailed:
      return true;
    default:
      return false;
  }
}

Fault read_fault(FreeFormStatus status) {
  switch (status) {
    case FreeFormStatus::kOk:
      return Fault::kNone;
    case FreeFormStatus::kEnd:
      return Fault::kEndOfFile;
    case FreeFormStatus::kNotInteger:
      return Fault::kNotInteger;
    case FreeFormStatus::kIntegerRange:
      return Fault::kIntegerRange;
    case FreeFormStatus::kNotReal:
      return Fault::kNotReal;
    case FreeFormStatus::kRealRange:
      return Fault::kRealRange;
    case FreeFormStatus::kBadRepeat:
      return Fault::kBadRepeat;
    case FreeFormStatus::kFailed:
      return Fault::kReadFailed;
  }
  // Only a value outside the enumeration gets here; it counts as a failed read, never as success.
  return Fault::kReadFailed;
}

}  // namespace sole1
