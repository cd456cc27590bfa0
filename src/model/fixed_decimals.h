// Numbers with exactly k digits after the point, a half rounded to even: the
// post-processing panel's form, also used by commands whose reports take it.
#pragma once

#include <string>

namespace kv::model {

std::string fixed_decimals_even(double x, int k);

}  // namespace kv::model
