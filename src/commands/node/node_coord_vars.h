// Node coordinates written through the variable command: the period form
// N.x / N.xy / N.xz / N.xyz = values (the node is made when missing) and the
// parenthesis forms xxn(N), yyn(N), zzn(N), xyzn(N) (current system) and
// xxj(N) .. xyzj(N) (global) = values. The values are items 2..4 of the line.
#pragma once

#include <string_view>

namespace kv {
struct Session;
}

namespace kv::script {

// The number of periods in name: 0 when it is no period form (nothing done),
// 1 when the form was handled or reported, more than 1 after the error.
int period_check_set(Session& s, int i, std::string_view name);

// True when name is a parenthesis form and was handled; false when it is not
// one, or when its node number cannot be evaluated or names no node.
bool xxn_set(Session& s, int i, std::string_view name);

}  // namespace kv::script
