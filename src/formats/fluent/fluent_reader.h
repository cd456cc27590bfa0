// The Fluent ASCII mesh reader (three-dimensional files): the nodes, and
// every face of every face zone as an element row of its corner nodes and
// its two cells; each face zone becomes two element sets.
#pragma once

#include <string>

#include "common/format_entry.h"
#include "common/read_show.h"

namespace kv {
struct Session;
}

namespace kv::import {

// Replaces the nodes and elements of the store by the file's (path CP932);
// sets already defined stay. Reports through message boxes only; the
// fault returned is that of an error a routine below it wrote.
app::ReadFault Read_Fluent_msh(Session& s, const std::string& path);

// The registry's entry of the format, a ".msh" file its first lines name.
inline app::ReadFault read_fluent_mesh_entry(Session& s, const std::string& path, const app::ReadShow&) {
  return Read_Fluent_msh(s, path);
}
inline constexpr app::FormatEntry kFluentMeshEntry{
    model::Format::FluentMesh, app::WindowRead::Mesh,
    read_fluent_mesh_entry, true, nullptr};

}  // namespace kv::import
