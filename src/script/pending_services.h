// Services of commands that are not built yet. Each reports plainly that it is
// not available, so a script that needs one stops with a clear message; the
// command's own module replaces its entry here when it lands.
#pragma once

#include <string_view>

namespace kv {
struct Session;
}

namespace kv::script {

// The post-processing panel's expression over the nodes flagged in column 2
// (1 when jj is 11) into plot_value; true when it stored values.
bool Enzan_atai_set(Session& s, int i, int jj);
// The panel's contour range and sel_count over the nodes flagged in column c
// (ecalculix: first the nodes of the flagged elements).
void Define_Max_Min_nn(Session& s, int i, int c);
void Define_Max_Min_ecalculix(Session& s, int i, int c);

}  // namespace kv::script
