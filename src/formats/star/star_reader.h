// STAR-CD (version 3) models: the vertex file (".vrt") as nodes, the cell
// file (".cel") cells of four or eight vertices as elements, and the boundary
// file (".bnd") faces as four-node shells gathered into element sets, one
// set per run of faces of one region.
#pragma once

#include <string>

#include "common/format_entry.h"
#include "common/read_show.h"

namespace kv {
struct Session;
}

namespace kv::import {

// Reads the model whose cell file is path (CP932) into the store after the
// rows in use; the vertex and boundary files share its name. Reports through
// message boxes; a missing boundary file keeps the nodes and cells read.
// BadNumber when a field does not read (an error written); a limit reached
// is a notice and what was read stands.
app::ReadFault Read_Star_file(Session& s, const std::string& path);

// The registry's entry of the format.
inline app::ReadFault read_star_entry(Session& s, const std::string& path, const app::ReadShow&) {
  return Read_Star_file(s, path);
}
inline constexpr app::FormatEntry kStarEntry{
    model::Format::Star, app::WindowRead::Common,
    read_star_entry, false, nullptr};

}  // namespace kv::import
