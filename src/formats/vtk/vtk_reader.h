// The legacy ASCII VTK reader: points become nodes, cells or polygons
// elements (a wedge stored as a hexahedron, a triangle as a four-slot row),
// and, unless only the mesh is asked for, the cell and point arrays u, p and
// cellid become results and element numbers.
#pragma once

#include <string>

#include "common/format_entry.h"
#include "common/read_show.h"

namespace kv {
struct Session;
}

namespace kv::import {

// Reads path (CP932) into an empty store; with mesh_only the data sections
// are not read. Ends with one notice saying whether results were read.
// Returns the fault of an error written (a number, a binary file, a cut file
// in batch mode); a notice alone leaves what was read standing.
app::ReadFault Read_Vtk_file(Session& s, const std::string& path, bool mesh_only);

// The registry's entry of the format: the window reads the mesh alone.
inline app::ReadFault read_vtk_entry(Session& s, const std::string& path, const app::ReadShow&) {
  return Read_Vtk_file(s, path, true);
}
inline constexpr app::FormatEntry kVtkEntry{
    model::Format::Vtk, app::WindowRead::Common,
    read_vtk_entry, false,
    nullptr};

}  // namespace kv::import
