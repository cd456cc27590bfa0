// Repeated runs, their execution: every combination of the varied cells of
// the save range's patterns built again, and in a saving run saved under a
// derived data name; a pre-check run lists the paths a saving run would write.
#pragma once

#include <array>
#include <string>

namespace kv {
struct Session;
}

namespace kv::params {

// How a run ended.
enum class RepeatEnd { Refused, Declined, Finished, Stopped };

// The run: hozon false a pre-check run, true a saving run. Questions and
// notices go through the UiHost.
RepeatEnd renzoku_hozon(Session& s, bool hozon);

// The derived data name and output paths of a combination: jm processing
// orders (0: the base names) with the current values a[1..5].
void define_dname_12(Session& s, int jm, const std::array<double, 6>& a);

// The base path of a run: folder and data name joined by the folder's own
// separator ("\" when it has none).
std::string kihon_path(const std::string& folder, const std::string& name);

}  // namespace kv::params
