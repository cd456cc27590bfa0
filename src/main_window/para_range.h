// The parameter panel's two draw buttons: what the current parameter cell's
// display definition describes (up to three ranges of coordinates, attribute
// or node numbers, or a named set) is selected and drawn in red or blue, and
// the coordinate system is given back afterwards.
#pragma once

namespace kv {
struct Session;
}

namespace kv::app {

// Para_red (draw_mode 12) and para_blue (11); nothing while para_edit is white.
void Para_redClick(Session& s);
void para_blueClick(Session& s);

// The display of the current cell's definition.
void para_hani_byouga(Session& s);

}  // namespace kv::app
