// ASCII Gmsh meshes of the old format ($NOD, $ELM) and of version 2 ($Nodes,
// $Elements): nodes and elements into the model store, everything else in
// the file passed over. Tags are not taken: every element gets property,
// material and type 1.
#pragma once

#include <string>

#include "common/format_entry.h"

namespace kv {
struct Session;
}

namespace kv::import {

// Reads the file (path CP932) into rows 1.. of the store, which the caller
// has emptied. Types 1-11, 16 and 17 are read (a prism as a hexahedron with
// repeated corners, a ten-node tetrahedron and a twenty-node hexahedron by
// their corners); other types such as points take no row. With elements
// read, the faces are to be numbered in the Fluent convention, which the
// caller shows. A fault is said in the messages and returned.
enum class GmshFault {
  None,
  NotFound,   // no such file: nothing said
  Binary,     // not an ASCII file
  BadNumber,  // a field that does not read, or a file ending inside a section
  Limit,      // more nodes or elements than the model holds
  Version,    // format 3 or later
};

struct GmshRead {
  GmshFault fault = GmshFault::None;
  bool elements = false;  // the model holds elements after the read
  bool failed() const { return fault != GmshFault::None && fault != GmshFault::NotFound; }
};

GmshRead Read_Gmsh(Session& s, const std::string& data);

// The registry's entry of the format, a ".msh" file its first lines name: a
// file refused unread (binary, not text) is Refused, any other failure
// Invalid.
inline app::ReadFault read_gmsh_mesh_entry(Session& s, const std::string& path, const app::ReadShow&) {
  const GmshRead got = Read_Gmsh(s, path);
  if (got.fault == GmshFault::Binary) return app::ReadFault::Refused;
  return got.failed() ? app::ReadFault::Invalid : app::ReadFault::None;
}
inline constexpr app::FormatEntry kGmshMeshEntry{
    model::Format::GmshMesh, app::WindowRead::Mesh,
    read_gmsh_mesh_entry, true, nullptr};

}  // namespace kv::import
