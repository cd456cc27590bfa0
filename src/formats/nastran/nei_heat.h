// The printed output of an NEi Nastran heat-transfer run: the model from its
// grid-point, element and property tables (nodes no element uses dropped)
// and one temperature per node from its grid temperature table.
#pragma once

#include "common/format_entry.h"
#include "common/read_show.h"

namespace kv {
struct Session;
}

namespace kv::results {

// Reads result_file from the start; node temperatures go to node_vec column 4.
// A field that does not read ends the read with its message and fault; a
// heat deck beside it that cannot be read, with NotRead.
app::ReadFault Read_Result_NEi_Heat(Session& s, const app::ReadShow& show = {});

bool read_nei_heat_result(Session& s);
inline constexpr app::ResultEntry kNeiHeatResultEntry{model::ResultKind::NeiHeat, read_nei_heat_result};

}  // namespace kv::results
