// The formatted post file (".t19") of a Marc run: the model from its nodal
// coordinate and connectivity blocks, the displacements and the
// element-nodal values averaged onto the nodes, increment by increment. The
// first read records where each increment begins so that a step read seeks
// straight to it.
#pragma once

#include "common/format_entry.h"
#include "common/read_show.h"

namespace kv {
struct Session;
}

namespace kv::results {

// iter_target -1: the whole file (result_file), the step list rebuilt; 0 the
// whole file without recording steps or touching the list; s >= 1 increment
// s alone over the model held, from the place the first read recorded.
// A read that ends short says why and returns its fault.
app::ReadFault Read_Result_Marc(Session& s, int iter_target, const app::ReadShow& show = {});

// The read of kind Marc: the result with the item list of its last increment.
bool read_marc_result(Session& s);
inline constexpr app::ResultEntry kMarcResultEntry{model::ResultKind::Marc, read_marc_result};

}  // namespace kv::results
