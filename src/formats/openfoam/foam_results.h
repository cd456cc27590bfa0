// The results of an OpenFOAM case: from the file picked in the result dialog
// the case is found, its control dictionary read, and either the VTK file
// of the converter (mesh and values) or the case's polyMesh (mesh only)
// loaded into the emptied store.
#pragma once

#include "common/format_entry.h"

namespace kv {
struct Session;
}

namespace kv::import {

// Reads from the result file of the contour state (the picked file).
void Read_result_Openfoam(Session& s);

}  // namespace kv::import

namespace kv::results {

// The read of kind OpenFOAM: a case's result, or a VTK file outside any case
// as it is, then its first step's values.
bool read_foam_result(Session& s);
inline constexpr app::ResultEntry kFoamResultEntry{model::ResultKind::Foam, read_foam_result};

}  // namespace kv::results
