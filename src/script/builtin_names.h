// The built-in names that expressions read: model figures, the node and
// element being written, versions.
#pragma once

#include <string_view>

namespace kv {
struct Session;
}

namespace kv::script {

// True with the value when the lower-cased item is a built-in name.
bool builtin_name_value(Session& s, int i, std::string_view item, double& v);

// The parametric heat-exchanger names (model-generator edition).
bool parametric_name_value(Session& s, int i, std::string_view item, double& v);

}  // namespace kv::script
