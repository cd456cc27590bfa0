// One I-DEAS universal file (".unv") read into the model store: nodes,
// elements, groups and restraint sets, and the result blocks the sibling
// solver suite writes into the same files (temperatures, fictive
// temperatures, heat fluxes, displacements, forces and stresses). Result
// rows the file does not write keep their values, so a thermal and a
// structural file of one step read one after the other leave both.
#pragma once

#include <string>

#include "common/format_entry.h"
#include "common/read_show.h"

namespace kv {
struct Session;
}

namespace kv::results {

// data: the path; a leading "*" is not part of it and means no named sets
// are made from restraint datasets (nor are they during a run series).
// Callers clear node_index before the call. A field that does not read, a
// count beyond a capacity, an element kind not read or a file cut inside a
// mesh dataset is said and returned as the fault.
app::ReadFault Read_Univ_file(Session& s, const std::string& data, const app::ReadShow& show = {});

// The registry's entry of the format.
inline app::ReadFault read_unv_entry(Session& s, const std::string& path, const app::ReadShow& show) {
  return Read_Univ_file(s, path, show);
}
inline constexpr app::FormatEntry kUnvEntry{
    model::Format::Unv, app::WindowRead::Common,
    read_unv_entry, false,
    nullptr};

}  // namespace kv::results
