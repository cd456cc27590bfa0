/*
 * Brings the values of one result step into rows 1 to node_count, where the first step's values
 * stand. Steps held in memory lie behind one another in the same arrays and are copied down;
 * otherwise the Marc and NEi routines call the reader set in StepReads, if there is one.
 * iter_before remembers the step shown, which lets those two skip work when the same step is asked
 * for again.
 */
#include "results/result_steps.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "commands/selection/selection_state.h"
#include "common/view_panel_state.h"
#include "platform/english_words.h"
#include "results/contour_state.h"
#include "results/post_panel.h"
#include "session/session.h"

namespace kv::results {
namespace {

using std::size_t;

size_t z_result_steps(long long r) { return static_cast<size_t>(r); }

// An empty data_iter counts as no steps held.
bool steps_held(const PostPanel& p) { return !p.data_iter.empty() && p.data_iter[0] >= 1; }

// The largest of 0 and the vector columns and column 4 of the first rows.
double largest_vector(const model::ModelStore& m) {
  // Starting at 0 means that rows with only negative values also give 0.
  double top = 0;
  for (int i = 1; i <= m.node_count && z_result_steps(i) < m.node_vec.size(); ++i) {
    const auto& v = m.node_vec[z_result_steps(i)];
    top = std::max({top, v[1], v[2], v[3], v[4]});
  }
  return top;
}

}  // namespace

void data_set_Iter_Marc(Session& s, int j) {
  PostPanel& p = s.post;
  model::ModelStore& m = s.model;
  const bool en = s.app.eng_mode;
  if (p.marc_head[5] != 8) {
    s.ui.notice(platform::in_language(s.app.eng_mode, "８節点要素以外はサポートしておりません。"));
  } else {
    // At most 16 components are copied and listed.
    const int n = std::min(p.marc_head[1], 16);
    const long long nc = m.node_count;
    if (j == p.iter_before) {
    } else if (steps_held(p)) {
      // Step j fills rows j * nc + 1 to j * nc + nc: with 100 nodes, step 3 is rows 301 to 400. If
      // its last row is beyond either array, nothing is copied.
      if (z_result_steps(j * nc + nc) < std::min(m.node_vec.size(), m.res_val.size()))
        for (long long i = 1; i <= nc; ++i) {
          const size_t from = z_result_steps(j * nc + i);
          auto& v = m.node_vec[z_result_steps(i)];
          const auto& w = m.node_vec[from];
          v[4] = w[4], v[1] = w[1], v[2] = w[2], v[3] = w[3];
          for (int c = 1; c <= n; ++c) m.res_val[z_result_steps(i)][z_result_steps(c)] = m.res_val[from][z_result_steps(c)];
        }
    } else {
      if (const auto& read = s.part<StepReads>().marc) read(s, j, app::status_show(s.status));
    }
    // Taken after the copy or read, so it describes the step now in the first rows; it decides
    // whether the deformation panel shows.
    const double top = largest_vector(m);
    s.contour.node_elem = en ? "Elem." : "要素";
    p.node_elem_enabled = false;
    std::vector<std::string> items;
    // The number in a name is its res_val column: n = 3 lists temp.1, Stress2 and Stress3.
    if (n >= 1) items.push_back(std::string(en ? "temp." : "温度") + "1");
    for (int k = 2; k <= n; ++k) items.push_back((en ? "Stress" : "応力") + std::to_string(k));
    s.sel.post.post_items = items;
    // The list and index are in place before set_post_item runs; -1 means there is nothing to
    // select.
    p.item_index = items.empty() ? -1 : 0;
    if (!items.empty()) set_post_item(s, items.front());
    s.view_panel.deform_panel_shown = top != 0;
  }
  if (j >= 1) p.iter_before = j;
}

void data_set_Iter_Nisa(Session& s, int j) {
  PostPanel& p = s.post;
  model::ModelStore& m = s.model;
  const long long nc = m.node_count;
  double top = 0;
  // If the step's rows are not held, the copy is skipped, top stays 0 and the deformation panel is
  // hidden.
  if (j >= 0 && z_result_steps(j * nc + nc) < m.node_vec.size())
    for (long long i = 1; i <= nc; ++i) {
      auto& v = m.node_vec[z_result_steps(i)];
      const auto& w = m.node_vec[z_result_steps(j * nc + i)];
      v[1] = w[1], v[2] = w[2], v[3] = w[3];
      // Column 4 is not copied here, but its present value still counts towards top.
      top = std::max({top, v[1], v[2], v[3], v[4]});
    }
  const int bot = m.caps.layer_bot, upper = m.caps.layer_top;
  // Layer results take three blocks of nc rows per step, and the first block is copied: with 100
  // nodes, step 2 comes from rows 601 to 700, while its vectors come from rows 201 to 300.
  if (j >= 0 && z_result_steps(3 * j * nc + nc) < m.res_layer.rows())
    for (int layer = bot; layer <= upper; ++layer)
      for (int c = 1; c <= 9; ++c)
        for (long long i = 1; i <= nc; ++i) m.res_layer.at(z_result_steps(i), c, layer) = m.res_layer.at(z_result_steps(3 * j * nc + i), c, layer);
  s.view_panel.deform_panel_shown = top != 0;
  if (j >= 1) p.iter_before = j;
}

// Does no copying: with steps held or the step unchanged, the model's rows are left as they are.
void data_set_Iter_NEinastran(Session& s, int j) {
  PostPanel& p = s.post;
  // A step read goes by the marks of the first read; the deck is not read again.
  if (j != p.iter_before && !steps_held(p))
    if (const auto& read = s.part<StepReads>().nei) read(s, j, app::status_show(s.status));
  if (j >= 1) p.iter_before = j;
}

}  // namespace kv::results
