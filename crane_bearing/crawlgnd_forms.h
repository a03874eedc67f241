// The digits CRAWLGND keeps in its number forms: twelve significant digits of
// a double, cut; the "-" of fixed(w,d) inside the field.
#pragma once

#include "number_forms.h"

namespace crawlgnd {

inline constexpr textio::RealFormRules kForms{12, true, 11, 6, 2, 11, 2, false, 0};

}  // namespace crawlgnd
