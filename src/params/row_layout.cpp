#include "params/row_layout.h"

#include <algorithm>
#include <cmath>

#include "commands/selection/selection_state.h"
#include "common/params_state.h"
#include "common/window_asks.h"
#include "model/index.h"
#include "model/numbers.h"
#include "params/para_picture.h"
#include "params/values.h"
#include "params/window_asks.h"
#include "session/session.h"

namespace kv::params {
namespace {

// Room between the last visible box of Edit2..Edit10 and Button8 (index: box).
constexpr int kGapAfter[11] = {0, 30, 28, 24, 18, 12, 8, 8, 8, 8, 8};

void set_mode(Session& s, ParaMode m) {
  s.params.mode = m;
  if (m == ParaMode::Hidden) s.params.param_window_shown = false;
  else para_w_set(s);
  s.ui.request_redraw();
}

}  // namespace

// A narrow window: the row ends left of the buttons at the toolbar's right
// end. Its list box gives up width first (down to 120, and then down to what
// its titles need), then its value boxes (down to 30, and then down to what
// their values need, never less), then the room before the build buttons,
// the buttons' spare width and the zoom buttons' spare width; the zoom
// buttons follow the row where it reaches them.
void fit_row(Session& s) {
  ParamRow& r = s.params.row;
  const int room = app::ask_main_window(s, &MainWindowAsks::row_room);
  if (room <= 0) return;
  auto row_end = [&r] {
    int e = r.combo.visible ? r.combo.right() : 0;
    for (int k = 1; k <= 10; ++k)
      if (r.edit[z(k)].visible) e = std::max(e, r.edit[z(k)].right());
    for (const RowControl* b : {&r.button8, &r.button4, &r.button1, &r.renzoku})
      if (b->visible) e = std::max(e, b->right());
    return e;
  };
  auto shift = [&r](int from, int by) {
    for (int k = 1; k <= 10; ++k)
      if (r.edit[z(k)].left >= from) r.edit[z(k)].left -= by;
    for (RowControl* b : {&r.button8, &r.button4, &r.button1, &r.renzoku}) b->left -= by;
  };
  // Each box the same, narrower by what the row lacks over `over_boxes`
  // boxes, down to `floor`.
  auto narrow_boxes = [&r](int lack, int over_boxes, int floor) {
    const int cut = std::min((lack + over_boxes - 1) / over_boxes, r.edit[1].width - floor);
    int x = r.combo.right();
    for (int k = 1; k <= 10; ++k) {
      RowControl& e = r.edit[z(k)];
      e.width -= cut;
      e.left = x;
      x = e.right();
    }
    int last = 1;
    for (int k = 2; k <= 10; ++k)
      if (r.edit[z(k)].visible) last = k;
    const int by = r.button8.left - (r.edit[z(last)].right() + kGapAfter[last]);
    for (RowControl* b : {&r.button8, &r.button4, &r.button1, &r.renzoku}) b->left -= by;
    return by;
  };
  const int zoom = r.bitbtn1.width + r.bitbtn2.width;
  int over = row_end() + 5 + zoom + 4 - room;
  const int combo_floor = std::clamp(r.combo_need, 40, 120);
  // No box narrower than its value needs.
  const int box_30 = std::max(30, r.box_need);
  for (const int floor : {120, combo_floor}) {
    if (over <= 0 || r.combo.width <= floor) continue;
    const int cut = std::min(over, r.combo.width - floor);
    const int from = r.combo.right();
    r.combo.width -= cut;
    shift(from, cut);
    over -= cut;
    // Still too long at 120: the boxes give up their width down to 30 first.
    if (floor == 120 && over > 0 && r.edit[1].width > box_30) over -= narrow_boxes(over, 10, box_30);
  }
  if (over > 0 && r.edit[1].width > box_30) over -= narrow_boxes(over, 10, box_30);
  int last = 1;
  for (int k = 2; k <= 10; ++k)
    if (r.edit[z(k)].visible) last = k;
  if (over > 0) {
    const int box_floor = std::max(r.box_need, 16);
    if (r.edit[1].width > box_floor) over -= narrow_boxes(over, last, box_floor);
  }
  // Still too long: the room before the build buttons goes down to 2 px,
  // then each button down to what its caption needs.
  if (const int cut = std::min(over, r.button8.left - r.edit[z(last)].right() - 2); cut > 0) {
    shift(r.button8.left, cut);
    over -= cut;
  }
  RowControl* const buttons[] = {&r.button8, &r.button4, &r.button1};
  for (std::size_t i = 0; i < 3 && over > 0; ++i) {
    const int cut = std::min(over, buttons[i]->width - std::max(r.button_need[i], 16));
    if (cut <= 0) continue;
    buttons[i]->width -= cut;
    for (std::size_t j = i + 1; j < 3; ++j) buttons[j]->left -= cut;
    r.renzoku.left -= cut;
    over -= cut;
  }
  // Then the zoom buttons, down to 20 px each (a sign each).
  for (RowControl* b : {&r.bitbtn1, &r.bitbtn2}) {
    const int cut = std::min(over, b->width - 20);
    if (cut <= 0) continue;
    b->width -= cut;
    over -= cut;
  }
  // The zoom buttons 5 px after the row, or nearer where the room ends.
  const int space = std::clamp(room - r.bitbtn1.width - r.bitbtn2.width - row_end(), 1, 5);
  r.bitbtn1.left = std::max(r.bitbtn1.left, row_end() + space);
  r.bitbtn2.left = r.bitbtn1.right();
}

void edit_button_location(Session& s) {
  ParamRow& r = s.params.row;
  if (!r.button8.visible) return;
  // 1-3.
  r.panel26.visible = app::ask_main_window(s, &MainWindowAsks::main_width) >= 800;
  r.combo.left = r.panel26.visible ? r.panel26.right() + 1 : r.panel26.left + 1;
  r.combo.width = r.progress.right() - r.combo.left;
  const int w = static_cast<int>(model::round_half_even((r.combo.width - 170) / 20.0)) + 32;
  // 4. Each box after the one before, shown or not, on Edit1's row.
  int x = r.combo.right();
  for (int k = 1; k <= 10; ++k) {
    RowControl& e = r.edit[z(k)];
    e.width = w;
    e.left = x;
    e.top = r.edit[1].top;
    x = e.right();
  }
  // 5. The last visible box of Edit2..Edit10 decides the room before Button8.
  int last = 1;
  for (int k = 2; k <= 10; ++k)
    if (r.edit[z(k)].visible) last = k;
  r.button8.left = r.edit[z(last)].right() + kGapAfter[last];
  // 6-7.
  r.button4.left = r.button8.right();
  r.button1.left = r.button4.right();
  r.renzoku.left = r.button1.right() + 7;
  r.renzoku.top = r.button1.top + (r.button1.height - r.renzoku.height) / 2;
  if (r.renzoku.visible) {
    r.bitbtn1.left = std::max(r.bitbtn1.left, r.renzoku.right() + 5);
    r.bitbtn2.left = r.bitbtn1.right();
  }
  fit_row(s);
}

void para_w_set(Session& s) {
  ParamsState& ps = s.params;
  if (ps.seams.h_set) ps.seams.h_set(s);
  if (!s.script.para_combo.empty() && s.script.hensuu_count >= 1 && !s.status.solver_banner_shown &&
      ps.mode != ParaMode::Hidden)
    ps.param_window_shown = true;
  // The window's label grid follows the line shown; it starts at line 1.
  Combo_set2(s, std::max(ps.row.combo_index, 1));
}

bool Panel26Click(Session& s) {
  ParamsState& ps = s.params;
  // The filter bar's scale caption in red (results carried with the nodes)
  // counts as no result shown.
  if (!s.model.post_panel_shown || s.sel.result_carry) {
    if (s.script.para_combo.empty()) return false;
    if (ps.param_window_shown && ps.mode != ParaMode::Hidden)
      ps.mode = ps.mode == ParaMode::WindowAndBox ? ParaMode::WindowOnly : ParaMode::WindowAndBox;
    else
      ps.mode = ParaMode::WindowOnly;
    para_w_set(s);
    ps.param_window_shown = true;
    s.ui.request_redraw();
    return false;
  }
  if (!s.part<ParaPicture>().shown) return false;
  ps.param_window_shown = false;
  return true;
}

void para_tomoClick(Session& s) { set_mode(s, ParaMode::WindowAndBox); }
void para_nomiClick(Session& s) { set_mode(s, ParaMode::WindowOnly); }
void para_nashiClick(Session& s) { set_mode(s, ParaMode::Hidden); }

}  // namespace kv::params
