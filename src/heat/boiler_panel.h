// The boiler parameter panel of the main window, and bringing the
// combustion-zone parameters of an old parameter file up to the design.
#pragma once

#include <string_view>

namespace kv {
struct Session;
}

namespace kv::heat {

// Whether the script defines name as a parameter or a variable. The panel
// fills after a run has ended and the open command runs outside one: an
// undefined name there would be reported as an error of no run.
bool script_defines(const Session& s, std::string_view name);

// Fills the panel's texts, colours and layout from the loaded design and
// the script value "fint".
void Para_tp_RN_panel(Session& s);

// The end of a script run in the model-generator edition: the panel shows
// while a design is loaded, and is filled then. Nothing while the
// post-processing panel or the error box is up.
void show_boiler_panel(Session& s);

// A parameter file of version 1.3275 or older takes the design's zone
// limits as "dd_z1_shoki" and "dd_z2_shoki" (names compared exactly).
void set_nenshou(Session& s, double para_file_version);

}  // namespace kv::heat
