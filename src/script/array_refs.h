// Array elements read in expressions: ab[3], ab[i][2], tbl[1][j+1][2].
#pragma once

#include <string_view>

namespace kv {
struct Session;
}

namespace kv::script {

// Value of the element that the reference text buf names in array jhh
// (1-based). Indices are evaluated as bracket-free groups and rounded half to
// even. 0 after a reported error; a bare "[n]" reports that it is no array
// and gives n.
double Hai_to_Float(Session& s, int i, int jhh, std::string_view buf);

// Flat position of that element, its indices evaluated as full expressions;
// 0 after a reported error.
int Hai_to_Floatj(Session& s, int i, int jhh, std::string_view buf);

}  // namespace kv::script
