/*
 * Turns the attribute combo's text and the clicks on the face and solid panels into a draw mode, a
 * colour key and a face choice, then has the model drawn through the view's hooks. The paths share
 * draw_mode, elem_color[0] (the current key) and face_sel[7] (the face or direction). Where a path
 * lists the faces again, it does so after setting these and before the redraw. The button states
 * are kept apart from the drawing, and color_set follows their changes in the button handlers.
 */
#include "main_window/colouring.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "commands/selection/selection_state.h"
#include "common/axes.h"
#include "common/face_build.h"
#include "common/face_numbering.h"
#include "common/view_panel_state.h"
#include "common/view_rotation.h"
#include "view_control/axis_display.h"
#include "view_control/colour_settings.h"
#include "main_window/main_window_state.h"
#include "main_window/output_display.h"
#include "model/attr_ranges.h"
#include "model/face_list.h"
#include "model/face_paint.h"
#include "model/faces.h"
#include "model/view_transform.h"
#include "model/waits.h"
#include "platform/gcc12.h"
#include "script/literals.h"
#include "selection/bar_state.h"
#include "selection/filter_bar.h"
#include "session/session.h"

namespace kv::app {
namespace {

// An unset hook is passed over, so the handlers also run with no view connected.
void call_colouring(const std::function<void()>& f) {
  if (f) f();
}

// A text shorter than three bytes is taken whole. The cast to unsigned char is needed because
// tolower is undefined for the negative values that double-byte text can give.
std::string lower3(std::string_view t) {
  std::string h(t.substr(0, 3));
  for (char& c : h) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return h;
}

// The length is tested first: substr throws when its start lies beyond the end of the text.
bool bytes_at(std::string_view t, std::size_t at, std::string_view what) {
  return t.size() >= at + what.size() && t.substr(at, what.size()) == what;
}

// The surface-extraction state: the face panel shown after the filter bar's
// surface display of elements.
bool surface_state(const Session& s) { return s.win.face_p_shown && s.sel.filter_rows.junbanx[6] == 28; }


void redraw_elements(Session& s) {
  if (s.view_panel.hooks.byouga_e) s.view_panel.hooks.byouga_e(1);
}

}  // namespace

int define_kpr_key(std::string_view t) {
  const std::string l = lower3(t);
  // Offset 4 is two double-byte characters in, so a word behind a two-character prefix is found as
  // well.
  auto in_head = [&t](std::string_view w) { return bytes_at(t, 0, w) || bytes_at(t, 4, w); };
  if (in_head("材料") || l == "mat") return 2;
  if (in_head("属性") || l == "rea") return 1;
  if (in_head("タイ") || l == "typ") return 3;
  if ((t.size() >= 4 && t.substr(t.size() - 4) == "共有") || l == "con") return 10;
  const bool surface = bytes_at(t, 0, "要") || bytes_at(t, 0, "輪") || bytes_at(t, 0, "メ") || bytes_at(t, 0, "境") ||
                       l.substr(0, 2) == "su";
  // A matched head means the text is not empty, so back() is valid. "surface2" gives 11 and
  // "surface" gives 12.
  if (surface) return t.back() == '2' ? 11 : 12;
  return 0;
}

// A text naming no key returns 1 before color_key or the list is touched. Keys above 3 leave
// color_key at the last attribute, which the surface displays colour by. The stale test compares
// with elem_color[0], so ipanel_push stores the new key only after this call.
int define_kpr(Session& s) {
  const int key = define_kpr_key(selection::attr_combo_text(s));
  if (key == 0) return 1;
  if (key <= 3) s.view_panel.display.color_key = key;
  if (key != s.model.elem_color[0] || s.view_panel.elf_real.empty() || key == 10) selection::define_elf_Panel(s, -key);
  return key;
}

void e_zokusei_matClick(Session& s, int index, std::string_view text) {
  ViewPanelState& v = s.view_panel;
  v.e_zokusei_mat = index < 0 ? -1 : index;
  v.display.colouring.attr_text = index < 0 ? std::string(text) : std::string();
  const int before = s.model.elem_color[0];
  const int key = define_kpr(s);
  // Key 1 also stands for a text that names nothing, so it raises the draw button even when the
  // key has not changed.
  if (key != before || key == 1) Pro_button_low(s, false);
}

// Repeats the conditions of ipanel_push: the same length limit, then its branch for keys 1 to 3. A
// change to either there has to be made here too.
bool ipanel_push_lists_and_draws(const Session& s) {
  const std::string text = selection::attr_combo_text(s);
  if (text.size() <= 2) return false;
  // define_kpr takes a text that names no key as the property.
  const int key = define_kpr_key(text);
  return key >= 0 && key <= 3 && !surface_state(s);
}

void ipanel_push(Session& s) {
  ViewPanelState& v = s.view_panel;
  model::ModelStore& m = s.model;
  if (selection::attr_combo_text(s).size() <= 2) return;
  app::Jiku_shokika_0(s);
  app::Kaiten_no_Scale(s, v.geo.rec.angle(1), v.geo.rec.angle(2), v.geo.rec.angle(3));
  m.face_sel[7] = -1;
  color_button_bevel(s, -1);
  m.face_sel[8] = 0;
  v.marks.nyuryoku_pressed = false;
  const int key = define_kpr(s);
  m.elem_color[0] = key;
  // The new mode is built from a remainder of the old one, so repeated drawing does not add up: an
  // attribute key turns 2 into -12, and -12 into -12 again.
  const int d = std::abs(v.draw_mode);
  const int colour_key = v.display.color_key;
  if (key >= 1 && key <= 3) {
    v.draw_mode = -(d % 10 + 10);
    model::define_max_min_e(s.model, s.view_panel.elf_real, key);
    if (surface_state(s)) {
      v.draw_mode = d % 10 + 10;
      app::Men_make_px3(s);
    } else {
      app::men_make_mac(s, 1);
    }
    redraw_elements(s);
  } else if (key == 10 && d < 10) {
    // Modes below 10 show sharing on the nodes and stay below 10 (2 becomes 7, and 7 stays 7);
    // from 10 up it is painted on faces (12 becomes 52).
    v.draw_mode = d % 5 + 5;
    model::define_max_min_e(s.model, s.view_panel.elf_real, 10);
    m.elem_color[0] = 10;
    s.sel.sel_range.lower = 1;
    s.sel.sel_range.upper = m.elem_color[2];
    call_colouring(v.hooks.byouga_nmaru_t);
  } else if (key == 10) {
    v.draw_mode = d % 5 + 50;
    // The counts' colour table as well: without it every count paints alike.
    model::define_max_min_e(s.model, s.view_panel.elf_real, 10);
    m.elem_color[0] = 10;
    app::men_make_mac(s, 1);
    redraw_elements(s);
  } else if (key == 11 || key == 12) {
    // Keys 11 and 12 choose which faces are shown, not a colouring: elem_color[0] goes back to the
    // last attribute key. From mode 12, key 11 gives 12 % 5 + 60 = 62.
    v.draw_mode = d % 5 + (key == 11 ? 60 : 70);
    model::define_max_min_e(s.model, s.view_panel.elf_real, colour_key);
    m.elem_color[0] = colour_key;
    if (key == 11) app::men_make_mac(s, 1);
    else app::Men_make_px3(s);
    redraw_elements(s);
  }
  s.bar.draw_panel_pressed = true;
  rireki_up(s);
  Pro_button_low(s, true);
  // Comes after the button is lowered, because it returns at once while draw_panel_pressed is
  // false.
  elf_panel_color_set(s);
}

void i_Panel_3Click(Session& s) {
  if (!display_idle(s)) return;
  // A text that names no key gives 0 and passes this test; ipanel_push then colours it by
  // property.
  if (surface_state(s) && define_kpr_key(selection::attr_combo_text(s)) > 3) {
    s.view_panel.display.colouring.notice =
        s.app.eng_mode ? "Cannot be use at Surface seletct mode" : "要素の表面抽出状態では利用できません";
    s.ui.notice(s.view_panel.display.colouring.notice);
    return;
  }
  ipanel_push(s);
}

void elf_panel_color_set(Session& s) {
  ViewPanelState& v = s.view_panel;
  if (!s.bar.draw_panel_pressed) return;
  if (v.elf_real.empty()) {
    // 100 is no key that define_kpr_key returns, so define_kpr sees a change; its result then
    // replaces the 100.
    s.model.elem_color[0] = 100;
    s.model.elem_color[0] = define_kpr(s);
  }
  std::string& text = v.elf_real_text;
  if (text.empty() && !v.elf_real.empty()) text = v.elf_real.front();
  KV_GCC12_FALSE_RESTRICT(if (text.empty()) text = "1";)
  double x = 1;
  if (!script::to_real(text, x) || !std::isfinite(x)) x = 1;
  // Clamped before the cast so that a huge number still fits an int. "-3" and unreadable text both
  // give 1, and 1e12 gives 2000000000.
  const int value = std::max(1, static_cast<int>(std::clamp(std::nearbyint(x), -2e9, 2e9)));
  const double before = v.look.akarusa;
  v.look.akarusa = 1.0;
  v.display.colouring.elf_colour = model::BColor_Pro(s.model, v.look.akarusa, value);
  v.look.akarusa = before;
}

// Everything is raised first, so at most one button ends up lowered; -1 only raises.
void color_button_bevel(Session& s, int j) {
  ColouringButtons& c = s.view_panel.display.colouring;
  c.me_lowered = {};
  c.para_blue_lowered = c.para_red_lowered = false;
  c.me_all_lowered = false;
  c.me_all_font = 0;
  if (j == 0) {
    c.me_all_lowered = true;
    c.me_all_font = 0xFFFFFF;
  } else if (j >= 1 && j <= 6) {
    c.me_lowered[static_cast<std::size_t>(j)] = true;
  }
}

// Lowering this button raises the mesh button, and Mesh_button_low does the reverse; raising
// either leaves the other as it is.
void Pro_button_low(Session& s, bool lower) {
  s.bar.draw_panel_pressed = lower;
  if (lower) s.view_panel.mesh_but_raised = true;
  else s.view_panel.display.colouring.elf_colour = model::RColor(70, 70, 70);
  color_set(s);
}

void Mesh_button_low(Session& s, bool lower) {
  if (lower) s.bar.draw_panel_pressed = false;
  s.view_panel.mesh_but_raised = !lower;
  color_set(s);
}

void men_color_hyouji_j(Session& s, int j) {
  ViewPanelState& v = s.view_panel;
  model::ModelStore& m = s.model;
  if (s.status.stop_button_shown || !v.build_button_visible) return;
  // The sign is dropped here, unlike in the attribute colouring: 2, 12 and -12 all become 12.
  v.draw_mode = std::abs(v.draw_mode) % 10 + 10;
  m.face_sel[8] = -1;
  m.face_sel[7] = j;
  color_button_bevel(s, j);
  v.mesh_but_raised = true;
  app::face_no_set2(s, false);
  color_set(s);
  rireki_up(s);
  if (surface_state(s)) {
    v.draw_mode = std::abs(v.draw_mode) % 10 + 10;
    app::Men_make_px3(s);
  } else {
    app::men_make_px2f(s);
  }
  redraw_elements(s);
  Pro_button_low(s, false);
}

void me_allClick(Session& s) {
  if (s.status.stop_button_shown || s.status.solver_banner_shown || !s.view_panel.build_button_visible) {
    s.view_panel.display.colouring.me_all_font = 0x808080;
    return;
  }
  men_color_hyouji_j(s, 0);
}

void mesh_butClick(Session& s, int solid_item) {
  ViewPanelState& v = s.view_panel;
  model::ModelStore& m = s.model;
  if (!display_idle(s)) return;
  Pro_button_low(s, false);
  color_button_bevel(s, -1);
  rireki_up(s);
  // Modes 1 and 2 go up to 11 and 12 for the face drawings of items 1 and 2; item 0 takes the ten
  // off again.
  if (std::abs(v.draw_mode) == 1) v.draw_mode = 11;
  else if (std::abs(v.draw_mode) == 2) v.draw_mode = 12;
  m.face_sel[8] = -1;
  app::face_no_set(s);
  if (solid_item == 0) {
    m.face_sel[7] = -4;
    Mesh_button_low(s, true);
    v.draw_mode = std::abs(v.draw_mode) % 10;
    color_set(s);
    call_colouring(v.hooks.byouga_x);
    s.status.status_bar3_panel0 = s.app.eng_mode ? "Bottom-->Top 　S-->N" : " 底面-上面  磁場解析 S→N に対応";
  } else if (solid_item == 1 || solid_item == 2) {
    app::face_no_set(s);
    // Negative values keep the solid displays apart from face numbers 0 to 6: -4 direction, -3
    // top, -2 bottom.
    m.face_sel[7] = solid_item == 1 ? -3 : -2;
    Mesh_button_low(s, true);
    v.draw_mode = std::abs(v.draw_mode);
    color_set(s);
    app::Men_make_px2t(s);
    redraw_elements(s);
  }
}

void elf_realClick(Session& s, std::string_view text) {
  // Kept even while the button is raised, so the next drawing's elf_panel_color_set uses it.
  s.view_panel.elf_real_text = std::string(text);
  if (s.bar.draw_panel_pressed) elf_panel_color_set(s);
}

void face_labelClick(Session& s) {
  color_button_bevel(s, -1);
  color_set(s);
  app::face_no_set2(s, true);
}

void solid_checkClick(Session& s) {
  s.view_panel.mesh_but_raised = true;
  color_set(s);
}

void Combo_menClick(Session& s, std::string_view name) {
  constexpr std::string_view kGrav = "_GRAV";
  // The match is case-sensitive and a bare "_GRAV" counts; other names leave combo_me unchanged.
  if (name.size() > 4 && name.size() >= kGrav.size() && name.substr(name.size() - kGrav.size()) == kGrav)
    s.view_panel.display.colouring.combo_me = 1;  // "要素"
}

}  // namespace kv::app
