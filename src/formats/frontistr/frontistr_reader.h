// FrontISTR (HEC-MW) mesh files into the model store: nodes, elements, node
// and element groups as named sets, surface groups as face sets, sections
// with their shell thickness; data that a header names with "input=" is read
// from that file in the mesh file's folder.
#pragma once

#include <string_view>

#include "common/format_entry.h"
#include "common/read_show.h"

namespace kv {
struct Session;
}

namespace kv::import {

// Reads the mesh file MshFile into the store (which the caller has emptied
// or means to add to). With node_only the read ends after the first node
// block written in the file itself, and solver_code[9] gets node_count.
// A fault is said in the messages and returned.
app::ReadFault Read_frontistr_inFile(Session& s, std::string_view MshFile, bool node_only, const app::ReadShow& show = {});

// Group number of a !SECTION line: positive for a shell section, negative
// otherwise, never 0 (the model-generator edition takes it from a
// "shell_N" or "solid_N" name).
int shell_section(const Session& s, std::string_view buf);
// The section kind of group number g (its absolute value).
int section_kind(int g);

// The element count of the size header ("#" line, "nodes_nodemax_elem")
// among the first five lines, its three numbers left in xyz_work 1..3; 0
// without one.
int check_frontistr_inFile(Session& s, std::string_view MshFile);

// The registry's entry of the format, a ".msh" file its first lines name.
inline app::ReadFault read_frontistr_mesh_entry(Session& s, const std::string& path, const app::ReadShow& show) {
  return Read_frontistr_inFile(s, path, false, show);
}
inline constexpr app::FormatEntry kFrontistrMeshEntry{
    model::Format::FrontistrMesh, app::WindowRead::Mesh,
    read_frontistr_mesh_entry, true, "front"};

}  // namespace kv::import
