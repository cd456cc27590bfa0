// STAR-CD (version 3) models: the vertex file (".vrt") as nodes, the cell
// file (".cel") cells of four or eight vertices as elements, and the boundary
// file (".bnd") faces as four-node shells gathered into element sets, one
// set per run of faces of one region.
#pragma once

#include <string>

namespace kv {
struct Session;
}

namespace kv::import {

// Reads the model whose cell file is path (CP932) into the store after the
// rows in use; the vertex and boundary files share its name. Reports through
// message boxes; a missing boundary file keeps the nodes and cells read.
void Read_Star_file(Session& s, const std::string& path);

}  // namespace kv::import
