/*
 * Runs the axis display: its mode, the looks of its buttons, the range of coordinate systems in
 * use, the axis design dialog and the captions of the standard views. Mode 1 has the axes off, 2
 * has them on, and 3 adds the cylindrical display. Clicks go through zahyou_set, which fixes the
 * mode, lets zahyou_marc derive looks and switches from it, and then redraws. csys_info holds the
 * number of systems in slot 0 and the lower and upper bound in slots 1 and 2; j_onof keeps the
 * bounds in order. The design dialog's values take effect through axis_design_set, which rebuilds
 * the axes.
 */
#include "view_control/axis_display.h"

#include <algorithm>
#include <string>

#include "commands/node/node_state.h"
#include "commands/selection/node_seall.h"
#include "commands/selection/selection_state.h"
#include "common/axes.h"
#include "common/settings_record.h"
#include "common/view_panel_state.h"
#include "common/view_rotation.h"
#include "view_control/colour_scheme.h"
#include "view_control/colour_settings.h"
#include "model/colour_scale.h"
#include "model/index.h"
#include "model/numbers.h"
#include "model/view_transform.h"
#include "model/waits.h"
#include "script/literals.h"
#include "selection/bar_state.h"
#include "session/session.h"

namespace kv::app {
namespace {

constexpr int kBlue = 0xFF0000, kBlack = 0, kWhite = 0xFFFFFF, kGreyFont = 0x808080;

// Calling an empty std::function throws, so a hook that nobody has filled is passed over.
void call(const std::function<void()>& f) {
  if (f) f();
}

// Limited so that loops and lookups by system number stay within kCsysLimit.
int defined_systems(const Session& s) {
  return std::min(s.nodes.csys_info[0], commands::NodeState::kCsysLimit);
}

// Both combos show their bound.
void show_bounds(Session& s) {
  s.nodes.panel.first_text = std::to_string(s.nodes.csys_info[1]);
  s.nodes.panel.last_text = std::to_string(s.nodes.csys_info[2]);
}

// A bound taken from a combo: its number when the text is a plain integer,
// kept within the systems that exist.
bool combo_bound(const Session& s, std::string_view text, int& out) {
  double v = 0;
  // On failure out keeps its value, so a caller can preset a default. With 3 systems a 7 becomes
  // 3; with none the result is 1, because the upper limit is raised to 1 to keep the clamp range
  // valid.
  if (!script::Intcheck(text) || !script::to_real(text, v)) return false;
  const int count = defined_systems(s);
  out = static_cast<int>(std::clamp(v, 1.0, static_cast<double>(std::max(count, 1))));
  return true;
}

// Runs the rotation again with the angles unchanged, then the general draw hook.
void draw_again(Session& s) {
  const model::ViewRecord& r = s.view_panel.geo.rec;
  app::Kaiten(s, r.angle(1), r.angle(2), r.angle(3));
  call(s.view_panel.hooks.byouga_x);
}

}  // namespace

// Gate for the display buttons: a click counts only when no stop button is shown, no script is
// busy and the build button is visible.
bool display_idle(const Session& s) {
  return !s.status.stop_button_shown && !s.script.busy && s.view_panel.build_button_visible;
}

// Puts the bounds in order and shows them again: 4 and 2 become 2 and 4, and with csys[0] at 11
// the caption reads 4.
void j_onof(Session& s) {
  auto& info = s.nodes.csys_info;
  if (info[1] > info[2]) std::swap(info[1], info[2]);
  if (s.model.csys[0] == 11) s.nodes.panel.count_caption = std::to_string(std::max(info[1], info[2]));
  show_bounds(s);
}

void zahyou_marc(Session& s) {
  ViewPanelState& v = s.view_panel;
  AxisModeLooks& l = v.display.axis_mode;
  const ColourSettings& c = s.view_panel.colours;
  const int theme = palette_theme(s);
  const int button2 = swatch_colour(c, 8);  // "ボタン2"
  // Both buttons start out raised; the mode branches below then lower the one that applies, so at
  // most one of the two is down.
  l.zent = {model::RColor(255, 215, 215), model::RColor(150, 120, 100), false};
  l.ent = {model::RColor(215, 215, 255), model::RColor(100, 120, 150), false};
  l.suu_font = l.edit36_font = kGreyFont;
  const int mode = v.axis_display;
  if (mode >= 1 && mode <= 3) {
    if (mode == 1) {
      l.v_zahyou = {button2, kBlack, false};
    } else if (mode == 2) {
      l.v_zahyou = {model::RColor_P2(theme), kWhite, true};
      l.zent = {model::RColor(120, 0, 0), model::RColor(255, 255, 0), true};
    } else {
      l.v_zahyou = {kBlack, model::RColor(255, 255, 0), true};
      l.ent = {kBlack, model::RColor(0, 255, 255), true};
      l.suu_font = l.edit36_font = model::RColor(0, 0, 155);
    }
    // The switches are copied from the looks just set, so the button, the axes and the cylindrical
    // display cannot disagree. A mode outside 1 to 3 leaves them untouched.
    s.bar.v_zahyou_lowered = v.axes_on = l.v_zahyou.lowered;
    s.sel.filter_rows.cylindrical_display = l.ent.lowered;
    j_onof(s);
  }
  const bool numbers = s.bar.v_bangou_lowered;
  l.v_bangou = numbers ? ButtonLook{model::RColor_P(theme), kWhite, true} : ButtonLook{button2, kBlack, false};
}

// The sign of j is ignored and other sizes than 1 to 3 do nothing. Without any system, mode 3
// falls back to 2, so -3 then acts as 2.
void zahyou_set(Session& s, int j) {
  ViewPanelState& v = s.view_panel;
  model::ModelStore& m = s.model;
  auto& info = s.nodes.csys_info;
  int mode = std::abs(j);
  if (mode < 1 || mode > 3) return;
  if (info[0] == 0 && mode == 3) mode = 2;
  v.axis_display = mode;
  j_onof(s);
  if (mode == 3) {
    m.csys[0] = 11;
    s.nodes.panel.panel_colour = kBlue;
  } else {
    m.csys[0] = 0;
    s.nodes.panel.panel_colour = -1;  // KI_panel_1
  }
  // Runs j_onof a second time, now with the new csys[0], on which the count caption depends. It
  // also sets ent.lowered, which is tested further down.
  zahyou_marc(s);

  if (m.node_count > 0) {
    const int nodes = std::min(m.node_count, static_cast<int>(m.node_flag.size()) - 1);
    const int elems = std::min(m.elem_count, static_cast<int>(m.elem_flag.size()) - 1);
    // Up to 10 the draw mode works on nodes, above that on elements. If nothing of that sort is
    // chosen, everything is, so that the redraw has something to show; an existing choice stays as
    // it is.
    if (std::abs(v.draw_mode) <= 10) {
      bool any = false;
      for (int i = 1; i <= nodes && !any; ++i) any = m.node_flag[z(i)][1];
      if (!any)
        for (int i = 1; i <= nodes; ++i) m.node_flag[z(i)][1] = true;
    } else {
      bool any = false;
      for (int e = 1; e <= elems && !any; ++e) any = m.elem_flag[z(e)][1];
      if (!any) {
        for (int e = 1; e <= elems; ++e) m.elem_flag[z(e)][1] = true;
        commands::setten_sel_seall(s, 0, 1, 0);
      }
    }
    if (v.marks.nyuryoku_pressed && v.hooks.byouga_nyuryoku) v.hooks.byouga_nyuryoku();
    else draw_again(s);
  }

  const int count = defined_systems(s);
  if (v.display.axis_mode.ent.lowered && count >= 1) {
    m.csys[0] = 11;
    s.nodes.panel.panel_colour = kBlue;
    // The bounds stay within 1..count when taken; a run reset leaves 1-1.
    const int k = std::clamp(std::max(info[1], info[2]), 1, count);
    const auto& row = s.nodes.csys_tab[z(k)];
    // The copy includes slot 0, so the row's own value replaces the 11 set above. The upper bound
    // picks the row: bounds 1 and 3 of 5 systems load row 3, and the caption reads 1-3.
    for (std::size_t c = 0; c <= 6; ++c) m.csys[c] = row[c];
    s.nodes.panel.count_caption = std::to_string(info[1]) + "-" + std::to_string(info[2]);
  }
  v.display.axis_mode.kyoyou_colour = s.nodes.panel.panel_colour;
}

void entou_smallClick(Session& s, std::string_view text) {
  auto& info = s.nodes.csys_info;
  int first = info[1];
  if (!combo_bound(s, text, first)) return;
  // The default when the other combo holds no plain integer: the range then runs up to the last
  // system.
  int upper = defined_systems(s);
  combo_bound(s, s.nodes.panel.last_text, upper);
  info[1] = first;
  // The bound just picked wins and pushes the other along: first 5 against a last of 3 gives 5-5.
  info[2] = std::max(first, upper);
  show_bounds(s);
  j_onof(s);
}

void Entou_LargeClick(Session& s, std::string_view text) {
  auto& info = s.nodes.csys_info;
  int last = info[2];
  if (!combo_bound(s, text, last)) return;
  int lower = defined_systems(s);
  combo_bound(s, s.nodes.panel.first_text, lower);
  info[2] = last;
  // The mirror case: last 2 against a first of 4 gives 2-2. An unreadable first bound starts at
  // the number of systems and is pulled down to last as well.
  info[1] = std::min(lower, last);
  show_bounds(s);
  j_onof(s);
}

void zent_hyoujiClick(Session& s) {
  if (display_idle(s)) zahyou_set(s, 2);
}

void ent_hyoujiClick(Session& s) {
  // Without any system zahyou_set turns this into mode 2.
  if (display_idle(s)) zahyou_set(s, 3);
}

void node_h2Click(Session& s) {
  ViewPanelState& v = s.view_panel;
  s.bar.v_bangou_lowered = true;
  zahyou_marc(s);
  // Brings an element mode back to a node mode, since the node view writes numbers only there: 12
  // becomes 2 and -11 becomes 1.
  v.draw_mode = std::abs(v.draw_mode) % 10;
  call(v.hooks.byouga_nmaru);
}

void Entou_scale_set(Session& s) {
  ViewPanelState& v = s.view_panel;
  AxisDialog& d = v.display.axis_dialog;
  auto& a = v.axis_design;
  double len = 0;
  // Text that is no number, or a length of 1e-5 or less, leaves the length in force; the sizes
  // below are derived from it either way.
  if (script::Floatcheck(d.length) && script::to_real(d.length, len) && len > 1e-5) a[1] = len;
  // a[3] has to come before a[2], which is built on it. A length of 10 gives a[3] 5, a[2] 3.75 and
  // a[4] 2.
  a[3] = 0.5 * a[1];
  a[2] = 0.75 * a[3];
  a[4] = 0.2 * a[1];
  if (model::Intcheck_s1(d.angle)) {
    double deg = 0;
    // Limited before the cast so that a long row of digits still fits an int.
    if (script::to_real(d.angle, deg)) a[5] = static_cast<double>(static_cast<int>(std::min(deg, 1e9)));
  }
  // The design is also stored under the slot number held in the settings, if that lies in 1 to 30.
  const double slot = s.app.settings.move_steps[0];
  if (slot >= 1 && slot <= 30) d.slot_design[z(static_cast<int>(slot))] = a;
}

// Works both ways: 100 takes the dialog's choice over, 0 sets the dialog from the choice in force.
// Any other value only reports whether the heads are filled.
bool zen_set(Session& s, int kx) {
  ViewPanelState& v = s.view_panel;
  if (kx == 100) v.heads_filled = !v.display.axis_dialog.outline_checked;
  else if (kx == 0) v.display.axis_dialog.outline_checked = !v.heads_filled;
  return v.heads_filled;
}

void axis_dialog_create(Session& s) {
  if (s.app.edition == Edition::QLarinMesh) jiku_color(s, 1);
  // Comes before the loop, so that all 30 slots start from the design with the dialog's values
  // already in it.
  Entou_scale_set(s);
  AxisDialog& d = s.view_panel.display.axis_dialog;
  for (int j = 1; j <= 30; ++j) d.slot_design[z(j)] = s.view_panel.axis_design;
}

void axis_dialog_show(Session& s) {
  AxisDialog& d = s.view_panel.display.axis_dialog;
  const ColourSettings& c = s.view_panel.colours;
  d.shown = true;
  d.close_button = {swatch_colour(c, 9), kBlack, false};  // "ボタン3"
  d.set_button = {swatch_colour(c, 11), kBlack, false};   // "ボタン5"
  jiku_color(s, s.view_panel.x_axis_red ? 1 : 0);
}

// Raises the set button again after a change; axis_design_set lowers it when the values are
// applied.
void axis_dialog_changed(Session& s) {
  AxisDialog& d = s.view_panel.display.axis_dialog;
  d.set_button = {swatch_colour(s.view_panel.colours, 11), kBlack, false};
  jiku_color(s, s.view_panel.x_axis_red ? 1 : 0);
}

void axis_scheme_click(Session& s, int item) {
  jiku_color(s, item == 1 ? 1 : 0);
  axis_dialog_changed(s);
  call(s.view_panel.colours.refresh_dialog);
}

void axis_design_set(Session& s) {
  ViewPanelState& v = s.view_panel;
  model::ModelStore& m = s.model;
  AxisDialog& d = v.display.axis_dialog;
  // The mode is settled first, because this call may redraw and sets looks that are overridden
  // below.
  if (v.axis_display != 3) zahyou_set(s, 3);
  d.set_button.lowered = true;
  color_set(s);
  Entou_scale_set(s);
  // Marks: digits only, else the value in force; clamped, then shown again.
  auto take = [](const std::string& text, int& value, int lo, int hi) {
    double x = 0;
    if (model::Intcheck_s1(text) && script::to_real(text, x)) value = static_cast<int>(std::min(x, 1e9));
    value = std::clamp(value, lo, hi);
  };
  // Width 60 is stored as 50 and angle 10 as 15; the dialog then shows the values really in use.
  take(d.mark_width, v.marks.bc_mark_size, 5, 50);
  take(d.mark_angle, v.marks.bc_mark_angle, 15, 120);
  d.mark_width = std::to_string(v.marks.bc_mark_size);
  d.mark_angle = std::to_string(v.marks.bc_mark_angle);

  // The axes are set up afresh before the defined systems are added one by one, using columns 1 to
  // 6 of their rows.
  app::Jiku_shokika(s);
  for (int i = 1; i <= defined_systems(s); ++i) {
    const auto& c = s.nodes.csys_tab[z(i)];
    app::jiku_make(s, c[1], c[2], c[3], c[4], c[5], c[6]);
  }
  d.set_button.lowered = true;
  zahyou_marc(s);
  // Must follow zahyou_marc, which sets this look by mode and would undo it. The font colour it
  // chose is kept.
  v.display.axis_mode.v_zahyou = {model::RColor_P(palette_theme(s)), v.display.axis_mode.v_zahyou.font, true};
  s.bar.v_zahyou_lowered = v.axes_on = true;

  const int nodes = std::min(m.node_count, static_cast<int>(m.node_flag.size()) - 1);
  // Draw mode 1 marks only chosen nodes, so all of them are chosen here.
  for (int i = 1; i <= nodes; ++i) m.node_flag[z(i)][1] = true;
  v.draw_mode = 1;
  // Without nodes the node view is a white picture with the axes.
  draw_again(s);
}

namespace {

// Captions of the standard views: front, back, left, right, top, bottom.
struct ViewNames {
  std::string front, back, left, right, top, bottom;
};

// A caption held in pn_yz goes before the built-in one, which is used only for an empty entry and
// follows the language.
ViewNames view_names(const ViewPanelState& v, bool en) {
  const auto& n = v.pn_yz;
  auto or_default = [](const std::string& t, const char* d) { return t.empty() ? std::string(d) : t; };
  return {or_default(n[0], en ? "Front" : "正面"), or_default(n[2], en ? "Back" : "背面"),
          or_default(n[4], en ? "Left" : "左側"),   or_default(n[6], en ? "Righy" : "右側"),
          or_default(n[1], en ? "Top" : "上面"),    or_default(n[3], en ? "Buttom" : "下面")};
}

}  // namespace

void jik_YClick(Session& s) {
  ViewPanelState& v = s.view_panel;
  const bool en = s.app.eng_mode;
  const ViewNames n = view_names(v, en);
  auto& b = v.button_caption;  // 1 front, 2 back, 3 left, 4 right, 5 top, 6 bottom
  // Entry 0 stays blank because the buttons count from 1.
  b = {"", n.front, n.back, n.left, n.right, n.top, n.bottom};
  v.axis_label = en ? "XRot  YRot  ZRot" : "Ｘ軸  Ｙ軸  Ｚ軸";
  v.coord_label = en ? "   X           Y" : "X座標 Y座標";
  v.edit5_blue = false;
  v.z_vertical = false;
}

void jik_ZClick(Session& s) {
  ViewPanelState& v = s.view_panel;
  const bool en = s.app.eng_mode;
  const ViewNames n = view_names(v, en);
  auto& b = v.button_caption;
  // Panel13 (front) shows the bottom, Panel14 (back) the top, Panel09 (top)
  // the back and Panel10 (bottom) the front; each still turns the same way.
  b = {"", n.bottom, n.top, n.left, n.right, n.back, n.front};
  // The second and third names trade places against jik_YClick, to match the swapped views. Like
  // that function, this one changes captions and flags only and does not redraw.
  v.axis_label = en ? "XRot  ZRot  YRot" : "Ｘ軸  Ｚ軸  Ｙ軸";
  v.coord_label = en ? "   X           Z" : "X座標 Z座標";
  v.edit5_blue = true;
  v.z_vertical = true;
}

}  // namespace kv::app
