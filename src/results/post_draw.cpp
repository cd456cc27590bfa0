// The post-processing panel's draw button: its checks, the distribution
// drawing, the item and layer changes, and the vector arrows.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "commands/selection/node_seall.h"
#include "commands/selection/selection_state.h"
#include "common/face_build.h"
#include "common/view_panel_state.h"
#include "common/view_rotation.h"
#include "common/waits.h"
#include "model/face_list.h"
#include "model/numbers.h"
#include "model/text.h"
#include "model/view_transform.h"
#include "model/waits.h"
#include "platform/english_words.h"
#include "results/contour_state.h"
#include "results/post_panel.h"
#include "results/post_panel_play.h"
#include "results/value_setters.h"
#include "script/literals.h"
#include "common/window_asks.h"
#include "session/session.h"

namespace kv::results {

namespace {

bool contains_ci(const std::string& text, const std::string& part) {
  return model::bufcheck_buf(model::lower_copy(text), model::lower_copy(part));
}

// The last spelling mixes full-width and half-width kana, as the item list for Elf results writes
// it; without it those items would be drawn as a distribution.
bool vector_item(const std::string& item) {
  return contains_ci(item, "vect") || contains_ci(item, "ベクトル") || contains_ci(item, "ベｸﾄﾙ");
}

void project_again(Session& s) {
  const auto& rec = s.view_panel.geo.rec;
  app::Kaiten_no_Scale(s, rec.angle(1), rec.angle(2), rec.angle(3));
}

// Middle surface of shell-type elements in the model-generator edition: the
// user confirms.
bool real34_Fine(Session& s) {
  // The question comes up only with the side selector shown and layer index 2. Without a flagged
  // shell-type element the answer is true and the user is not asked.
  if (!s.contour.side_shown || s.post.layer_index != 2) return true;
  const model::ModelStore& m = s.model;
  bool shell = false;
  for (int e = 1; e <= m.elem_count && !shell; ++e) {
    const auto E = static_cast<std::size_t>(e);
    if (E >= m.elem_flag.size() || E >= m.elem_attr.size()) break;
    // The attribute counts from 2.9 to 4.1, so 3 and 4 both match.
    shell = m.elem_flag[E][1] && std::fabs(m.elem_attr[E][1] - 3.5) <= 0.6;
  }
  if (!shell) return true;
  return s.ui.ask_yes_no(platform::in_language(s.app.eng_mode, "胴応力参照時、　裏・表　に設定願います　　現在中立ですが　表示しますか？"));
}

}  // namespace

// The lowered button, the active contour and the panel's pressed state change together here, so
// that the parts of the program reading one or the other agree.
void bunpu_on(Session& s, bool on) {
  s.post.b_button_lowered = on;
  s.contour.contour_active = on;
  PostPanelPlay& pp = s.part<PostPanelPlay>();
  pp.b_button.pressed = on;
  pp.b_button.grey_text = false;
}

bool contour_shown(Session& s) {
  // The sign of the mode is ignored. Bunpu_button moves the mode into 10 to 19 and
  // draw_velocity_vect back to 0 to 9, so an arrow drawing does not count as a contour.
  const int dm = std::abs(s.view_panel.draw_mode);
  return s.part<PostPanelPlay>().contour_on && s.contour.contour_active && (dm == 11 || dm == 12) && s.model.elem_count > 0 &&
         static_cast<int>(s.model.plot_value.size()) > s.model.node_count;
}

void forget_contour(Session& s) {
  PostPanelPlay& pp = s.part<PostPanelPlay>();
  bunpu_on(s, false);
  pp.contour_on = false;
  pp.b_bevel = 2;
  // One character each: GCC 12 at -O3 warns falsely on assigning "0" here.
  pp.edit2.assign(1, '0');
  pp.edit3.assign(1, '0');
  auto& r = s.contour.cont_range;
  r[4] = r[5] = r[6] = 0;
}

bool iter_ok_start(Session& s) {
  PostPanelPlay& pp = s.part<PostPanelPlay>();
  // Refuses while the step panel is shown with panel5 raised or grey. The refusal greys three
  // captions; bunpu_on brings back the button's, not the other two.
  const bool ok = !(s.post.bpanel4_shown && (s.post.panel5_raised || pp.panel5_grey));
  if (!ok) pp.panel1.grey_text = pp.panel2.grey_text = pp.b_button.grey_text = true;
  return ok;
}

// The notice appears in post mode only, but the refusal holds in either case.
bool iter_ok(Session& s) {
  if (iter_ok_start(s)) return true;
  if (s.contour.post_mode)
    s.ui.notice(s.app.eng_mode ? "Please Click Set Button at Right Side" : "ポスト処理パネル右端 『設定』ボタンを押して下さい");
  return false;
}

// Makes sure nodes are selected, saves the node marks if the information window is shown, runs the
// checks, then draws arrows or a distribution. Once the marks are saved, each return goes through
// restore; a new early exit must do the same or the window loses its nodes.
void b_buttonClick(Session& s) {
  model::ModelStore& m = s.model;
  PostPanelPlay& pp = s.part<PostPanelPlay>();
  // 1. Nothing ranked: the nodes of the shown elements.
  if (s.sel.sel_rec.sel_count == 0) {
    s.sel.sel_rec.sel_count = commands::setten_sel_seall(s, 0, 1, 0);
    if (s.sel.sel_rec.sel_count == 0) {
      s.ui.notice("No Elements & Nodes sellected.");
      return;
    }
  }
  // 2. The information window's shown nodes survive the drawing; a scratch
  // copy keeps column 4's own marks.
  const bool info = app::ask_main_window(s, &app::WindowAsks::info_window_shown);
  std::vector<unsigned char> shown;
  if (info) {
    shown.resize(static_cast<std::size_t>(std::max(m.node_count, 0)) + 1);
    for (int r = 1; r <= m.node_count && static_cast<std::size_t>(r) < m.node_flag.size(); ++r)
      shown[static_cast<std::size_t>(r)] = m.node_flag[static_cast<std::size_t>(r)][1] ? 1 : 0;
  }
  // Only flag column 1 is put back, and only when it was saved. The list is refreshed afterwards
  // so that it reads the restored marks.
  auto restore = [&] {
    if (!info) return;
    for (int r = 1; r <= m.node_count && static_cast<std::size_t>(r) < m.node_flag.size(); ++r)
      m.node_flag[static_cast<std::size_t>(r)][1] = shown[static_cast<std::size_t>(r)] != 0;
    if (pp.info_list) pp.info_list(s);
  };
  // 3.
  if (s.app.edition == Edition::RNVetch && !real34_Fine(s)) return restore();
  // 4. Element values of an item in local axes cannot be drawn.
  const std::string& ne = s.contour.node_elem;
  const bool node_values = ne == "節点" || model::lower_copy(ne) == "node";
  const std::string item = s.sel.post.post_item;
  if (!node_values && (contains_ci(item, "局所") || contains_ci(item, "local"))) {
    // The refusal is shown by turning the panel red for half a second, not by a message.
    ++pp.bpanel1_flashes;
    pp.bpanel1_red = true;
    app::WaitTime_2(s, 0.5);
    pp.bpanel1_red = false;
    return restore();
  }
  // 5.
  if (!iter_ok(s)) return restore();
  // Drops the colour a previous item left; CalculiX_Static_set_node sets one for von Mises items.
  s.post.item_colour = -1;
  if (vector_item(item)) draw_velocity_vect(s);
  else Bunpu_button(s);
  // 6.
  restore();
}

// Checks the scale texts, settles the item and the mode, fetches values, sets the colour steps and
// then draws. Values come before the colour steps, which are worked out for them, and the view is
// projected before the surfaces are made. The local object runs max_del on refusals as well.
void Bunpu_button(Session& s) {
  PostPanelPlay& pp = s.part<PostPanelPlay>();
  // 8. On every way out.
  struct Last {
    Session& s;
    PostPanelPlay& pp;
    ~Last() {
      if (pp.max_del) pp.max_del(s);
    }
  } last{s, pp};
  // 1.
  const char* bad = nullptr;
  // The first failing text decides the message: the band count must be whole, the minimum and the
  // increment may be real.
  if (!model::Intcheck_s(s.post.band_text)) bad = "色数に、値を入力して下さい。";
  else if (!script::Floatcheck(pp.edit2)) bad = "最小値に、値を入力して下さい。";
  else if (!script::Floatcheck(pp.edit3)) bad = "増分値に、値を入力して下さい。";
  if (bad) {
    s.ui.notice(platform::in_language(s.app.eng_mode, bad));
    return;
  }
  // 2.
  if (s.sel.post.post_item == "表示項目") set_post_item(s, "主応力１");
  // 3.
  if (s.view_panel.e_zokusei_mat > 2) {
    s.view_panel.e_zokusei_mat = 0;
    if (pp.define_kpr) pp.define_kpr(s);
  }
  // 4.
  int& dm = s.view_panel.draw_mode;
  // Keeps the last digit and adds ten, so 2, -2 and 12 all become 12 and a repeated click changes
  // nothing.
  dm = std::abs(dm) % 10 + 10;
  // 5., 6.
  n_atai_set(s, 11);
  if (!define_color_step(s)) return;
  // 7.
  if (s.sel.sel_rec.shown_nodes <= 0) {
    s.ui.notice(platform::in_language(s.app.eng_mode, "領域が選択されていません。"));
    return;
  }
  Check_BScale(s);
  // The button goes down only with the panel open, yet contour_on is set either way; contour_shown
  // needs both.
  if (s.contour.panel_shown) bunpu_on(s, true);
  pp.contour_on = true;
  project_again(s);
  app::men_make_mac(s, 1);
  ++pp.contour_draws;
  if (pp.paint_contour) pp.paint_contour(s);
  else s.ui.request_redraw();
}

void post_koumoku_comboChange(Session& s) {
  if (app::ask_main_window(s, &app::WindowAsks::window_busy)) return;
  // The new item's values must be in plot_value before the automatic scale is worked out. The
  // drawing is then switched off, so the user has to press the button again.
  n_atai_set(s, 11);
  // The scale edits hold the previous item's range; kept, the new item's
  // values outside it would be left unpainted under a stale legend.
  Define_Auto_Contour(s);
  // The side and node/element selectors depend on the item, so they are decided anew here; a
  // change of surface does not need this.
  men_del(s);
  bunpu_on(s, false);
  s.part<PostPanelPlay>().b_bevel = 2;
}

void ura_omo_comboChange(Session& s) {
  n_atai_set(s, 11);
  // The other surface's values need their own scale, as a new item does.
  Define_Auto_Contour(s);
  bunpu_on(s, false);
}

void close_post_panel(Session& s) {
  PostPanelPlay& pp = s.part<PostPanelPlay>();
  pp.b_bevel = 2;
  s.post.iter_items.clear();
  s.post.iter_index = -1;
  // Pset shows the step panel when this text is "1", so the reset also decides the layout for the
  // next result.
  s.post.iter_text.assign(1, '1');  // GCC 12 at -O3 misreads "1" here (-Wrestrict)
  bunpu_on(s, false);
  pp.contour_on = false;
  show_post_panel(s, false);
  app::ask_main_window(s, &app::WindowAsks::hide_post_window);
}

void Node_ElemChange(Session& s) { bunpu_on(s, false); }

void fill_boxes_changed(Session& s) {
  s.contour.black_bounds_shown = s.contour.fill;
  bunpu_on(s, false);
}

void TeisiClick(Session& s) {
  s.app.stop_flag = true;
  s.part<PostPanelPlay>().teisi.pressed = true;
}

std::vector<Arrow> velocity_arrows(Session& s, double big) {
  std::vector<Arrow> out;
  const model::ModelStore& m = s.model;
  const auto& rec = s.view_panel.geo.rec;
  const double S = rec.scale();
  // Written as negated comparisons so that NaN is refused along with zero and negative values;
  // both numbers divide below.
  if (!(big > 0) || !(S > 0)) return out;
  // A scales a vector of length big to 40 screen units, and B is the 20 units of its head. With
  // big = 2 and scale 10, A = 2: the vector becomes 4 model units, or 40 on screen when it lies in
  // the screen plane.
  const double A = 40 / (big * S), B = 20 / (big * S);
  const double T = std::tan(M_PI / 6);
  auto rnd = [](double v) { return static_cast<int>(model::round_half_even(v)); };
  const int n = std::min({m.node_count, static_cast<int>(m.plot_value.size()) - 1, static_cast<int>(m.node_vec.size()) - 1,
                          static_cast<int>(m.node_xyz.size()) - 1, static_cast<int>(m.node_flag.size()) - 1});
  out.reserve(static_cast<std::size_t>(std::max(n, 0)));
  // The projection is affine: its origin and axis images once, then each
  // point is a sum (the same points as projecting each one).
  double ox = 0, oy = 0, ax[4], ay[4];
  model::view_point(rec, 0, 0, 0, ox, oy);
  for (int c = 1; c <= 3; ++c) {
    model::view_point(rec, c == 1, c == 2, c == 3, ax[c], ay[c]);
    ax[c] -= ox, ay[c] -= oy;
  }
  auto screen = [&](double x, double y, double z, double& sx, double& sy) {
    sx = ox + ax[1] * x + ax[2] * y + ax[3] * z;
    sy = oy + ay[1] * x + ay[2] * y + ay[3] * z;
  };
  for (int i = 1; i <= n; ++i) {
    const auto I = static_cast<std::size_t>(i);
    const double v = m.plot_value[I];
    // Hidden nodes and those without a positive value, NaN included, get no arrow, so the result
    // can be shorter than the node table.
    if (!m.node_flag[I][1] || !(v > 0)) continue;
    const auto& p = m.node_xyz[I];
    const auto& w = m.node_vec[I];
    Arrow a;
    a.value = v;
    // The start is the screen position already stored in columns 4 and 5, while the tip is
    // projected here. Both must belong to the same view, so the caller projects again first.
    a.x0 = rnd(p[4]);
    a.y0 = rnd(p[5]);
    double sx = 0, sy = 0;
    screen(p[1] + A * w[1], p[2] + A * w[2], p[3] + A * w[3], sx, sy);
    a.x1 = rnd(sx);
    a.y1 = rnd(sy);
    screen(p[1] + (A - B) * w[1], p[2] + (A - B) * w[2], p[3] + (A - B) * w[3], sx, sy);
    const int qx = rnd(sx), qy = rnd(sy);
    // The line from head base to tip, times tan 30°, is turned by 90 degrees and laid off to both
    // sides of the base. With tip (40, 0) and base (20, 0) the corners are (20, 12) and (20, -12).
    const double dx = (a.x1 - qx) * T, dy = (a.y1 - qy) * T;
    a.wx1 = rnd(qx - dy);
    a.wy1 = rnd(qy + dx);
    a.wx2 = rnd(qx + dy);
    a.wy2 = rnd(qy - dx);
    out.push_back(a);
  }
  return out;
}

void draw_velocity_vect(Session& s) {
  PostPanelPlay& pp = s.part<PostPanelPlay>();
  model::ModelStore& m = s.model;
  int& dm = s.view_panel.draw_mode;
  n_atai_set(s, 11);
  if (define_color_step(s)) {
    double big = 0;
    const int n = std::min(m.node_count, static_cast<int>(m.plot_value.size()) - 1);
    for (int i = 1; i <= n; ++i) big = std::max(big, m.plot_value[static_cast<std::size_t>(i)]);
    // The search starts at 0, so a field without positive values gives 0 here and no arrows are
    // drawn.
    s.contour.cont_range[9] = big;
    if (big > 0) {
      pp.contour_on = true;
      project_again(s);
      pp.b_bevel = 1;
      pp.arrows = velocity_arrows(s, big);
      ++pp.arrow_draws;
      if (pp.paint_arrows) pp.paint_arrows(s, pp.arrows);
      else s.ui.request_redraw();
    }
  }
  // Runs on every path, even when nothing was drawn, and takes the mode out of the contour range:
  // 12 becomes 2.
  dm = std::abs(dm) % 10;
}

}  // namespace kv::results
