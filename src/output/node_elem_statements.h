// The node and element output statements: they check the selection and the
// integer width, keep the statement's column of selected rows and its layout,
// and leave the writing to the save.
#pragma once

#include <cstdint>
#include <string>

#include "output/plan_codes.h"

namespace kv {
struct Session;
}

namespace kv::output {

// B^|digits| - 1 in exact integers, saturating: the largest number a field
// of that many digits holds (0 for no width).
std::int64_t width_limit(int digits, int base);

// Handlers of statement k = out_count, whose plan entry the dispatcher wrote.
void Set_nout(Session& s, int i);
void Set_eout_Quad4(Session& s, int i);
void Set_eout_ansys(Session& s, int i);
void Set_eout_Marc(Session& s, int i, int unit, PlanCode form);
// The heat-boundary output statement, entry and all.
void Set_Dennetu_Out(Session& s, int i);

}  // namespace kv::output
