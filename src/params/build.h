// The model built again from the parameter row: the three build buttons, the
// rebuild they share, the rebuild of one repeated run, the refresh after every
// build or result read.
#pragma once

#include <functional>

namespace kv {
struct Session;
}

namespace kv::params {

// Whether the attribute colouring that follows the whole model's drawing
// lists the faces and draws them again itself (set where the program is put
// together); the whole model's own listing and drawing are then left out.
struct WholeModelRedraw {
  std::function<bool(Session&)> colouring_redraws;
};

// "形状作成": applies the values and runs the script again.
void Button1Click(Session& s);
// "仮作成": the same as a tentative run (no outputs, the quit limit).
void Button4Click(Session& s);
// "値設定": applies the values and redraws the model without a run.
void Button8Click(Session& s);

// The rebuild from the parameter row (also the saves' rebuild).
void Set_Click(Session& s);
// The rebuild after a read of parametric design data: the data-source values
// of "fint", "dd_z1_shoki" and "dd_z2_shoki" go in; no busy mark.
void Set_Click_Rv_read(Session& s);
// The rebuild of one repeated run.
void Set_Click_repeat(Session& s);
// The combustion-zone view of the model-generator edition: the filter
// column of the zone, else the nodes between the zone limits in z.
void nen_set(Session& s);
// The refresh after a build or a result read.
void kekka_hyouji(Session& s);
// Every node and element shown and chosen, the whole model's frame, the view
// focused and sized, the faces paired and listed, the model drawn (once: by
// the attribute colouring when that lists and draws again).
void show_whole_model(Session& s);
// The end of a run started from the script window, a start-up script or the
// command line: summary, line shown again, grids, base values.
void finish_start_run(Session& s);

}  // namespace kv::params
