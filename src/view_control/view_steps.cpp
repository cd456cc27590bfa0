/*
 * Keeps the rotation, move and zoom steps as numbers in the view record and mirrors them in the
 * combo texts. Combo choices, typed values and model sizes all end as a write through step_value.
 * A chosen or typed move step is also stored in the settings table while a slot is in use, because
 * Kpanel_Set reads that entry back and would otherwise restore the old step. Sizing from the node
 * extents switches the slot off before it sets the step.
 */
#include "view_control/view_steps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

#include "commands/selection/selection_state.h"
#include "common/settings_record.h"
#include "common/view_panel_state.h"
#include "model/index.h"
#include "model/numbers.h"
#include "model/view_transform.h"
#include "script/literals.h"
#include "session/session.h"

namespace kv::app {
namespace {

using VR = model::ViewRecord;


double to_number(std::string_view t) { return std::strtod(std::string(t).c_str(), nullptr); }

std::string& combo_text(Session& s, int k) {
  auto& c = s.view_panel.steps;
  return k == 1 ? c.kaiten : k == 2 ? c.idou : c.kakudai;
}

// The start-up slot whose move-step entry is in use; 0 when none is.
int move_slot(const Session& s) {
  // Entry 0 selects the slot: below 1, negative values included, none is in use; 2.0 gives slot 2
  // and 45 is held to 30.
  const double e = s.app.settings.move_steps[0];
  return e >= 1 ? std::min(30, static_cast<int>(std::nearbyint(e))) : 0;
}

void keep_move_step(Session& s) {
  if (int j = move_slot(s)) s.app.settings.move_steps[z(j)] = step_value(s, 2);
}

// Powers of ten as literals, so that each is the double nearest its decimal.
constexpr std::array<double, 16> kPowers{1e4, 1e3, 1e2, 1e1, 1, 1e-1, 1e-2, 1e-3,
                                         1e-4, 1e-5, 1e-6, 1e-7, 1e-8, 1e-9, 1e-10, 1e-11};

}  // namespace

const std::vector<std::string_view>& step_choices(int k) {
  static const std::vector<std::string_view> rot{"0.1", "0.2", "0.5", "0.75", "1.0", "1.5", "2.0", "3.0", "4.0",
                                                 "5.0", "6.0", "9.0", "10.0", "12.0", "15.0", "20.0", "40.0", "45.0"};
  static const std::vector<std::string_view> move{"0.000001", "0.000005", "0.00001", "0.00005", "0.0001", "0.0005",
                                                  "0.001",    "0.005",    "0.01",    "0.05",    "0.1",    "0.25",
                                                  "0.5",      "1.0",      "2.0",     "4.0",     "8.0",    "16.0",
                                                  "32.0",     "64.0",     "128.0",   "256.0",   "512.0"};
  static const std::vector<std::string_view> zoom{"1.02", "1.04", "1.08", "1.16", "1.32", "1.64"};
  return k == 1 ? rot : k == 2 ? move : zoom;
}

std::vector<std::string> step_texts(const Session& s, int k) {
  std::vector<std::string> out(step_choices(k).begin(), step_choices(k).end());
  const auto& c = s.view_panel.steps;
  out.push_back(k == 1 ? c.kaiten : k == 2 ? c.idou : c.kakudai);
  if (k == 2)
    for (double a : kPowers) out.push_back(model::number_text(a));
  return out;
}

// The reference points into the record itself, so assigning to it changes the step at once but
// leaves the combo text as it was.
double& step_value(Session& s, int k) {
  auto& v = s.view_panel.geo.rec.view_set;
  return v[z(k == 1 ? 1 : k == 2 ? 3 : 5)];
}

void Kpanel_Set(Session& s) {
  auto& c = s.view_panel.steps;
  if (!c.idou_red)
    if (int j = move_slot(s)) step_value(s, 2) = s.app.settings.move_steps[z(j)];
  for (int k = 1; k <= 3; ++k) combo_text(s, k) = model::number_text(step_value(s, k));
}

void step_combo_click(Session& s, int k, std::string_view text) {
  if (!script::Floatcheck(text)) return;
  // 300 becomes 256 here, and Kpanel_Set then shows the capped number in the text.
  step_value(s, k) = std::min(to_number(text), 256.0);
  if (k == 2) keep_move_step(s);
  Kpanel_Set(s);
}

void kakudai_comboKeyUp(Session& s) { s.view_panel.steps.kakudai = model::number_text(step_value(s, 3)); }

// An unlisted step counts as position 0, so from a rotation step of 7 upper picks 0.2 and lower
// picks 0.1.
int get_index(Session& s, int k) {
  const auto& c = step_choices(k);
  int found = 0;
  for (std::size_t i = 0; i < c.size(); ++i)
    if (to_number(c[i]) == step_value(s, k)) found = static_cast<int>(i);
  return found;
}

namespace {
void choose(Session& s, int k, int i) {
  const auto& c = step_choices(k);
  combo_text(s, k) = std::string(c[z(i)]);
  step_value(s, k) = to_number(c[z(i)]);
  s.view_panel.steps.index[z(k)] = i;
  keep_move_step(s);
  if (k == 2) s.view_panel.steps.status_move = s.view_panel.steps.idou;
}
}  // namespace

void upper(Session& s, int k) {
  choose(s, k, std::min(get_index(s, k) + 1, static_cast<int>(step_choices(k).size()) - 1));
}

void lower(Session& s, int k) { choose(s, k, std::max(get_index(s, k) - 1, 0)); }

}  // namespace kv::app

