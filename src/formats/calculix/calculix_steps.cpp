/*
 * Brings a result step into the model's rows when it is not there yet, then scans those rows and
 * rebuilds the panel's item list from what it finds. Stress, temperature and displacement items
 * are each offered only if their maximum is above 0.
 */
#include "formats/calculix/calculix_steps.h"

#include <algorithm>
#include <charconv>
#include <system_error>
#include <cmath>
#include <string>
#include <vector>

#include "commands/selection/selection_state.h"
#include "common/view_panel_state.h"
#include "model/solver_codes.h"
#include "results/contour_state.h"
#include "formats/calculix/frd_reader.h"
#include "results/post_panel.h"
#include "script/solver_pick.h"
#include "session/session.h"

namespace kv::results {

void data_set_Iter_CalculiX(Session& s, int j) {
  PostPanel& p = s.post;
  model::ModelStore& m = s.model;
  const bool en = s.app.eng_mode;
  // 1.
  const bool held = !p.data_iter.empty() && p.data_iter[0] >= 1;
  // Steps held in memory, or a j equal to iter_before, need no file read.
  if (s.app.edition != Edition::RNVetch && j != p.iter_before && !held) Read_Result_CalculiX_frd(s, j, app::status_show(s.status));
  // 2.
  double disp = 0, temp = 0, stress = 0;
  // Row 0 is not used, hence the - 1, and the result table can have fewer rows than there are
  // nodes: 100 nodes with 81 result rows scan rows 1 to 80.
  const int n = std::min<int>({m.node_count, static_cast<int>(m.node_vec.size()) - 1, static_cast<int>(m.res_layer.rows()) - 1});
  const int top = m.caps.layer_top;
  for (int r = 1; r <= n; ++r) {
    const auto R = static_cast<std::size_t>(r);
    const auto& v = m.node_vec[R];
    disp = std::max({disp, v[1], v[2], v[3]});
    temp = std::max(temp, v[4]);
    for (int c = 1; c <= 6; ++c) stress = std::max(stress, std::fabs(m.res_layer.at(R, c, top)));
  }
  // 3.
  s.contour.node_elem = en ? "Node" : "節点";
  p.node_elem_enabled = false;
  std::vector<std::string> items;
  constexpr long kNoMaxima = 42;  // a CalculiX kind no read gives: its maxima count as 0
  if (model::solver_number(s.solver_pick.solver_code[10]) == kNoMaxima) disp = stress = 0;
  // 4.
  if (stress > 0) {
    static const char* const kComponents[] = {"SXX ", "SYY ", "SZZ ", "SXY ", "SYZ ", "SZX "};
    // For k = 1 the English text is "SXX 1".
    for (int k = 1; k <= 6; ++k) items.push_back(std::string(kComponents[k - 1]) + (en ? "" : "応力") + std::to_string(k));
    items.push_back(en ? "MISES" : "ミーゼス");
    for (int k = 1; k <= 3; ++k) items.push_back((en ? "Principal-" : "主応力 ") + std::to_string(k));
    p.items_enabled = true;
    p.layer_enabled = true;
  }
  if (temp > 0) items.push_back(en ? "Temperature" : "温度");
  if (disp > 0)
    for (const char* u : {"UX", "UY", "UZ", "UXYZ(ALL)"}) items.push_back(u);
  // 5.
  s.sel.post.post_items = items;
  // Stress items are added first, so SXX is preselected whenever there are stresses.
  if (!items.empty()) set_post_item(s, items.front());
  p.item_index = items.empty() ? -1 : 0;
  s.view_panel.deform_panel_shown = disp != 0;
  // A j below 1 names no step and leaves the step held unchanged.
  if (j >= 1) p.iter_before = j;
  p.teisi_shown = false;
}

}  // namespace kv::results
