// Script expressions to numbers: operands joined by ^ / * \ + - > <, round
// brackets, array indices in square brackets and the three-letter functions.
#pragma once

#include <string>
#include <string_view>

#include "model/numbers.h"

namespace kv {
struct Session;
}

namespace kv::script {

// The missing value (model/numbers.h).
using model::kMissing;

// Evaluates the expression for script line i (messages go to that line).
double Buf_To_Float(Session& s, int i, std::string_view buf);
// Buf_To_Float rounded half to even; a value outside the Integer range is an error.
int Buf_to_Int(Session& s, int i, std::string_view buf);
// Rounds half away from zero; saturates outside the Integer range (NaN gives 0).
int Roundoff(double x);
// x rounded half to even (or half away from zero) as an Integer; false when
// it does not fit one (or is not a number).
bool to_int(double x, int& out, bool half_away = false);

// The function-wrapping step alone: each call of a wrapped function gets one
// more pair of brackets around it.
std::string Buf_To_Buf_Sin(std::string_view buf);
// One bracket-free group, evaluated left to right.
double Buf_To_Float_2x(Session& s, int i, std::string_view buf);

}  // namespace kv::script
