// The NEi Nastran static thermal-stress deck of a heat model: case control,
// GRID, CQUADR and CHEXA cards, properties, the casing materials, pressure
// loads, node temperatures and the casing constraints.
#pragma once

#include <string>

namespace kv {
struct Session;
}

namespace kv::heat {

// The deck a heat deck or result names: "xNEiH.nas" / "xheat.nas" give
// "xNEiS.nas", "x.vis_psf.0001.inp" gives "x_S.nas", "x_S.nas" and
// "x_frtS.nas" are kept; empty for any other name.
std::string nei_stress_deck_name(const std::string& tdata1);

// True when written; a refused name shows the message and writes nothing,
// a write failure keeps any old deck (message written).
bool Output_Stress_NEiFile(Session& s, const std::string& tdata1);

}  // namespace kv::heat
