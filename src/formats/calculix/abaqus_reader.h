// ABAQUS and CalculiX input decks (".inp", and the CalculiX ".msh" form)
// into the model store: nodes, elements, node and element sets, face sets
// from SURFACE and DLOAD blocks, constraints from BOUNDARY and point loads
// from CLOAD. Included files are read where their INCLUDE line stands.
#pragma once

#include <string_view>

#include "common/format_entry.h"
#include "common/read_show.h"

namespace kv {
struct Session;
}

namespace kv::import {

// Reads the deck NISAFile (CP932 path), adding to what the store holds
// (the load records start again). With node_only the read ends with the
// first node block and solver_code[9] gets the node count. A number that
// does not convert ends the read with an error naming file and line; what
// was read stays, and the fault is returned for the caller to drop it.
app::ReadFault Read_aba_file(Session& s, std::string_view NISAFile, bool node_only, const app::ReadShow& show = {});

// The registry's entries of the decks it reads: CalculiX's and ABAQUS's
// ".inp", and a CalculiX deck named ".msh".
inline app::ReadFault read_calculix_entry(Session& s, const std::string& path, const app::ReadShow& show) {
  return Read_aba_file(s, path, false, show);
}
inline constexpr app::FormatEntry kCalculixEntry{
    model::Format::Calculix, app::WindowRead::Common,
    read_calculix_entry, true, "cal"};
inline app::ReadFault read_abaqus_entry(Session& s, const std::string& path, const app::ReadShow& show) {
  return Read_aba_file(s, path, false, show);
}
inline constexpr app::FormatEntry kAbaqusEntry{
    model::Format::Abaqus, app::WindowRead::Common,
    read_abaqus_entry, true, nullptr};
// A CalculiX deck named ".msh": its element groups become the model's
// property groups.
app::ReadFault Read_aba_msh(Session& s, const std::string& path, const app::ReadShow& show);
inline constexpr app::FormatEntry kCalculixMeshEntry{model::Format::CalculixMesh, app::WindowRead::Mesh, Read_aba_msh,
                                                     true, nullptr};

}  // namespace kv::import
