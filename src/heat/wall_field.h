// The gas temperature next to the casing's side walls by height, taken from
// the design's near-wall fields (or its section field) at a distance from
// each wall; the heat decks read it through the side functions.
#pragma once

#include <string>

namespace kv {
struct Session;
}

namespace kv::heat {

struct WallField;

// Places the points of side m's near-wall grid strictly between (i1, j1) and
// (i2, j2) on the line between them, the steps in geometric progression whose
// last step is r times the first.
void Grid_fill(WallField& w, int i1, int j1, int i2, int j2, int m, double r);

// Builds the near-wall grids and the wall profiles of both sides for the
// distance kyori from the walls.
void Define_kabe_ondo_r(Session& s, double kyori);

// The profile report of one side (0 left, 1 right): the count, then thirty
// temperatures to one decimal.
std::string wall_profile_report(const WallField& w, int side);

// After a rebuild from parameters: the profile for the script's "sk_kyori",
// only while a design is loaded.
void wall_profile_after_build(Session& s);

}  // namespace kv::heat
