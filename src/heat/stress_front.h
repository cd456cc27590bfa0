// The FrontISTR thermal-stress control file "_f.cnt" of a heat run: the
// fixed header and solver block, the casing constraints, the node
// temperatures of the heat result and the reference temperature.
#pragma once

#include <string>

namespace kv {
struct Session;
}

namespace kv::heat {

// The control file beside a heat result "x.vis_psf.0001.inp" or
// ".vis_psf.0000.inp" (any case): "x_f.cnt"; empty for any other name.
std::string front_stress_cnt_name(const std::string& tdata);

// True when written. Another name is refused with a message (silent in a
// command-line run); a write failure keeps any old file (message written).
bool Output_Stress_FrontFile(Session& s, const std::string& tdata);

}  // namespace kv::heat
