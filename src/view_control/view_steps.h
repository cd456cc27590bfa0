// The rotation, move and zoom steps of the main window's step box, and the
// move step and selection tolerance that follow the model's size.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kv {
struct Session;
}

namespace kv::app {

// The fixed choices of step combo k: 1 rotation, 2 move, 3 zoom.
const std::vector<std::string_view>& step_choices(int k);
// Every text step combo k may show: its choices, the step's text now and,
// for the move step, each step a model's size may set.
std::vector<std::string> step_texts(const Session& s, int k);
// The step of combo k in the view record.
double& step_value(Session& s, int k);

// Refreshes the three combo texts (the move step from the start-up slot's
// entry while one is in use and the move combo is black).
void Kpanel_Set(Session& s);
// A choice in step combo k: a plain real literal, at most 256, becomes the step.
void step_combo_click(Session& s, int k, std::string_view text);
// Key release in the zoom combo: the text shows the zoom factor again.
void kakudai_comboKeyUp(Session& s);
// Position of the step among the choices of combo k (the last exact match), 0 when none.
int get_index(Session& s, int k);
// One choice up or down in combo k.
void upper(Session& s, int k);
void lower(Session& s, int k);

// The move step from a model size: the first power of ten from 10,000 down
// to 1e-11 at or below a tenth of it; nothing below that.
void idou_auto_set(Session& s, double d);
// Selection tolerance and move step from the extents of the node rows.
void define_Tolerance_idou_post(Session& s);

}  // namespace kv::app
