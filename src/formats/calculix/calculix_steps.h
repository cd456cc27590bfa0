// Step changes of CalculiX and VTK results on the post-processing panel:
// the step brought into the first result rows and the item list rebuilt.
#pragma once

#include "common/format_entry.h"
#include "formats/calculix/frd_reader.h"

namespace kv {
struct Session;
}

namespace kv::results {

// Step j of a CalculiX result (read again from the file unless it is the
// step held or the steps are held in memory), then its item list.
void data_set_Iter_CalculiX(Session& s, int j);
// The fixed item list of VTK and OpenFOAM results.
void data_set_Iter_vtk(Session& s, int j);

// The read of kind OpenFOAM: a case's result, or a VTK file outside any case
// as it is, then its first step's values.
bool read_foam_result(Session& s);
inline constexpr app::ResultEntry kFoamResultEntry{model::ResultKind::Foam, read_foam_result};

}  // namespace kv::results
