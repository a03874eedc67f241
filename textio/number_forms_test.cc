/*
 * Checks that integer_form pads on the left to the width and lets longer numbers overrun it.
 */
#include "number_forms.h"

#include <gtest/gtest.h>

namespace textio {
namespace {

TEST(IntegerForm, RightAlignsAndNeverCuts) {
  EXPECT_EQ(integer_form(15, 0), "15");
  EXPECT_EQ(integer_form(-3, 4), "  -3");
  EXPECT_EQ(integer_form(12345, 3), "12345");
  EXPECT_EQ(integer_form(-32768, 0), "-32768");
}

}  // namespace
}  // namespace textio
