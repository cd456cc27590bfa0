// Small routines the heat boundary writers share: the combustion-region
// finders over the recorded selection, the gas temperature next to each
// side wall, the upper-stage pipe positions and the hottest water
// temperature of the first water path.
#pragma once

namespace kv {
struct Session;
}

namespace kv::heat {

// Fin finder over fmai fins: xyz_work 1..2 the element rows of the first and
// last fin whose first element has node 1 selected, 3..4 their fin numbers.
// False when no fin is selected (entry 1 is then 1, entries 2..4 1, 1, fmai).
bool define_nenshou_ryouiki_12e(Session& s, int fmai);
// Casing finder: xyz_work 1..4 element rows of the two side runs, 5..8
// positions in the two front runs; 1 where nothing is selected.
void define_nenshou_ryouiki_18(Session& s, int fmai5, int ihaba, int nd4);

// Gas temperature next to the left and the right wall at height yp (the
// sides swap when node 1 lies at x >= 0), and the profile interpolations.
double define_Kondo_hida(Session& s, double yp);
double define_Kondo_migi(Session& s, double yp);
double define_Kondo_hida_x(const Session& s, double yp);
double define_Kondo_migi_x(const Session& s, double yp);

// x (kx 1) or y (kx 2) of upper-stage pipe j; i is not used. A pitch too
// short for the radius says so and gives y = 0.
double define_upipe_xy(Session& s, int i, int j, int kx);

// Fills the design's and the solver's seams with these routines.
void install_heater_helpers(Session& s);

}  // namespace kv::heat
