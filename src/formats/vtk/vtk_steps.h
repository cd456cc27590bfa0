// The step change of VTK and OpenFOAM results on the post-processing panel:
// their item list is fixed.
#pragma once

namespace kv {
struct Session;
}

namespace kv::results {

void data_set_Iter_vtk(Session& s, int j);

}  // namespace kv::results
