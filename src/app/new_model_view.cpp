#include "app/new_model_view.h"

#include <algorithm>
#include <cstddef>

#include "app/session.h"
#include "model/axes.h"
#include "model/face_list.h"
#include "model/queries.h"
#include "model/view_fit.h"
#include "model/view_transform.h"

namespace kv::app {

void show_new_model(Session& s) {
  model::ModelStore& m = s.model;
  ViewPanelState& v = s.view_panel;
  if (m.node_count < 1 || s.elem.elem_check_ng) return;
  auto rows = [](const auto& a) { return static_cast<int>(a.size()) - 1; };
  const int nodes = std::min({m.node_count, rows(m.node_flag), rows(m.shown_flag)});
  const int elems = std::min({m.elem_count, rows(m.elem_flag), rows(m.shown_flag)});
  for (int i = 1; i <= nodes; ++i) {
    m.node_flag[static_cast<std::size_t>(i)][1] = true;
    m.shown_flag[static_cast<std::size_t>(i)][1] = true;
  }
  for (int e = 1; e <= elems; ++e) {
    m.elem_flag[static_cast<std::size_t>(e)][1] = true;
    m.shown_flag[static_cast<std::size_t>(e)][2] = true;
  }
  s.sel.sel_rec.sel_count = s.sel.sel_rec.shown_nodes = m.node_count;
  // Elements drawn by the filter bar's choice; a model of nodes alone as marks.
  v.draw_mode = m.elem_count > 0 ? -11 : 1;
  model::Auto_Focus(s);
  model::Auto_Size(s);
  m.resort_faces = true;
  const auto& rec = v.geo.rec;
  if (m.elem_count > 0) {
    // The face list of the chosen elements needs this run's element kinds
    // and its nodes projected.
    // A new model: its coincident faces are paired afresh (which turns the
    // nodes), then projected again for the face list.
    s.sel.sel_rec.shown_elems = 0;
    s.sel.sel_rec.shown_elems = model::count_en_2(s);
    if (m.rebuild_shown_faces) m.rebuild_shown_faces();
    model::men_make_px2f(s);
    model::Jiku_shokika_0(s);
    model::Kaiten_no_Scale(s, rec.angle(1), rec.angle(2), rec.angle(3));
    if (v.hooks.byouga_e) v.hooks.byouga_e(1);
  } else {
    model::Kaiten_no_Scale(s, rec.angle(1), rec.angle(2), rec.angle(3));
    if (v.hooks.byouga_nmaru) v.hooks.byouga_nmaru();
  }
}

}  // namespace kv::app
