// The digits SLABFIRE keeps in its number forms: eighteen significant digits,
// rounded; the "-" of fixed(w,d) outside the field, and fixed(w,d) of a
// magnitude from 10^36 on in the exponent form.
#pragma once

#include "number_forms.h"

namespace slabfire {

inline constexpr textio::RealFormRules kForms{18, false, 18, 8, 2, 18, 4, true, 36};

}  // namespace slabfire
