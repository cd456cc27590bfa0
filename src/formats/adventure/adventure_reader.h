// ADVENTURE mesh files: an element count, one element per line as node
// indices counted from 0, a node count, one node per line as x y z. Node k
// of the file is node number k.
#pragma once

#include <string_view>

#include "common/format_entry.h"
#include "common/read_show.h"

namespace kv {
struct Session;
}

namespace kv::import {

// Reads the file into rows 1.. of the store (the caller has emptied it);
// every element gets property -1 (a four-node element is a tetrahedron).
// A fault is said in the messages and returned.
app::ReadFault Read_Adventure_inFile(Session& s, std::string_view MshFile, const app::ReadShow& show = {});

// How one counted line went: its number of fields (-1 when a field does not
// convert), and Limit when it held more fields than a row has slots (the
// error is written; the line is stored as far as it fits).
struct RowRead {
  int fields = 0;
  app::ReadFault fault = app::ReadFault::None;
};

// One element line into row elem_count: slot k gets field k + 1, the slots
// after the last field 0; the fields stored.
RowRead bufb_to_elem(Session& s, std::string_view bline);
// One node line into row node_count: x, y, z from the first three fields,
// node number = row.
RowRead bufb_to_node(Session& s, std::string_view bline);

// The registry's entry of the format, a ".msh" file its first lines name.
inline app::ReadFault read_adventure_mesh_entry(Session& s, const std::string& path, const app::ReadShow& show) {
  return Read_Adventure_inFile(s, path, show);
}
inline constexpr app::FormatEntry kAdventureMeshEntry{
    model::Format::AdventureMesh, app::WindowRead::Mesh,
    read_adventure_mesh_entry, true, "adv"};

}  // namespace kv::import
