// The ASCII STL reader: every vertex line a node of its own, every facet a
// triangle (a four-slot row with its last corner twice) whose node order
// follows the file's facet normal.
#pragma once

#include <string>

#include "common/format_entry.h"
#include "common/read_show.h"

namespace kv {
struct Session;
}

namespace kv::import {

// A new model from the file at path (CP932).
// Refused for a binary file (an error written); the format's other faults
// are notices and what was read stands.
app::ReadFault read_STL(Session& s, const std::string& path);
// Appends the file's facets after the nodes and elements in the store.
app::ReadFault read_STLX(Session& s, const std::string& path);

// The registry's entry of the format.
inline app::ReadFault read_stl_entry(Session& s, const std::string& path, const app::ReadShow&) {
  return read_STL(s, path);
}
inline constexpr app::FormatEntry kStlEntry{
    model::Format::Stl, app::WindowRead::Common,
    read_stl_entry, false, nullptr};

}  // namespace kv::import