namespace kv {

void move_set(Session& s, double x) {
  const auto& c = app::step_choices(2);
  double best = 1e20;
  int pick = -1;
  for (std::size_t i = 0; i < c.size(); ++i) {
    const double d = std::fabs(app::to_number(c[i]) - x);
    // A tie goes to the later, larger choice: 1.5 lies 0.5 from both 1.0 and 2.0 and gives 2.0.
    if (d <= best) best = d, pick = static_cast<int>(i);
  }
  if (pick < 0) return;  // x is not a number
  app::step_value(s, 2) = app::to_number(c[static_cast<std::size_t>(pick)]);
  s.view_panel.steps.index[2] = pick;
  app::keep_move_step(s);
}

// A size of 100 asks for a step of 5, and the nearest choice is 4.0.
void size_set(Session& s, double x) { move_set(s, x / 20.0); }

}  // namespace kv

namespace kv::app {

void idou_auto_set(Session& s, double d) {
  for (double a : kPowers) {
    if (d / 10.0 >= a) {
      step_value(s, 2) = a;
      s.view_panel.steps.idou = model::number_text(a);
      return;
    }
  }
}

void define_Tolerance_idou_post(Session& s) {
  const model::ModelStore& m = s.model;
  std::array<double, 3> lo{1e20, 1e20, 1e20}, hi{-1e20, -1e20, -1e20};
  for (int i = 1; i <= m.node_count; ++i) {
    const auto& p = m.node_xyz[z(i)];
    for (std::size_t a = 0; a < 3; ++a) lo[a] = std::min(lo[a], p[a + 1]), hi[a] = std::max(hi[a], p[a + 1]);
  }
  double L = -1e21, S = 1e21;
  for (std::size_t a = 0; a < 3; ++a) {
    const double e = hi[a] - lo[a];
    // A flat direction has extent 0 and is left out, or S would be 0. With no extent at all S
    // stays 1e21, which gives tolerance 0.01, and L stays negative, so idou_auto_set leaves the
    // move step alone.
    if (e > 0) L = std::max(L, e), S = std::min(S, e);
  }
  double tol = 0.1;
  // Extents 5 and 0.5 make both limits 0.005: 0.01 is too large, 0.001 is taken, and the move step
  // becomes 0.1.
  for (std::size_t p = 6; p < kPowers.size(); ++p) {  // 0.01 .. 1e-11
    tol = kPowers[p];
    if (tol <= S / 100.0 || tol <= L / 1000.0) break;
  }
  s.sel.sel_tol = tol;
  auto& c = s.view_panel.steps;
  c.editk = c.editk_left <= 10 ? "許容値=" + model::number_text(tol) : model::number_text(tol);
  double& slot = s.app.settings.move_steps[0];
  // A negative entry 0 makes move_slot return 0, so Kpanel_Set cannot overwrite the step set next;
  // the magnitude keeps the slot number.
  slot = -std::fabs(slot);
  idou_auto_set(s, L);
}

}  // namespace kv::app
