// The report at the end of a run that built the model: status texts, the
// counts and times of the information window, controls a run changed.
#pragma once

namespace kv {
struct Session;
}

namespace kv::params {

void show_info_scrip(Session& s);

}  // namespace kv::params
