// The heat boundary sections of a boiler model, written into the open deck
// by the heat-boundary output statement: NEi Nastran cards, NISA "*CONVBC,"
// blocks and ANSYS convection loads.
#pragma once

#include <string>

#include "common/heat_boundary_hook.h"

namespace kv {
struct Session;
}

namespace kv::heat {

// The section of the current solver: code 11 with ".nas", code 0, 2 or 3
// with ".nis", code 50 with any name; nothing otherwise.
void write_heat_boundary(Session& s, const std::string& out_name, const app::DeckLine& line);

// NEi Nastran: CHBDYG faces, CONV ties and PCONV, MAT4 and SPC cards of the
// ambient points, in three passes over the ten face groups.
void Save_Dennetu_NEi(Session& s, const app::DeckLine& line);
// NISA: one "*CONVBC," block.
void Save_Dennetu_Nisa(Session& s, const app::DeckLine& line);
// ANSYS: ESEL selections and SFE convection loads; sets the title fix node.
void save_dennetu_ansys(Session& s, const app::DeckLine& line);

// Centroid of element row e into xyz_work 1..3 (nodes of the filled slots);
// false, leaving xyz_work, for a row outside 1..elem_count.
bool define_xyze(Session& s, int e);

// Installs write_heat_boundary as the output plan's heat-boundary writer.
void install_heat_boundary(Session& s);

}  // namespace kv::heat
