// The CalculiX thermal-stress deck of a FrontISTR heat model: 4-node shells
// made 8-node and the nodes renumbered, then nodes, elements, pressure and
// group sets, sections, the casing materials, the static step with its
// constraints, the node temperatures and the water pressure.
#pragma once

#include <string>

namespace kv {
struct Session;
}

namespace kv::heat {

// The deck path: a heat result "x.vis_psf.0001.inp" gives "x_S.inp", any
// other path is the deck itself.
std::string calculix_stress_deck_name(const std::string& tdata);

// Converts and writes; true when the deck was written. A conversion error
// writes nothing; a write failure keeps any old deck (message written).
bool Output_Stress_calculix_fromf(Session& s, const std::string& tdata);

}  // namespace kv::heat
