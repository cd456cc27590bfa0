// Second-order conversion (2次): a mid-side node on every edge of the linear
// tetrahedra, wedges and hexahedra, the duplicates of shared edges merged.
#pragma once

namespace kv {
struct Session;
}

namespace kv::commands {

// arg 1 shows the second-order marker first; without it the conversion runs
// only while the marker is shown. Item 1: the merge tolerance (empty
// 0.00001). Tetrahedra keep their mid-side nodes in slots 5..10, wedges and
// hexahedra in res_val columns 1..9 / 1..12 of their row. Returns i.
int niji_sakusei(Session& s, int i, int arg);

}  // namespace kv::commands
