/*
 * Turns mouse actions, view panel clicks and menu items into changes of the view record: three
 * angles, a centre and a scale. A change of view writes the record, rotates the model, rebuilds
 * the face list with one of several builders and then calls a redraw hook. Drawing is left to
 * hooks, each tested before its call, so the code also runs with none set. The panel's looks are
 * state as well: colours tell which page is current and which slots are free, so the order in
 * which they are written matters.
 */
#include "view_control/view_control.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "commands/selection/selection_state.h"
#include "common/editor_state.h"
#include "common/face_build.h"
#include "common/params_state.h"
#include "common/settings_record.h"
#include "common/view_fit.h"
#include "common/view_panel_state.h"
#include "common/view_rotation.h"
#include "common/waits.h"
#include "common/window_asks.h"
#include "model/colour_scale.h"
#include "model/face_list.h"
#include "model/index.h"
#include "model/view_transform.h"
#include "model/waits.h"
#include "results/contour_state.h"
#include "script/evaluator.h"
#include "selection/bar_layout.h"
#include "selection/bar_state.h"
#include "session/session.h"
#include "solver/solver_state.h"

namespace kv::app {
namespace {

using VR = model::ViewRecord;
using W = ViewPanelWindow;
using results::TCaptionBox;


model::ViewRecord& rec(Session& s) { return s.view_panel.geo.rec; }
// Index 1 holds the current angle in degrees; index 2 keeps the angle from the start of a mouse
// drag.
double& angle(Session& s, int a) { return rec(s).view_rot[z(a)][1]; }

void redraw(Session& s) {
  if (s.view_panel.hooks.byouga_x) s.view_panel.hooks.byouga_x();
}

// The highlight of a chosen view button: the theme's panel colour.
int highlight(const Session& s) { return model::RColor_P(s.view_panel.combo4_index); }

// A run is shown running: the view buttons are not to be used.
bool run_shown(const Session& s) {
  return s.status.solver_banner_shown || s.view_panel.b_teisi_2 || s.status.stop_button_shown;
}

// ---- mouse ----

bool mouse_ready(const Session& s) {
  return !s.app.startup_marker.empty() && !s.script.busy && s.model.node_count > 0;
}

TCaptionBox& box(Session& s, ViewBox b) {
  switch (b) {
    case ViewBox::Fname: return s.contour.fname_box;
    case ViewBox::Scale: return s.contour.scale_box;
    case ViewBox::MaxMin: return s.contour.maxmin_box;
    case ViewBox::Para: break;
  }
  return s.params.para_box;  // where the parameter box is drawn
}
GrabOffsets& grab(Session& s, ViewBox b) { return s.view_panel.mouse.grab[z(static_cast<int>(b))]; }

bool inside(const TCaptionBox& b, int x, int y) {
  return b.left <= x && x <= b.left + b.width && b.top <= y && y <= b.top + b.height;
}
bool on_edge(const TCaptionBox& b, int x, int y) {
  // Since inside is asked first, the edge band reaches inward only: with left = 100, x from 100 to
  // 102 counts and 99 does not.
  return inside(b, x, y) && (std::abs(b.left - x) <= 2 || std::abs(b.left + b.width - x) <= 2 ||
                             std::abs(b.top - y) <= 2 || std::abs(b.top + b.height - y) <= 2);
}

void draw_box(Session& s, ViewBox b) {
  if (s.view_panel.mouse_hooks.draw_box) s.view_panel.mouse_hooks.draw_box(b);
}

// Grabs box b when the pointer is on its edge and draws it; true when grabbed.
bool try_grab(Session& s, ViewBox b, int x, int y) {
  TCaptionBox& c = box(s, b);
  if (!on_edge(c, x, y)) return false;
  // Keeps corner minus pointer, so the box does not jump: left = 100 grabbed at x = 101 gives -1,
  // and a move to x = 150 puts left at 149.
  grab(s, b) = {c.left - x, c.top - y};
  draw_box(s, b);
  return true;
}

// Moves a grabbed box with the pointer (erasing its old area); true when it was grabbed.
bool drag_box(Session& s, ViewBox b, int x, int y) {
  const GrabOffsets& g = grab(s, b);
  if (!g.grabbed()) return false;
  // Must come before the move: the hook gets only the box's name, so the old position has to be in
  // the state still.
  if (s.view_panel.mouse_hooks.erase_box) s.view_panel.mouse_hooks.erase_box(b);
  TCaptionBox& c = box(s, b);
  c.left = x + g.dx;
  c.top = y + g.dy;
  return true;
}

// The parameter box as drawn: the script's parameter lines, while the
// parameter combo shows and the parameter window is not their only place.
bool para_box_active(Session& s) {
  return s.app.settings.para_mode != 2 && s.params.row.combo.visible && s.script.para_line_count > 0;
}

bool pre_or_post(const Session& s) { return s.contour.post_mode || s.contour.pre_mode; }

void frame_set(Session& s) {
  if (s.view_panel.mouse_hooks.copy_frame_set) s.view_panel.mouse_hooks.copy_frame_set();
}

int sq(int v) { return v * v; }

// ---- view panel ----

bool row_matches(const std::array<int, 6>& row, const Session& s) {
  const auto& r = s.view_panel.geo.rec;
  double d = 0;
  for (int a = 1; a <= 3; ++a) d += std::fabs(r.angle(a) - row[z(a - 1)] / 1000.0);
  // The three differences are added up, so 0.4 + 0.4 + 0.3 degrees is already no match. The stored
  // row is in thousandths of a degree.
  return d < 1;
}

const std::array<int, 6>& view_row(const Session& s, int r) { return s.app.settings.view_preset[z(r)]; }

void lock(Session& s, bool on, bool visible) {
  if (s.view_panel.mouse_hooks.lock_windows) s.view_panel.mouse_hooks.lock_windows(on, visible);
}

int page_highlight(const Session& s) {
  return s.app.task_no <= 0 ? s.view_panel.panel.task_2_c : W::kAqua;
}

// Round half to even, limited to the slot range.
int stored(double v) {
  const double r = std::nearbyint(v);
  // True only for NaN, which clamp would let through and which has no defined conversion to int.
  if (!(r == r)) return 0;
  return static_cast<int>(std::clamp(r, -9999999.0, 9999999.0));
}

}  // namespace

// Folds an angle and rounds it up to a multiple of the step in view_set[1]; j = 0 does all three
// axes, otherwise only axis j. With step 5, 12.3 becomes 1230 / 500 = 2.46, up to 3, hence 15;
// -12.3 becomes -10. An angle already on a multiple stays, so repeated calls do no harm.
void rak_refine(Session& s, int j) {
  const double n = std::nearbyint(rec(s).view_set[1] * 100.0);
  // A step that rounds to 0 counts as one hundredth of a degree, which avoids a division by zero
  // below.
  const double c = n < 1 ? 1 : n;
  for (int a = 1; a <= 3; ++a) {
    if (j > 0 && a != j) continue;
    double& g = angle(s, a);
    // The fold starts at 225 and not at 180, so 200 stays 200 while 225 becomes -135. One call
    // takes off one turn at most.
    if (g >= 225) g -= 360;
    if (g <= -225) g += 360;
    if (!(n >= 0)) continue;  // a negative step leaves the folded angle
    // The first multiple of c at or above the angle in hundredths.
    const double h = std::nearbyint(g * 100.0);
    // Adding 0.0 turns a minus zero into plain zero; ceil gives minus zero for -3 degrees with
    // step 5, for example.
    g = std::ceil(h / c) * c / 100.0 + 0.0;
  }
}

// The tests run in order of priority: caption boxes, parameter box, copy frame, and last the start
// of a rotation. Each hit returns, so one press starts one action.
void FormMouseDown(Session& s, int x, int y) {
  if (!mouse_ready(s)) return;
  s.model.resort_faces = true;
  if (pre_or_post(s) && try_grab(s, ViewBox::Fname, x, y)) return;
  if (s.contour.post_mode) {
    if (try_grab(s, ViewBox::Scale, x, y)) return;
    if (s.contour.maxmin_rank != 0 && try_grab(s, ViewBox::MaxMin, x, y)) return;
  }
  MouseState& m = s.view_panel.mouse;
  const TCaptionBox& para = box(s, ViewBox::Para);
  if (!s.contour.post_mode && para_box_active(s) && inside(para, x, y)) {
    if (on_edge(para, x, y)) {
      // Working on the parameter box does not turn the model, so the request set at the top is
      // withdrawn.
      s.model.resort_faces = false;
      try_grab(s, ViewBox::Para, x, y);
      return;
    }
    // While the copy window is shown, a press inside the parameter box goes on to the frame
    // handles below.
    if (!s.bar.copy_window_shown) {
      if (x >= para.left + para.width - 80) return;  // the right 80 pixels are inert
      if (s.view_panel.mouse_hooks.para_click) s.view_panel.mouse_hooks.para_click(x, y);
      m.rotating = false;
      s.model.resort_faces = false;
      redraw(s);
      return;
    }
  }
  if (s.bar.copy_window_shown && s.bar.copy_frame == 0) {
    CopyFrame& f = m.copy_frame;
    // 81 is 9 squared, so a handle reacts within 9 pixels: 6 across and 6 down (72) hits, 7 and 7
    // (98) misses.
    if (sq(x - f.left) + sq(y - f.top) <= 81) {
      f.grab = {f.left - x, f.top - y};
      // 1 stands for the left top corner, 2 for the right bottom one and 0 for none; FormMouseUp
      // puts it back to 0.
      s.bar.copy_frame = 1;
    }
    if (sq(x - f.right) + sq(y - f.bottom) <= 81) {  // the second handle wins when both are near
      f.grab = {f.right - x, f.bottom - y};
      s.bar.copy_frame = 2;
    }
    frame_set(s);
    // Returns even when no handle was hit, so this press does not start a rotation.
    return;
  }
  m.drag_x = x;
  m.drag_y = y;
  // FormMouseMove works from these start angles and the start point, not from the last move.
  for (std::size_t a = 1; a <= 3; ++a) rec(s).view_rot[a][2] = rec(s).view_rot[a][1];
  m.rotating = true;
}

// Tests in the same order as FormMouseDown. W_ and H are used only to keep the parameter box
// within the window.
void FormMouseMove(Session& s, int x, int y, int W_, int H) {
  MouseState& m = s.view_panel.mouse;
  if (!mouse_ready(s) || !m.windows_shown) return;
  if (pre_or_post(s) && drag_box(s, ViewBox::Fname, x, y)) return draw_box(s, ViewBox::Fname);
  if (s.contour.post_mode) {
    if (drag_box(s, ViewBox::Scale, x, y)) return draw_box(s, ViewBox::Scale);
    if (s.contour.maxmin_rank != 0 && drag_box(s, ViewBox::MaxMin, x, y)) return draw_box(s, ViewBox::MaxMin);
  }
  if (para_box_active(s) && drag_box(s, ViewBox::Para, x, y)) {
    TCaptionBox& b = box(s, ViewBox::Para);
    // The upper limit is applied last and wins in a narrow window: W_ = 120 gives -30. std::clamp
    // does not allow such crossed limits.
    b.left = std::min(std::max(b.left, 1), W_ - 150);
    b.top = std::min(std::max(b.top, 1), H - 150);
    return draw_box(s, ViewBox::Para);
  }
  if (s.bar.copy_window_shown) {
    CopyFrame& f = m.copy_frame;
    if (s.bar.copy_frame == 1) f.left = x + f.grab.dx, f.top = y + f.grab.dy;
    if (s.bar.copy_frame == 2) f.right = x + f.grab.dx, f.bottom = y + f.grab.dy;
    // The corners may be dragged past each other; the size stays positive, and the corners are not
    // exchanged here.
    f.width = std::abs(f.right - f.left);
    f.height = std::abs(f.bottom - f.top);
    return frame_set(s);
  }
  if (!m.rotating) return;
  const MouseHooks& h = s.view_panel.mouse_hooks;
  if (h.clear_window) h.clear_window();
  auto& r = rec(s).view_rot;
  int dx = x - m.drag_x, dy = y - m.drag_y;
  // The absolute value makes -135 count like 135, so both directions of turning reverse the
  // vertical drag alike.
  const double turned = std::fabs(std::fmod(std::nearbyint(r[2][1]), 360.0));
  if (turned > 90 && turned < 270) dy = -dy;  // upside down
  // 100 pixels turn the model by 5 degrees. The sum is made from the start angle each time, so
  // rounding to whole degrees does not pile up over many small moves.
  r[2][1] = r[2][2] + std::nearbyint(dx * 0.05);
  r[1][1] = r[1][2] - std::nearbyint(dy * 0.05);
  if (s.solver_pick.qlarin_chosen) {
    // Within 3 degrees of this view the angles catch on it. 225 is the same direction as -135, so
    // it is caught too and written as -135.
    if (std::fabs(r[1][1] + 90) <= 3) r[1][1] = -90;
    if (std::fabs(r[2][1] + 135) <= 3) r[2][1] = -135;
    if (std::fabs(r[2][1] - 225) <= 3) r[2][1] = -135;
  }
  rak_refine(s, 0);
  // During the drag only this light hook is called; rotating the model and rebuilding the faces
  // wait for FormMouseUp.
  if (h.draw_frame) h.draw_frame();
}

void FormMouseUp(Session& s) {
  MouseState& m = s.view_panel.mouse;
  if (mouse_ready(s)) {
    auto& g = m.grab;
    if (g[z(static_cast<int>(ViewBox::Para))].grabbed()) {
      g[z(static_cast<int>(ViewBox::Para))] = {};
      redraw(s);
    } else if (grab(s, ViewBox::Scale).grabbed() || grab(s, ViewBox::MaxMin).grabbed() ||
               grab(s, ViewBox::Fname).grabbed()) {
      grab(s, ViewBox::Scale) = grab(s, ViewBox::MaxMin) = grab(s, ViewBox::Fname) = {};
      redraw(s);
    } else if (s.bar.copy_window_shown) {
      frame_set(s);
    } else if (m.rotating) {
      // The one full redraw of a drag.
      app::Kaiten_no_Scale(s, angle(s, 1), angle(s, 2), angle(s, 3));
      byouga_byouga(s);
      redraw(s);
    }
  }
  // Cleared outside the test above, so a script that starts in the middle of a drag cannot leave
  // the rotation or a frame corner held.
  m.rotating = false;
  s.bar.copy_frame = 0;
}

// Picks the face builder for the current display; the first condition that holds wins. The first
// test covers junbanx[6] from 27 to 29.
void byouga_byouga(Session& s) {
  const int kind = s.sel.filter_rows.junbanx[6];
  if (std::abs(kind - 28) <= 1 || s.view_panel.draw_mode >= 71) app::Men_make_px3(s);
  else if (s.model.face_sel[7] >= 0) app::men_make_px2f(s);
  else if (!s.view_panel.mesh_but_raised) app::Men_make_px2t(s);
  else app::men_make_mac(s, 1);
}

// ---- view panel ----

void kaiten_Idou(Session& s) {
  app::Kaiten_no_Scale(s, angle(s, 1), angle(s, 2), angle(s, 3));
  // The choice differs from byouga_byouga: junbanx[6] counts from 17 up, and neither the draw mode
  // nor the mesh button is asked.
  if (s.sel.filter_rows.junbanx[6] >= 17) app::Men_make_px3(s);
  else if (s.model.face_sel[7] >= 0) app::men_make_px2f(s);
  else app::men_make_mac(s, 1);
  redraw(s);
}

void rotate_button(Session& s, int axis, int sign) {
  if (s.script.busy || s.status.solver_banner_shown || !s.view_panel.panel.enabled) return;
  // One click adds one step, and the rounding then puts the angle on the grid: with step 5, 12.3 +
  // 5 = 17.3 becomes 20. From 220 the next step reaches 225, which folds to -135.
  angle(s, axis) += sign * rec(s).view_set[1];
  rak_refine(s, axis);
  kaiten_Idou(s);
}

void panel_9_14_set(Session& s, int ii) {
  if (ii < 9 || ii > 14) return;
  // While a run is shown the click changes no view; it only greys the panel.
  if (run_shown(s)) return Form7_True(s, false);
  ViewPanelState& v = s.view_panel;
  const bool visible = v.build_button_visible;
  // Only large models lock the windows, but the release below is sent every time, so the hook must
  // accept a release without a lock. The visibility is read beforehand and handed to both calls.
  if (s.model.face_count >= v.panel.vne_max) lock(s, true, visible);
  // x, y per view; in Z-up mode (the blue focus-y box) the second table.
  static constexpr int kNormal[6][2] = {{-90, 0}, {90, 0}, {0, 90}, {0, -90}, {0, 0}, {0, 180}};
  static constexpr int kZUp[6][2] = {{-90, 0}, {-90, 180}, {-90, -90}, {-90, 90}, {0, 0}, {0, 180}};
  const auto& t = v.edit5_blue ? kZUp : kNormal;
  // ii = 12 takes row 3: angles 0 and -90 from the normal table, -90 and 90 from the other.
  angle(s, 1) = t[ii - 9][0];
  angle(s, 2) = t[ii - 9][1];
  angle(s, 3) = 0;
  kaiten_Idou(s);
  lock(s, false, visible);
  v.panel.standard[z(ii)] = {highlight(s), W::kWhite, true};
  v.panel.reg_open.color = W::kFace;
  v.chosen_view = ii;
}

void Panel16Click(Session& s) {
  ViewPanelState& v = s.view_panel;
  // Box 4 doubles as a switch for this one text. It is tested before the run check, so it works
  // during a run too.
  if (v.view_box[4] == kTranslateSwitch) s.editor.translate_eng_enabled = true;
  if (s.status.solver_banner_shown) return;
  // All six boxes are evaluated first: a box that does not evaluate changes
  // nothing (the evaluator shows why) and stops no run.
  const bool err_before = s.script.err_flag, stop_before = s.app.stop_flag;
  // The flag is cleared so that it shows errors of these six boxes alone; the earlier values of
  // both flags are put back afterwards.
  s.script.err_flag = false;
  std::array<double, 7> val{};
  for (int k = 1; k <= 6; ++k) val[z(k)] = script::Buf_To_Float(s, 0, v.view_box[z(k)]);
  const bool bad = s.script.err_flag;
  s.script.err_flag = err_before;
  s.app.stop_flag = stop_before;
  if (bad) return;
  for (int a = 1; a <= 3; ++a) angle(s, a) = val[z(a)];
  // Typed angles are rounded too: with step 5, 12.3 is shown as 15.
  rak_refine(s, 0);
  auto& vs = rec(s).view_set;
  vs[VR::kCentreX] = val[4];
  vs[VR::kCentreY] = val[5];
  // Keeps zero and negative scales out of the view; a typed 0 becomes 0.1.
  vs[VR::kScale] = std::clamp(val[6], 0.1, 10000.0);
  kaiten_Idou(s);
  v.panel.set_button = {0x000069, W::kWhite, true};
}

// The page is not stored anywhere else: it is read from the colours. Page 1 is the answer when no
// button is lit, and the highest lit one wins.
int current_page(const Session& s) {
  const auto& c = s.view_panel.panel.page_color;
  int page = 1;
  for (int k = 2; k <= 5; ++k)
    if (c[z(k)] != W::kFace) page = k;
  return page;
}

bool view_row_empty(const Session& s, int r) {
  const auto& row = view_row(s, r);
  // Only the angles count; a focus or scale in the row does not make it occupied.
  return row[0] == 0 && row[1] == 0 && row[2] == 0;
}

void touroku_panel_reset(Session& s, int k) {
  if (k < 1 || k > 5) return;
  ViewPanelWindow& p = s.view_panel.panel;
  for (int i = 1; i <= 6; ++i)
    p.reg_caption[z(i)] = (s.app.eng_mode ? "View" : "登録") + std::to_string(6 * k - 6 + i);
  for (int j = 1; j <= 5; ++j) p.page_color[z(j)] = W::kFace;
  // Has to be set before Panel_reset, which finds the page from these colours. For k = 3 the
  // captions above run from 13 to 18.
  p.page_color[z(k)] = page_highlight(s);
  Panel_reset(s);
  p.t_panel_shown = false;
  p.reg_open.color = W::kFace;
}

void Panel_click(Session& s, int k) {
  if (k < 1 || k > 6) return;
  if (run_shown(s)) return Form7_True(s, false);
  const int f = s.view_panel.panel.reg[z(k)].font;
  // The font colour tells the slot's condition: white is the chosen view and 0 a filled slot. Aqua
  // marks an empty slot and grey a blocked panel, and a click on those does nothing.
  if (f == W::kWhite || f == 0) touroku_zv(s, k);
}

void touroku_zv(Session& s, int k) {
  if (s.model.node_count <= 0 || k < 1 || k > 6) return;
  ViewPanelState& v = s.view_panel;
  v.panel.t_panel_shown = false;
  v.panel.reg_open.color = W::kFace;
  s.model.resort_faces = true;
  const bool visible = v.build_button_visible;
  if (s.model.face_count >= v.panel.vne_max) lock(s, true, visible);
  // On page 2, button 3 recalls row 6 * 1 + 3 = 9.
  touroku_z_recall(s, 6 * (current_page(s) - 1) + k);
  // Rebuilds all the looks, so the highlight must be set after it.
  Panel_reset(s);
  v.panel.reg[z(k)] = {highlight(s), W::kWhite, true};
  v.chosen_view = k;
  lock(s, false, visible);
}

void touroku_z_recall(Session& s, int r) {
  if (r < 1 || r > 30) return;
  const auto row = view_row(s, r);
  auto& vs = rec(s).view_set;
  const double keep = vs[VR::kScale];
  // Stored angles do not pass through rak_refine, so a preset such as -46.406 degrees is not moved
  // to the step grid.
  for (int a = 1; a <= 3; ++a) angle(s, a) = row[z(a - 1)] / 1000.0;
  vs[VR::kCentreX] = row[3] / 1000.0;
  vs[VR::kCentreY] = row[4] / 1000.0;
  const double scale = row[5] / 1000.0;
  vs[VR::kScale] = scale;
  // A centre of -1000, -1000 is no real position but the mark for a focus to be found now;
  // view_preset_start stores it as -1000000.
  const bool auto_focus = std::fabs(vs[VR::kCentreX] + 1000) + std::fabs(vs[VR::kCentreY] + 1000) < 0.01;
  if (auto_focus) app::Auto_Focus(s);
  // A stored scale of 0 asks for an automatic size. If that gives practically nothing, the scale
  // from before the recall comes back.
  if (scale <= 0.01) {
    app::Auto_Size(s);
    if (vs[VR::kScale] <= 1e-10) vs[VR::kScale] = keep;
  }
  app::Kaiten(s, angle(s, 1), angle(s, 2), angle(s, 3));
  byouga_byouga(s);
  redraw(s);
  if (!auto_focus) return;
  const bool en = s.app.eng_mode;
  if (scale > 0.01)
    s.status.status_bar1_panel0 = en ? " Draw using Auto Focus." : "  描画位置はオートフォーカスで指定されています。";
  else
    s.status.status_bar1_panel0 =
        en ? " Draw using Auto Focus Auto Scale" : "  描画位置はオートフォーカスで、大きさはオートスケール指定されています。";
}

void Panel_reset(Session& s) {
  ViewPanelWindow& p = s.view_panel.panel;
  const int std_colour = selection::column_swatch(s, s.app.task_no >= 1 ? 6 : 3);
  const int font = s.script.busy || s.view_panel.b_teisi_2 ? W::kGrey : 0;
  for (int i = 9; i <= 14; ++i) p.standard[z(i)] = {std_colour, font, false};
  for (int i = 1; i <= 6; ++i) p.reg[z(i)] = {selection::column_swatch(s, current_page(s)), font, false};
  p.set_button = {selection::column_swatch(s, 3), font, false};
  // Comes last, as it overwrites the font and look of single registered views set above.
  panel_set_red(s);
}

void panel_set_red(Session& s) {
  ViewPanelWindow& p = s.view_panel.panel;
  const int page = current_page(s);
  for (int i = 1; i <= 6; ++i) p.tr[z(i)].font = 0;
  for (int i = 1; i <= 6; ++i) {
    if (!view_row_empty(s, 6 * (page - 1) + i)) continue;
    p.reg[z(i)].font = W::kAqua;
    p.tr[z(i)].font = W::kTeal;
  }
  const auto& r = s.view_panel.geo.rec;
  // Empty rows hold the angles 0, 0, 0 and would all match a view near zero, so no button is
  // highlighted then.
  if (std::fabs(r.angle(1)) + std::fabs(r.angle(2)) + std::fabs(r.angle(3)) < 0.1) return;
  for (int i = 1; i <= 6; ++i)
    if (row_matches(view_row(s, 6 * (page - 1) + i), s)) p.reg[z(i)] = {highlight(s), W::kWhite, true};
}

void touroku_color_pa(Session& s, int k) {
  Panel_reset(s);
  if (k < 1 || k > 6) return;
  // The font stays as Panel_reset left it; only the colour and the pressed state change.
  PanelLook& b = s.view_panel.panel.reg[z(k)];
  b.color = highlight(s);
  b.lowered = true;
}

// Enabling rebuilds the looks from the state, while disabling greys the fonts and raises the
// registered buttons. The other colours stay, so the chosen page can still be read from them.
void Form7_True(Session& s, bool enable) {
  ViewPanelWindow& p = s.view_panel.panel;
  p.enabled = enable;
  const int font = enable ? 0 : W::kGrey;
  if (enable) {
    Panel_reset(s);
  } else {
    bool page_lit = false;
    // current_page answers 1 even with no page lit, so the buttons are recoloured only when one
    // really is.
    for (int j = 1; j <= 5; ++j) page_lit = page_lit || p.page_color[z(j)] != W::kFace;
    for (int i = 1; i <= 6; ++i) {
      PanelLook& b = p.reg[z(i)];
      b.lowered = false;
      if (page_lit) b.color = selection::column_swatch(s, current_page(s));
      b.font = W::kGrey;
    }
  }
  p.misc_font = font;
  for (int i = 9; i <= 14; ++i) p.standard[z(i)].font = font;
  p.reg_open.font = font;
  p.set_button.font = font;
}

void Panel15Click(Session& s) {
  ViewPanelWindow& p = s.view_panel.panel;
  // Clears any red slot mark before the panel is opened or closed.
  touroku_color_tr(s, 0);
  if (p.t_panel_shown) {
    p.t_panel_shown = false;
    p.reg_open.color = W::kFace;
  } else {
    p.t_panel_shown = true;
    p.hozon_lowered = false;
    p.reg_open.color = page_highlight(s);
  }
}

// 終　了 of the registration panel: the panel closes as Panel15 closes it.
void zah_set_endClick(Session& s) {
  ViewPanelWindow& p = s.view_panel.panel;
  p.t_panel_shown = false;
  p.reg_open.color = W::kFace;
}

// ---- registration ----

int registration_group(const Session& s) {
  const auto& c = s.view_panel.panel.page_color;
  int g = 1;
  for (int k = 2; k <= 5; ++k)
    if (c[z(k)] == W::kAqua) g = k;
  return g;
}

void touroku_color_tr(Session& s, int k) {
  ViewPanelWindow& p = s.view_panel.panel;
  for (int i = 1; i <= 6; ++i) p.tr[z(i)].color = W::kFace;
  if (k >= 1 && k <= 6) p.tr[z(k)].color = W::kRed;
  // Only -1 hides the marks; 0 leaves them shown with none red.
  p.tr_shown = k != -1;
}

void touroku_z(Session& s, int k) {
  if (k < 1 || k > 6) return;
  // Group 2 and k = 3 give row 9, the same numbering the recall uses.
  auto& row = s.app.settings.view_preset[z((registration_group(s) - 1) * 6 + k)];
  const auto& vs = rec(s).view_set;
  // The remainder of a truncating division keeps the angle's sign.
  for (int a = 1; a <= 3; ++a) row[z(a - 1)] = stored(std::fmod(std::nearbyint(angle(s, a) * 1000.0), 360000.0));
  // Thousandths, the unit touroku_z_recall divides by: a centre of 12.5 is kept as 12500.
  row[3] = stored(vs[VR::kCentreX] * 1000.0);
  row[4] = stored(vs[VR::kCentreY] * 1000.0);
  row[5] = stored(vs[VR::kScale] * 1000.0);
}

void touroku_zz(Session& s, int k) {
  if (k < 1 || k > 6) return;
  const std::string slot = std::to_string((registration_group(s) - 1) * 6 + k);
  const std::string q = s.app.eng_mode ? "Set View  ( " + slot + " )  OK ?"
                                       : "視点登録 ( " + slot + " ) します。 よろしいですか？　";
  // The slot turns red before the question, so the user sees which one is meant; a refusal clears
  // it again.
  touroku_color_tr(s, k);
  ViewPanelWindow& p = s.view_panel.panel;
  const bool saved_at_end = s.app.settings_state >= 1;
  if (app::yes_click(s, q)) {
    touroku_z(s, k);
    touroku_color_pa(s, k);
    if (saved_at_end) p.t_panel_shown = false;
    p.reg_open.color = W::kFace;
    p.hozon_lowered = false;
  } else {
    touroku_color_tr(s, 0);
  }
  // Happens after either answer.
  if (saved_at_end) {
    p.hozon_grey = true;
    p.hozon_enabled = false;
  }
}

// ---- view menu ----

void node_hClick(Session& s) {
  ViewPanelState& v = s.view_panel;
  s.bar.v_bangou_lowered = false;
  // Drops the tens and keeps the last digit: 14 becomes 4.
  v.draw_mode = std::abs(v.draw_mode) % 10;
  if (v.hooks.byouga_nmaru) v.hooks.byouga_nmaru();
}

void elem_hClick(Session& s) {
  ViewPanelState& v = s.view_panel;
  // Puts the mode into the tens group, keeping the last digit: 4 and 14 both give 14, and -23
  // gives 13.
  v.draw_mode = std::abs(v.draw_mode) % 10 + 10;
  if (v.hooks.byouga_e) v.hooks.byouga_e(1);
}

void AutoFocus1Click(Session& s) {
  app::Auto_Focus(s);
  app::Auto_Size(s);
  redraw(s);
}

void AutoSize1Click(Session& s) {
  app::Auto_Size(s);
  redraw(s);
}

void view_preset_start(Session& s) {
  auto& t = s.app.settings.view_preset;
  const bool qlarin = s.app.edition == Edition::QLarinMesh;
  static constexpr int kMain[6][2] = {{15, 0}, {15, 180}, {-15, 17}, {-15, -17}, {15, 163}, {15, -163}};
  static constexpr int kQLarin[6][2] = {{-45, 45}, {-45, -45}, {-60, -200}, {-60, -160}, {-30, -200}, {-30, -160}};
  for (int r = 1; r <= 30; ++r) t[z(r)] = {0, 0, 0, 0, 0, 0};
  for (int r = 1; r <= 6; ++r) {
    const auto& a = qlarin ? kQLarin[r - 1] : kMain[r - 1];
    // The tables are in whole degrees, the rows in thousandths. The scale stays 0, so a recall
    // sizes the picture automatically.
    t[z(r)] = {a[0] * 1000, a[1] * 1000, 0, 0, 0, 0};
  }
  t[9] = {-46406, 203907, -291094, 0, 0, 0};
  t[10] = {227812, 209531, 293906, 0, 0, 0};
  t[11] = {-39774, 151874, -240773, 0, 0, 0};
  t[12] = {225008, 213758, 119531, 0, 0, 0};
  // Rows 17 and 18 lie outside the loop below and keep the centre 0, 0, so only their size is
  // found at recall.
  t[17] = {-126567, -53439, 120942, 0, 0, 0};
  t[18] = {-42192, -53439, 47800, 0, 0, 0};
  for (int r = 1; r <= 12; ++r) t[z(r)][3] = t[z(r)][4] = -1000000;  // focus found when recalled
  auto& m = s.app.settings.move_steps;
  m[0] = 1.0;
  // Takes the value of this moment; later changes of view_set[3] do not reach these entries.
  for (int j = 1; j <= 30; ++j) m[z(j)] = rec(s).view_set[3];
}

}  // namespace kv::app
