// The NASTRAN bulk-data reader: GRID and CORD2C cards, element and property
// cards, SPC, FORCE, PLOAD2 and PLOAD4 cards of a deck (fixed 8-column or
// free form) appended to what the model store holds. One pass over the
// lines; the cards themselves are parsed by nastran_cards.
#pragma once

#include <string_view>

#include "common/format_entry.h"
#include "common/read_show.h"

namespace kv {
struct Session;
}

namespace kv::import {

// Reads the deck at path. A path beginning "***" reads only the property
// cards of the deck named after it and gives the model's elements their
// materials (the read-back after a save); node_only ends the read at the
// first element card (the node count of a run's deck). The closing steps
// (property check, lookup rebuilt, pressure sign sets, global csys, load
// totals) run however the read ends, unless the file cannot be opened.
// False when the read ended with an error message.
bool Read_NEi_file(Session& s, std::string_view path, bool node_only, const app::ReadShow& show = {});
// 0 when the deck's bulk data ends with its ENDDATA line; else the number of
// its last line (a deck that was cut).
int nastran_without_enddata(const Session& s, std::string_view path);
// True, after an error message naming the deck's last line (line i of the
// script), when a deck a user reads ends without its ENDDATA line.
bool refuse_nastran_without_enddata(Session& s, int i, const std::string& path);

// The registry's entry of the format: a deck the reader ended with an
// error message is an invalid one.
inline app::ReadFault read_nastran_entry(Session& s, const std::string& path, const app::ReadShow& show) {
  return Read_NEi_file(s, path, false, show) ? app::ReadFault::None : app::ReadFault::Invalid;
}
inline constexpr app::FormatEntry kNastranEntry{
    model::Format::Nastran, app::WindowRead::Nastran,
    read_nastran_entry, true, nullptr};

}  // namespace kv::import
