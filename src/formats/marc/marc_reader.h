// Marc input decks (".dat") into the model store: nodes of the
// "coordinates" block, elements of the "connectivity" block, the material
// of the first "isotropic" material, and the node, element, face and edge
// sets of "define ... set" blocks.
#pragma once

#include <string_view>

#include "common/format_entry.h"
#include "common/read_show.h"

namespace kv {
struct Session;
}

namespace kv::import {

// Reads MarcFile (CP932 path): node and element counts start at 0, sets and
// face sets are appended. A number that does not convert, or a count beyond
// a capacity, ends the read with an error; what was read stays, and the
// fault is returned for the caller to drop it.
app::ReadFault Read_Marc_file(Session& s, std::string_view MarcFile, const app::ReadShow& show = {});

// The registry's entry of the format.
inline app::ReadFault read_marc_entry(Session& s, const std::string& path, const app::ReadShow& show) {
  return Read_Marc_file(s, path, show);
}
inline constexpr app::FormatEntry kMarcEntry{
    model::Format::Marc, app::WindowRead::Marc,
    read_marc_entry, true,
    nullptr};

}  // namespace kv::import
