// Reserved names of the model-generator edition that read the loaded
// parametric heat-exchanger data in expressions: pitches, pipe diameters,
// fin, heat and flow values, order entries and U-pipe positions.
#pragma once

#include <string_view>

namespace kv {
struct Session;
}

namespace kv::script {

// True with the value when the lower-cased item is a parametric name in force;
// false sends it on to the variables. i is the line for messages.
bool parametric_value(Session& s, int i, std::string_view item, double& v);

}  // namespace kv::script
