// The ASCII polyMesh of an OpenFOAM case read as a surface model: every
// point a node, every face (internal or boundary) one element of its
// corners, in file order, so that element row k is face k - 1 (a face of
// more than eight corners is an empty row); the owner
// file's note splits the faces into the sets nInternalFaces and
// nBoundaryFaces.
#pragma once

#include <string>

#include "common/read_show.h"

namespace kv {
struct Session;
}

namespace kv::import {

// folder: the case's constant\polyMesh folder with its final separator. The
// store must be empty. BadNumber when a point or face does not read (an
// error written); a missing file or a limit is a notice.
app::ReadFault Read_Foam_file(Session& s, const std::string& folder);

}  // namespace kv::import
