// The Fluent ASCII mesh reader (three-dimensional files): the nodes, and
// every face of every face zone as an element row of its corner nodes and
// its two cells; each face zone becomes two element sets.
#pragma once

#include <string>

namespace kv {
struct Session;
}

namespace kv::import {

// Replaces the nodes and elements of the store by the file's (path CP932);
// sets already defined stay. Reports through message boxes only.
void Read_Fluent_msh(Session& s, const std::string& path);

}  // namespace kv::import
