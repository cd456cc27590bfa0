// ABAQUS and CalculiX input decks (".inp", and the CalculiX ".msh" form)
// into the model store: nodes, elements, node and element sets, face sets
// from SURFACE and DLOAD blocks, constraints from BOUNDARY and point loads
// from CLOAD. Included files are read where their INCLUDE line stands.
#pragma once

#include <string_view>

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

}  // namespace kv::import
