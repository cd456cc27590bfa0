// Array elements read in expressions: ab[3], ab[i][2], tbl[1][j+1][2].
#pragma once

#include <string_view>

namespace kv {
struct Session;
}

namespace kv::script {

// Value of the element that the reference text names in array k (1-based);
// false after a reported error.
bool array_reference_value(Session& s, int i, int k, std::string_view ref, double& out);

// Flat position of the element that the reference names in array jhh; 0
// after a reported error.
int Hai_to_Floatj(Session& s, int i, int jhh, std::string_view buf);

}  // namespace kv::script
