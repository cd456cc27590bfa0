/*
 * Computes where the main window's controls stand and which of them show, as rectangles and flags
 * kept in the session rather than by calls on widgets. A resize enters through FormResize, which
 * runs Form1_resize_je: that sets the widths, lets the language variant place the view buttons and
 * the bottom rows, and then has Panel_56_set align the rows and stack the right-hand column. Later
 * steps read edges that earlier ones wrote, so the order of the statements is part of the layout.
 * The status bar functions change the shared statusbar3_shown flag and run the same pass again,
 * while FormCanResize adjusts a proposed window size before it is taken.
 */
#include "main_window/main_layout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "commands/node/node_state.h"
#include "commands/selection/selection_state.h"
#include "common/heat_state.h"
#include "common/params_state.h"
#include "common/view_panel_state.h"
#include "main_window/main_form.h"
#include "main_window/main_options.h"
#include "main_window/main_window_state.h"
#include "model/numbers.h"
#include "model/result_kinds.h"
#include "model/solver_codes.h"
#include "params/row_layout.h"
#include "script/literals.h"
#include "script/solver_pick.h"
#include "selection/bar_state.h"
#include "session/session.h"

namespace kv::app {
namespace {

// The form's designed places of the controls placed by code (client
// coordinates, or those of the panel a control sits on).
struct Designed {
  Ctl name;
  Place p;
};
// Each row gives left, top, width, height and visibility. Many lefts and tops are 0 because a
// layout pass writes them, but the widths and heights matter from the start, since the passes add
// them up to find the neighbours' edges.
const Designed kDesigned[] = {
    // Top row (on the toolbar).
    {Ctl::ToolBar1, {0, 0, 1000, 30, true}},
    {Ctl::Teisi, {0, 1, 45, 23, false}},
    {Ctl::b_teisi_2, {0, 2, 200, 22, false}},
    {Ctl::Panel44, {0, 3, 60, 20, false}},
    {Ctl::nyuryoku_but, {0, 2, 70, 23, true}},
    {Ctl::P_kousoku, {0, 2, 50, 23, true}},
    {Ctl::P_kajyuu, {0, 2, 40, 23, true}},
    {Ctl::smooz, {0, 3, 40, 20, false}},
    // View-direction buttons and the panels at the right.
    {Ctl::BitBtn_ueue, {0, 100, 30, 20, true}},
    {Ctl::BitBtn_hida, {0, 120, 30, 23, true}},
    {Ctl::BitBtn_chuo, {0, 123, 22, 19, true}},
    {Ctl::BitBtn_migi, {0, 120, 30, 23, true}},
    {Ctl::BitBtn_sita, {0, 143, 30, 20, true}},
    {Ctl::Panel_UP, {0, 31, 25, 14, true}},
    {Ctl::Panel_DN, {0, 44, 25, 14, true}},
    {Ctl::sansho_para_panel, {0, 170, 130, 60, false}},
    {Ctl::PaneL_KetaD, {0, 180, 110, 50, true}},
    {Ctl::Label6, {2, 2, 106, 18, true}},
    {Ctl::Edit2D, {2, 24, 30, 22, true}},
    {Ctl::Edit3D, {34, 24, 30, 22, true}},
    {Ctl::combo_shou, {66, 24, 42, 22, true}},
    {Ctl::t_Panel, {0, 200, 150, 80, false}},
    // The priority-script notice and its size text box (both hidden).
    {Ctl::yusen_panel, {0, 0, 112, 38, false}},
    {Ctl::Edit32, {8, 8, 100, 22, false}},
    {Ctl::Panel51, {0, 40, 8, 8, true}},
    {Ctl::kinkyuu_panel_L1, {4, 60, 60, 30, false}},
    {Ctl::kinkyuu_panel_R1, {900, 60, 60, 30, false}},
    // Second row, right to left.
    {Ctl::i_Panel, {0, 32, 150, 26, true}},
    {Ctl::i_Panel_3, {105, 3, 42, 20, true}},
    {Ctl::e_zokusei_mat, {3, 2, 100, 22, true}},
    {Ctl::elf_panel, {0, 32, 80, 26, true}},
    {Ctl::Iro_panel, {0, 32, 110, 26, true}},
    {Ctl::ComboBox4, {3, 2, 104, 22, true}},
    {Ctl::out_panel, {0, 62, 200, 26, true}},
    {Ctl::Combo_OUT, {3, 2, 120, 22, true}},
    {Ctl::Edit_Post, {3, 2, 120, 22, false}},
    {Ctl::Out_BT_Red, {0, 3, 36, 20, true}},
    {Ctl::out_BT_Blue, {0, 3, 36, 20, true}},
    {Ctl::NodeElem_setp, {300, 32, 120, 26, false}},
    {Ctl::face_p, {200, 32, 150, 26, false}},
    {Ctl::mesh_h, {100, 32, 120, 26, false}},
    {Ctl::men_setp, {0, 32, 200, 26, false}},
    {Ctl::combo_me, {3, 2, 70, 22, true}},
    {Ctl::Combo_men, {73, 2, 100, 22, true}},
    {Ctl::surface_red, {175, 3, 36, 20, true}},
    {Ctl::surface_blue, {211, 3, 36, 20, true}},
    {Ctl::torikomi, {0, 31, 415, 26, false}},
    {Ctl::torikomi_2, {0, 31, 514, 56, false}},
    // The floating edit box strip (placed by edit_box_place_length).
    {Ctl::nryk_hyojyo, {0, 62, 20, 26, false}},
    {Ctl::Edit_box, {20, 62, 480, 26, false}},
    {Ctl::Panel55, {3, 2, 36, 22, true}},
    {Ctl::Edit_min_D, {41, 2, 190, 22, true}},
    {Ctl::edit_max_d, {231, 2, 190, 22, true}},
    {Ctl::Edit_mid_d, {421, 2, 100, 22, false}},
    {Ctl::f4_edit_set, {524, 2, 40, 22, true}},
    // Right column, bottom up, and the bottom rows.
    {Ctl::Macro_Panel, {2, 560, 640, 46, true}},
    {Ctl::StatusBar1, {0, 633, 992, 20, true}},
    {Ctl::StatusBar3, {0, 613, 992, 20, false}},
    {Ctl::kyoyou_panel, {0, 580, 112, 26, true}},
    {Ctl::Panel70, {2, 2, 54, 22, true}},
    {Ctl::Editk, {57, 2, 50, 22, true}},
    {Ctl::j_panel, {0, 490, 112, 86, false}},
    {Ctl::j_Panel_2, {2, 2, 108, 82, true}},
    {Ctl::Entou_Large, {3, 2, 48, 20, true}},
    {Ctl::entou_small, {3, 24, 48, 30, true}},
    {Ctl::edit36, {51, 2, 57, 22, true}},
    {Ctl::zahyou_suu_panel, {51, 24, 57, 22, true}},
    {Ctl::zent_hyouji, {0, 56, 54, 26, true}},
    {Ctl::ent_hyouji, {54, 56, 54, 26, true}},
    {Ctl::j_panel2, {76, 60, 32, 21, false}},
    {Ctl::KI_panel_1, {0, 500, 112, 71, true}},
    {Ctl::KI_panel_2, {2, 2, 108, 67, true}},
    {Ctl::kpanel, {0, 440, 112, 40, false}},
    {Ctl::taiseki_1, {0, 400, 112, 70, false}},
    {Ctl::Batch_Panel, {2, 360, 420, 190, false}},
    {Ctl::Batch_Panel2, {424, 360, 200, 190, false}},
    {Ctl::Combo_static, {0, 536, 150, 22, false}},
    {Ctl::Rv_panel_B, {0, 400, 112, 115, false}},
    {Ctl::rv_panel, {2, 500, 420, 66, false}},
    {Ctl::para_Panel, {4, 100, 260, 140, false}},
    {Ctl::para_edit, {2, 2, 180, 22, true}},
    {Ctl::para_jyouhou, {2, 26, 250, 110, true}},
    {Ctl::Para_red, {0, 2, 36, 20, true}},
    {Ctl::para_blue, {0, 2, 36, 20, true}},
    {Ctl::Set_Whole_Style, {100, 80, 600, 400, false}},
    // The start panel's toggle, the message field and the input-file field.
    {Ctl::BitBtn_KHYOUJI, {2, 526, 22, 22, true}},
    {Ctl::Edit11, {26, 526, 300, 22, false}},
    {Ctl::Edit_input_file, {33, 526, 600, 22, false}},
    {Ctl::foam_mesh_panel, {120, 230, 300, 80, false}},
    // The text panel and its controls.
    {Ctl::e_panel, {120, 80, 520, 420, false}},
    {Ctl::Button5, {452, 4, 60, 24, true}},
    {Ctl::vssz, {372, 4, 60, 24, false}},
    {Ctl::read_mac_2, {4, 4, 48, 24, true}},
    {Ctl::BitBtn3, {54, 4, 48, 24, true}},
    {Ctl::BitBtn8, {104, 4, 48, 24, true}},
    {Ctl::kensaku_combo, {154, 4, 120, 24, true}},
    {Ctl::ken_b2, {276, 4, 50, 24, true}},
    {Ctl::ken_b1, {328, 4, 50, 24, true}},
    {Ctl::Edit17, {380, 4, 38, 24, true}},
    {Ctl::Memo_macro_2, {4, 32, 512, 364, true}},
    {Ctl::list_renzoku, {4, 32, 512, 364, false}},
    {Ctl::Edit44, {4, 4, 120, 24, false}},
    {Ctl::StatusBar4, {0, 400, 520, 20, true}},
};

// m[name], looked up without making a string of the name.
template <class V>
V& made_at_first_use(std::map<std::string, V, std::less<>>& m, std::string_view name) {
  // A missing name gets a default entry, so even a mere question can grow the map. References into
  // a std::map survive later insertions, which the layout relies on: it holds several Place
  // references while looking up further names.
  const auto it = m.find(name);
  return it != m.end() ? it->second : m.emplace(std::string(name), V()).first->second;
}

// The bottom is the first row below the rectangle: top 100 and height 20 give 120, so a panel
// whose top is set to it touches without overlapping.
int bottom(const Place& p) { return p.top + p.height; }
// This and end_left move the rectangle and keep its size, so the height or width must be final
// before the call.
void end_above(Place& p, int y) { p.top = y - p.height; }  // bottom edge at y
void end_left(Place& p, int x) { p.left = x - p.width; }   // right edge at x

}  // namespace

// Fills the map from the table, a later row replacing an earlier one of the same name. The
// controls of the parameter row are not in the table because place() finds them in s.params.row.
MainForm::MainForm() {
  for (const Designed& d : kDesigned) places.insert_or_assign(std::string(name_of(d.name)), d.p);
  // The status bar mode starts at "always visible".
  switches[std::string(name_of(Ctl::spanel_1))].checked = true;
}

// The name is turned into a Ctl first so that a parameter row control reaches its one rectangle in
// s.params.row. Looked up directly in the map, it would get a second rectangle that the layout
// does not read.
Place& place_named(Session& s, std::string_view name) {
  if (const std::optional<Ctl> c = ctl_named(name)) return place(s, *c);
  return made_at_first_use(s.win.form.places, name);
}

// Returns a live reference to the single stored rectangle of a control, so what one step writes
// the next one reads. The parameter row's controls are kept in s.params.row, the others in the
// form's map.
Place& place(Session& s, Ctl c) {
  params::ParamRow& r = s.params.row;
  switch (c) {
    case Ctl::Panel26: return r.panel26;
    case Ctl::para_combo: return r.combo;
    case Ctl::ProgressBar1: return r.progress;
    case Ctl::Button1: return r.button1;
    case Ctl::Button4: return r.button4;
    case Ctl::Button8: return r.button8;
    case Ctl::renzoku: return r.renzoku;
    case Ctl::BitBtn1: return r.bitbtn1;
    case Ctl::BitBtn2: return r.bitbtn2;
    default: break;
  }
  // Depends on Edit1 to Edit10 being consecutive in Ctl. The array is indexed from 1, so Edit1
  // gives edit[1] and Edit10 gives edit[10]; Edit11 falls through to the map.
  if (c >= Ctl::Edit1 && c <= Ctl::Edit10)
    return r.edit[static_cast<std::size_t>(static_cast<int>(c) - static_cast<int>(Ctl::Edit1) + 1)];
  return made_at_first_use(s.win.form.places, name_of(c));
}

// Creates the switch on first use, so a control without a stored state can be asked about or set
// alike.
Switch& sw(Session& s, Ctl c) { return made_at_first_use(s.win.form.switches, name_of(c)); }
Switch& sw_named(Session& s, std::string_view name) { return made_at_first_use(s.win.form.switches, name); }

bool shown(Session& s, Ctl c) { return place(s, c).visible; }

TextOverride& text_of(MainForm& f, Ctl c) { return made_at_first_use(f.texts, name_of(c)); }
int& font_of(MainForm& f, Ctl c) { return made_at_first_use(f.font_size, name_of(c)); }

int toolbar_button_width(int window_width) { return window_width >= 1000 ? 39 : 36; }

// Grows with half of the width beyond 700, held between 220 and 285: a window 800 wide computes
// 150 and gets 220, one of 1000 gets 250, and from 1070 on it stays at 285.
int progress_bar_width(int window_width) {
  return std::max(220, std::min(285, std::max(0, (window_width - 700) / 2) + 100));
}

// Half of what 300 pixels leave, less 40, but at least 355: a width of 1000 computes 310 and gets
// 355, while 1200 gives 410. The second pane below works alike, with 285 and 380 for the same
// widths.
int status_panel0_width(int w) { return std::max((w - 300) / 2 - 40, 355); }
int status_panel1_width(int w) { return std::max((w - 300) / 2 - 70, 285); }

// Finds the leftmost edge among the shown panels at the right, which is where the open part of the
// view ends. Panels without a width are skipped, and the result is at least 100 so that a crowded
// or tiny window still leaves a usable width.
int view_open_width(Session& s) {
  int right = s.win.form.client_width;
  // A batch run's pictures have no panels on them.
  if (s.app.batch_mode) return right;
  // The area and volume panel comes and goes with drawn faces: counted, it
  // would move the model's centre between two pictures of one model.
  for (Ctl c : {Ctl::BitBtn_hida, Ctl::PaneL_KetaD, Ctl::t_Panel, Ctl::KI_panel_1, Ctl::j_panel, Ctl::kyoyou_panel,
                Ctl::kpanel})
    if (const Place& p = place(s, c); p.visible && p.width > 0) right = std::min(right, p.left);
  return std::max(right, 100);
}

// Records the widths from the outer window width, not the client width.
void pane_set(Session& s) {
  s.win.form.status_width0 = status_panel0_width(s.win.form.width);
  s.win.form.status_width1 = status_panel1_width(s.win.form.width);
}

void FormResize(Session& s) {
  // With BitBtn1 hidden nothing is laid out at all, and the rectangles keep what the last pass
  // gave them.
  if (!shown(s, Ctl::BitBtn1)) return;
  // The start-up buttons follow the width (a narrow window breaks their rows
  // in lines) before the panels that stand on them are placed.
  if (s.win.form.macro_panel_size_set) s.win.form.macro_panel_size_set(s);
  Form1_resize_je(s);
  // The build buttons stand in a row after the parameter box from the
  // start, not on one another at the toolbar's left end.
  params::edit_button_location(s);
  // The view menu stays at every width: the bar keeps heads it has no room for behind its ».
  if (shown(s, Ctl::BitBtn_migi)) s.win.hyouji_menu_shown = true;
}

// One full layout pass. It can be run again at any time, as the status bar functions do, because
// it works from the current window size and flags. The toolbar buttons get their widths first,
// since both the language variant and Panel_56_set subtract them from the right edge.
void Form1_resize_je(Session& s) {
  MainForm& f = s.win.form;
  const int w = f.width;
  place(s, Ctl::ToolBar1).width = f.client_width;
  place(s, Ctl::BitBtn2).width = toolbar_button_width(w);
  place(s, Ctl::BitBtn1).width = place(s, Ctl::BitBtn2).width;
  // The switch alone is not enough: the panel also needs a window of at least 800 by 520, the
  // feature enabled and no batch run.
  place(s, Ctl::sansho_para_panel).visible = !s.app.batch_mode && w >= 800 && f.height >= 520 &&
                                          s.params.p_prem_enabled && sw(s, Ctl::P_Prem).checked;
  Place& bar = place(s, Ctl::ProgressBar1);
  bar.width = progress_bar_width(w);
  // With the banner b_teisi_2 shown, Teisi is placed by place_stop_beside_banner during
  // Panel_56_set instead.
  if (!shown(s, Ctl::b_teisi_2)) place(s, Ctl::Teisi).left = bar.right() + 8;
  if (s.app.eng_mode) Form1_resize_Eng(s);
  else Form1_resize_JAP(s);
  // Must follow the language variant, whose Panel_UP, BitBtn_migi and Macro_Panel positions it
  // measures from, and precede view_open_width, which reads the column it places. With the
  // column's left at 877, the origin below becomes 877 / 2 + 10 = 448.
  Panel_56_set(s);
  // The model's origin in the middle of the part of the view the right-hand
  // column leaves open, which the fit fills.
  s.view_panel.geo.rec.view_ofs[4] = view_open_width(s) / 2 + 10;
  end_left(place(s, Ctl::Panel51), f.client_width - 2);
  // Counts completed passes.
  ++f.relayouts;
}

namespace {

// The steps both language variants share; eng picks the English details.
void resize_lang(Session& s, bool eng) {
  // From here on c is the right edge that the column's controls end at, two pixels inside the
  // client area.
  MainForm& f = s.win.form;
  const int c = f.client_width - 2;
  f.bak_width = f.width;
  f.bak_height = f.height - 47;
  Place& hida = place(s, Ctl::BitBtn_hida);
  Place& sita = place(s, Ctl::BitBtn_sita);
  Place& ueue = place(s, Ctl::BitBtn_ueue);
  Place& migi = place(s, Ctl::BitBtn_migi);
  Place& chuo = place(s, Ctl::BitBtn_chuo);
  if (eng) {
    hida.height = migi.height = 23;
    chuo.height = 19;
    ueue.height = sita.height = 20;
  }
  // Three buttons stand side by side and end near c. With a client width of 992, c is 990 and hida
  // starts at 990 - 60 - 30 = 900, sita at 930. The right button then starts at 960 in English and
  // at 959 otherwise, overlapping its neighbour by one pixel.
  hida.left = c - 2 * hida.width - sita.width;
  if (eng) {
    sita.left = hida.right();
    ueue.left = sita.left;
    migi.left = sita.right();
  } else {
    sita.left = ueue.left = hida.left + 30;
    migi.left = sita.right() - 1;
  }
  // The rows hang on one another from here: ueue covers 100 to 120, hida and migi start at 120,
  // and sita starts at 143 when hida is 23 high. Each top needs the one before it.
  ueue.top = 100;
  hida.top = bottom(ueue);
  migi.top = hida.top;
  sita.top = bottom(hida);
  chuo.top = migi.top + (eng ? 2 : 3);
  // Four pixels in on the left and eight narrower than ueue, so a 22 wide button sits centred in
  // the 30 wide middle column.
  chuo.left = sita.left + 4;
  chuo.width = ueue.width - 8;
  Place& keta = place(s, Ctl::PaneL_KetaD);
  // The height of sansho_para_panel is counted even while that panel is hidden, so the digit panel
  // does not jump when it is switched on.
  keta.top = bottom(sita) + place(s, Ctl::sansho_para_panel).height + 15;
  end_left(keta, c);
  const Place& ip = place(s, Ctl::i_Panel);
  for (Ctl n : {Ctl::Panel_UP, Ctl::Panel_DN}) {
    Place& p = place(s, n);
    p.width = 25;
    p.height = 14;
    p.left = f.client_width - 25 - 1;
  }
  // The two scroll buttons share one pixel row: with i_Panel at 32, the upper covers 31 to 45 and
  // the lower starts at 44.
  place(s, Ctl::Panel_UP).top = ip.top - 1;
  place(s, Ctl::Panel_DN).top = bottom(place(s, Ctl::Panel_UP)) - 1;
  place(s, Ctl::out_panel).top = bottom(ip) + 4;
  Place& teisi = place(s, Ctl::Teisi);
  teisi.top = 1;
  // The build buttons copy Teisi's top here, before a running showcase moves Teisi down to 200;
  // later they would go down with it.
  for (Ctl n : {Ctl::Button1, Ctl::Button4, Ctl::Button8}) place(s, n).top = teisi.top;
  if (eng) {
    for (Ctl n : {Ctl::Teisi, Ctl::Button1, Ctl::Button4, Ctl::Button8}) place(s, n).height = 21;
    Place& b1 = place(s, Ctl::BitBtn1);
    b1.left = f.client_width - place(s, Ctl::BitBtn2).width - 130;
    place(s, Ctl::BitBtn2).left = b1.right();
  }
  if (f.script_demo_running) place_showcase_stop(s);
  auto& ofs = s.view_panel.geo.rec.view_ofs;
  // This horizontal origin is provisional in a full pass: Form1_resize_je replaces it with the
  // middle of the open part once the column is placed. The vertical one below stays.
  ofs[4] = f.width / 2 + 10;
  ofs[5] = f.client_height / 2 + place(s, Ctl::ToolBar1).height - place(s, Ctl::Macro_Panel).height + 20;
  // The batch panel lays itself out (its owner fills the seam).
  if (f.bzset_x) f.bzset_x(s);
  pane_set(s);
  Place& tp = place(s, Ctl::t_Panel);
  tp.left = c - place(s, Ctl::sansho_para_panel).width - tp.width - 12;
  tp.top = sita.top + 30;
  Place& mp = place(s, Ctl::Macro_Panel);
  // Stacked up from the bottom edge: in a client area 700 high with only the lower bar, the top is
  // 700 - 46 - 20 - 1 = 633, and with StatusBar3 shown as well it is 613.
  mp.top = f.client_height - (f.statusbar3_shown ? place(s, Ctl::StatusBar3).height : 0) - mp.height -
           place(s, Ctl::StatusBar1).height - 1;
  // A provisional place, as Panel_56_set later stands the panel above kyoyou_panel in both
  // languages. It is needed already here because rv_panel_top_set, called next, measures from its
  // top.
  if (!eng) {
    Place& j = place(s, Ctl::j_panel);
    end_left(j, c);
    end_above(j, bottom(mp));
  }
  rv_panel_top_set(s);
  place(s, Ctl::rv_panel).left = mp.left;
  // Read after the showcase step, so smooz follows Teisi wherever that step left it.
  place(s, Ctl::smooz).left = teisi.right() + 40;
}

}  // namespace

void Form1_resize_Eng(Session& s) { resize_lang(s, true); }
void Form1_resize_JAP(Session& s) { resize_lang(s, false); }

// Stands Rv_panel_B above the higher of j_panel and KI_panel_1, hidden or not, with its right edge
// on j_panel's. The tops it reads are written elsewhere, so it has to be called again whenever the
// column moves.
void rv_panel_top_set(Session& s) {
  const Place& j = place(s, Ctl::j_panel);
  Place& b = place(s, Ctl::Rv_panel_B);
  b.top = std::min(j.top, place(s, Ctl::KI_panel_1).top) - b.height - 1;
  b.left = j.left + j.width - b.width;
  const Place& batch = place(s, Ctl::Batch_Panel);
  // The boiler panel's width follows its zone columns.
  if (const int w = s.heat.boiler.panels.rv_panel_width; w > 0) place(s, Ctl::rv_panel).width = w;
  // The boiler panel rests on the run slot panel while that is shown, otherwise on the macro
  // panel.
  end_above(place(s, Ctl::rv_panel), (batch.visible ? batch.top : place(s, Ctl::Macro_Panel).top) - 1);
}

void place_showcase_stop(Session& s) {
  Place& teisi = place(s, Ctl::Teisi);
  teisi.top = 200;
  teisi.left = 1;
}

// Puts Teisi 25 pixels left of the banner. If that would bring it closer than 2 pixels to the
// window's edge, the banner's left end gives way and its right end stays. A banner at 60 with a
// Teisi 45 wide computes -10, so the banner moves by 12 to 72 and loses 12 of its width, and Teisi
// lands on 2.
void place_stop_beside_banner(Session& s) {
  Place& banner = place(s, Ctl::b_teisi_2);
  Place& teisi = place(s, Ctl::Teisi);
  constexpr int gap = 25, margin = 2;
  const int short_by = margin - (banner.left - teisi.width - gap);
  if (short_by > 0) {
    banner.left += short_by;
    // A banner narrower than the shift ends at width 0 rather than at a negative one.
    banner.width = std::max(banner.width - short_by, 0);
  }
  teisi.left = banner.left - teisi.width - gap;
}

// Shared test for showing Combo_static: the edition, the solver state, the menu and the deck type
// must all agree. It takes a const Session, so asking changes nothing.
bool combo_static_shown(const Session& s) {
  return s.app.edition != Edition::RNVetch && s.solver_pick.rsol_cal && s.win.output2_menu_enabled &&
         model::is_calculix_deck(s.solver_pick.solver_code[10]);
}

// Settles the final places in numbered steps. P returns the stored rectangle itself, so each
// assignment is seen at once by the lines after it; moving a step up makes it measure from the
// previous pass's positions.
void Panel_56_set(Session& s) {
  MainForm& f = s.win.form;
  constexpr int gap = 6;
  const int CW = f.client_width;
  auto P = [&s](Ctl n) -> Place& { return place(s, n); };
  // 1-2. The cylindrical panel's interior and the tolerance box.
  P(Ctl::Entou_Large).left = 3;
  P(Ctl::entou_small).left = P(Ctl::Entou_Large).left;
  P(Ctl::zahyou_suu_panel).top = P(Ctl::entou_small).top;
  P(Ctl::zent_hyouji).top = bottom(P(Ctl::entou_small));
  P(Ctl::edit36).top = P(Ctl::Entou_Large).top;
  P(Ctl::edit36).left = P(Ctl::Entou_Large).right();
  P(Ctl::edit36).height = P(Ctl::entou_small).top - P(Ctl::edit36).top;
  P(Ctl::zahyou_suu_panel).left = P(Ctl::edit36).left;
  P(Ctl::zahyou_suu_panel).height = P(Ctl::edit36).height;
  P(Ctl::Editk).left = P(Ctl::Panel70).right() + 1;
  P(Ctl::Editk).width = P(Ctl::ent_hyouji).right() - P(Ctl::Editk).left;
  P(Ctl::edit36).width = P(Ctl::j_Panel_2).width - P(Ctl::edit36).left;
  P(Ctl::ent_hyouji).top = P(Ctl::zent_hyouji).top;
  // The inner panel ends at its last row and the outer one adds the same border above and below:
  // 54 + 26 = 80, then 80 + 2 * 2 = 84.
  P(Ctl::j_Panel_2).height = bottom(P(Ctl::zent_hyouji));
  P(Ctl::j_panel).height = P(Ctl::j_Panel_2).height + 2 * P(Ctl::j_Panel_2).top;
  // 3-5. Top row.
  P(Ctl::Batch_Panel).left = P(Ctl::Macro_Panel).left;
  P(Ctl::nyuryoku_but).left = CW - P(Ctl::nyuryoku_but).width - 1;
  end_left(P(Ctl::P_kousoku), P(Ctl::nyuryoku_but).left);
  end_left(P(Ctl::P_kajyuu), P(Ctl::P_kousoku).left);
  // The fixed 60 pixels make room for P_kajyuu, which the sum leaves out. At a client width of 992
  // with 39 wide buttons, BitBtn2 covers 773 to 812 and P_kajyuu starts at 831. This replaces the
  // lefts that the English variant gave the two buttons.
  P(Ctl::BitBtn2).left = CW - (P(Ctl::P_kousoku).width + P(Ctl::nyuryoku_but).width + P(Ctl::BitBtn2).width) - 60;
  P(Ctl::BitBtn1).left = P(Ctl::BitBtn2).left - P(Ctl::BitBtn2).width;
  // Comes after the build buttons are placed and before Edit1's left is read for the banner.
  params::fit_row(s);
  P(Ctl::b_teisi_2).left = P(Ctl::Edit1).left - 1;
  P(Ctl::b_teisi_2).width = P(Ctl::BitBtn1).left - P(Ctl::b_teisi_2).left - 25;
  if (P(Ctl::b_teisi_2).visible) place_stop_beside_banner(s);
  P(Ctl::Panel44).left = P(Ctl::BitBtn1).left - P(Ctl::Panel44).width - 10;
  P(Ctl::Panel44).top = P(Ctl::BitBtn1).top;
  // 6-7. Second row from the scroll button leftwards.
  P(Ctl::i_Panel).left = P(Ctl::Panel_UP).left - P(Ctl::i_Panel).width - 7;
  end_left(P(Ctl::elf_panel), P(Ctl::i_Panel).left);
  P(Ctl::i_Panel_3).left = P(Ctl::i_Panel).width - P(Ctl::i_Panel_3).width - 3;
  end_left(P(Ctl::Iro_panel), P(Ctl::elf_panel).left - gap);
  // The post window's state decides whether the output panel holds the edit field or the combo
  // with its two buttons, and from which panel's left edge it starts.
  const bool post = f.post_window_shown;
  P(Ctl::out_panel).left = post ? P(Ctl::elf_panel).left : P(Ctl::Iro_panel).left;
  P(Ctl::Edit_Post).visible = post;
  P(Ctl::Combo_OUT).visible = !post;
  P(Ctl::out_panel).width = P(Ctl::BitBtn_migi).right() - P(Ctl::out_panel).left;
  // 8. Face-set panel interior.
  if (P(Ctl::combo_me).left == 3) P(Ctl::Combo_men).width = 100;
  P(Ctl::Combo_men).left = P(Ctl::combo_me).right();
  P(Ctl::surface_red).left = P(Ctl::Combo_men).right() + 2;
  P(Ctl::surface_blue).left = P(Ctl::surface_red).right();
  P(Ctl::men_setp).width = P(Ctl::surface_blue).right() + 3;
  // 9. Output panel interior.
  end_left(P(Ctl::out_BT_Blue), P(Ctl::out_panel).width - 3);
  end_left(P(Ctl::Out_BT_Red), P(Ctl::out_BT_Blue).left);
  P(Ctl::Combo_OUT).width = P(Ctl::Out_BT_Red).left - P(Ctl::Combo_OUT).left - 2;
  P(Ctl::Edit_Post).left = P(Ctl::Combo_OUT).left;
  P(Ctl::Edit_Post).width = P(Ctl::out_BT_Blue).right() - P(Ctl::Combo_OUT).left;
  P(Ctl::Out_BT_Red).visible = P(Ctl::out_BT_Blue).visible = P(Ctl::Combo_OUT).visible;
  // 10. Once a model has been shown the set and face panels line up.
  if (s.sel.sel_rec.shown_elems >= 0) {
    end_left(P(Ctl::NodeElem_setp), P(Ctl::Iro_panel).left - gap);
    // A hidden NodeElem_setp leaves no hole: the face panel then moves up to Iro_panel.
    end_left(P(Ctl::face_p), (P(Ctl::NodeElem_setp).visible ? P(Ctl::NodeElem_setp) : P(Ctl::Iro_panel)).left - gap);
    end_left(P(Ctl::mesh_h), P(Ctl::face_p).left - gap);
    // The panels are visited from right to left, so the last shown one is the leftmost and
    // men_setp ends beside it.
    const Place* leftmost = &P(Ctl::Iro_panel);
    for (Ctl n : {Ctl::NodeElem_setp, Ctl::face_p, Ctl::mesh_h})
      if (P(n).visible) leftmost = &P(n);
    end_left(P(Ctl::men_setp), leftmost->left - gap);
    // A window too narrow for the row: a panel that would run past its left
    // edge stands on the output panel's row, left of it.
    int x = P(Ctl::out_panel).left - gap;
    // With Iro_panel at 613 and all panels shown at designed widths, mesh_h starts at 205, so a
    // 250 wide men_setp would start at -51. It goes to the output row instead, from 607 - 250 =
    // 357. Where that row has no room either, a panel stays where it was.
    for (Ctl n : {Ctl::NodeElem_setp, Ctl::face_p, Ctl::mesh_h, Ctl::men_setp}) {
      Place& p = P(n);
      // Set anew on each pass, so a panel that had dropped a row returns once the window is wide
      // enough.
      p.top = P(Ctl::i_Panel).top;
      if (!p.visible || p.left >= 2 || x - p.width < 2) continue;
      end_left(p, x);
      p.top = P(Ctl::out_panel).top;
      // The next panel that drops stands left of this one.
      x = p.left - gap;
    }
  }
  // 11-13. Right column, bottom up.
  Place& mp = P(Ctl::Macro_Panel);
  Place& ky = P(Ctl::kyoyou_panel);
  Place& j = P(Ctl::j_panel);
  Place& ki = P(Ctl::KI_panel_1);
  Place& kp = P(Ctl::kpanel);
  Place& ts = P(Ctl::taiseki_1);
  // The volume panel's own size and whether the drawing offered it.
  const VolumePanel& vp = s.view_panel.volume;
  // Visibility and size come first because kpanel's place depends on whether this panel shows, and
  // its own place is computed from its size further down.
  ts.visible = s.bar.volume_panel_shown;
  ts.width = vp.inner_width + 2 * 2;
  ts.height = vp.height;
  // Uses j_panel's width, not its own, so that the column has a common left edge.
  ky.left = CW - 1 - j.width - 2;
  end_above(ky, bottom(mp));
  j.left = CW - 1 - j.width - 2;
  end_above(j, ky.top - 1);
  // The step box widens leftwards to show its values whole, its right edge
  // on the column's.
  Place& ki2 = P(Ctl::KI_panel_2);
  // These widths only grow: a smaller need later does not narrow the box. A need of 130 makes the
  // outer panel 134 wide and, at a client width of 992, moves its left to 855 while its right edge
  // stays at 989.
  ki2.width = std::max(ki2.width, s.view_panel.steps.panel_need);
  ki.width = std::max(ki.width, ki2.width + 2 * ki2.left);
  ki.left = CW - 1 - ki.width - 2;
  kp.left = j.left;
  // Below 1 the cylindrical panel is hidden and the step panel takes its place directly above
  // kyoyou_panel. The hidden panel's rectangle was still updated above, because later steps
  // measure from it.
  if (s.nodes.csys_info[0] < 1) {
    j.visible = false;
    end_above(ki, ky.top - 1);
    if (ts.visible) end_above(kp, mp.top - 1);
  } else {
    j.visible = true;
    end_above(ki, j.top - 1);
    if (ts.visible) kp.top = ki.top;
  }
  if (!ts.visible) {
    end_above(kp, ki.top - 1);
    kp.left = j.left;
  } else {
    // With the volume panel shown, kpanel stands left of the column, clear of the step panel if
    // that is shown and reaches further left.
    kp.left = std::min(j.left, ki.visible ? ki.left : j.left) - kp.width - 1;
  }
  // 14-15.
  P(Ctl::torikomi).top = P(Ctl::i_Panel).top - 1;
  end_left(P(Ctl::torikomi), P(Ctl::out_panel).left - gap);
  P(Ctl::torikomi_2).top = P(Ctl::torikomi).top;
  end_left(P(Ctl::torikomi_2), P(Ctl::torikomi).left - gap);
  // The call made during the language variant measured from provisional tops; the column has its
  // final ones now.
  if (s.app.edition == Edition::RNVetch) rv_panel_top_set(s);
  end_above(P(Ctl::Batch_Panel), mp.top - 2);
  P(Ctl::Batch_Panel2).top = P(Ctl::Batch_Panel).top;
  // 16. The CalculiX static solver choice.
  Place& cs = P(Ctl::Combo_static);
  end_above(cs, mp.top);
  cs.visible = combo_static_shown(s);
  // Ends near the macro panel's right edge, or 3 pixels before the column if that comes first.
  if (cs.visible) cs.left = std::min(mp.width + 1, j.left - 3) - cs.width;
  // 17. The area and volume panel above the step and cylindrical panels.
  ts.left = std::max(ki.left, j.left);
  // Wider than the column (its texts need the room), it grows leftwards from
  // the column's right edge rather than past the window's.
  ts.left = std::min(ts.left, std::max(ki.right(), j.right()) - ts.width);
  // Rests on the higher of the panels that show; with neither shown it falls back on j_panel's
  // place, which is kept current while hidden.
  if (ki.visible && j.visible) end_above(ts, std::min(ki.top, j.top) - 1);
  else if (ki.visible) end_above(ts, ki.top - 1);
  else end_above(ts, j.top - 1);
  // A short window leaves the column no room for it below the digit panel:
  // it stands left of that panel, its bottom kept. (Placed so while hidden
  // too: once shown it stands where the last layout put it.)
  const auto overlaps = [](const Place& a, const Place& b) {
    // The comparisons are strict, so panels that merely touch do not count as overlapping.
    return a.left < b.right() && b.left < a.right() && a.top < bottom(b) && b.top < bottom(a);
  };
  if (const Place& keta = P(Ctl::PaneL_KetaD); keta.visible && overlaps(ts, keta))
    end_left(ts, keta.left - 1);
  // Reaching left of the column, it stands above a run slot panel it would lie on.
  for (Ctl c : {Ctl::Batch_Panel, Ctl::Batch_Panel2})
    if (const Place& b = P(c); b.visible && ts.left < b.right() && b.left < ts.right() && b.top < bottom(ts))
      end_above(ts, b.top - 1);
  // Nor does it lie on the solver choice (left of the digit panel it may
  // reach that row).
  if (cs.visible && overlaps(ts, cs)) end_above(ts, cs.top - 1);
  // 18. The start panel's toggle and the message field.
  macro_panel_hyouji(s);
  // 19. The mesh panel.
  Place& mh = P(Ctl::mesh_h);
  // In the main edition the mesh panel shows beside the face panel only if the parameter panel's
  // width fits between that panel's left and its own: with 4 and 260 it needs a left of at least
  // 264.
  if (s.solver_pick.solver_code[10] == model::code_of(model::ResultKind::Elf) && post) mh.visible = true;
  else if (P(Ctl::face_p).visible && s.app.edition == Edition::Main)
    mh.visible = mh.left - P(Ctl::para_Panel).left >= P(Ctl::para_Panel).width;
  else mh.visible = false;
  // The import panels share the second row with the set and face panels;
  // where a shown one would be covered they move below that row.
  int below = -1;
  // Has to follow the mesh panel's visibility, which it tests. Both import panels go down
  // together, even if just one is covered, two pixels below the lowest panel in the way; a panel
  // ending at 58 gives 60.
  for (Ctl n : {Ctl::NodeElem_setp, Ctl::face_p, Ctl::mesh_h, Ctl::men_setp})
    for (Ctl t : {Ctl::torikomi, Ctl::torikomi_2})
      if (P(n).visible && P(t).visible && overlaps(P(n), P(t))) below = std::max(below, bottom(P(n)) + 2);
  if (below >= 0) P(Ctl::torikomi).top = P(Ctl::torikomi_2).top = below;
  // 20. PrePost mode keeps the build button hidden.
  if (sw(s, Ctl::P_Pre).checked || sw(s, Ctl::p_Post).checked) {
    // Stands last so that it overrides whatever visibility the steps before it set.
    P(Ctl::Button1).visible = false;
    P(Ctl::Button4).visible = P(Ctl::Button8).visible = P(Ctl::para_combo).visible = false;
  }
}

// The floor is 350 high, plus StatusBar3 while shown. With the style panel open at its designed
// place the size must also hold that panel: 700 + 30 = 730 wide and 80 + 400 + 150 = 630 high.
std::pair<int, int> min_window_size(Session& s) {
  const int st = s.win.form.statusbar3_shown ? place(s, Ctl::StatusBar3).height : 0;
  const Place& ws = place(s, Ctl::Set_Whole_Style);
  int w = s.app.edition == Edition::RNVetch ? 800 : 630;
  if (ws.visible) w = std::max(w, ws.right() + 30);
  return {w, ws.visible ? ws.top + ws.height + 150 : st + 350};
}

// nw and nh carry the proposed outer size in and the corrected one out; f.width is still the old
// width, which tells narrowing from widening.
void FormCanResize(Session& s, int& nw, int& nh) {
  MainForm& f = s.win.form;
  const int frame_w = f.width - f.client_width;
  Place& r1 = place(s, Ctl::kinkyuu_panel_R1);
  // Keeps the right panel as far from the right edge as the left one is from the left: for a
  // client width of 992 and a left of 4, it starts at 992 - 4 - 60 = 928.
  r1.left = nw - frame_w - place(s, Ctl::kinkyuu_panel_L1).left - r1.width;
  const std::string& cap = s.win.main_caption;
  // The size limits apply only while the caption begins with one of these letters; an empty
  // caption is tested first, so cap[0] is a real character.
  const bool normal = !cap.empty() && (cap[0] == 'K' || cap[0] == 'R' || cap[0] == 'Q');
  if (shown(s, Ctl::BitBtn_hida) && shown(s, Ctl::Iro_panel) && normal) {
    const auto [min_w, min_h] = min_window_size(s);
    nw = std::max(nw, min_w);
    // A fixed size overrides the minimum width, but its height is still raised to the minimum
    // further down.
    if (f.fixed_size) {
      nw = f.fixed_size->first;
      nh = f.fixed_size->second;
    }
    if (!f.busy) {
      Place& mp = place(s, Ctl::Macro_Panel);
      // Narrowing trims the macro panel at once: a proposed 600 with a frame of 8 leaves 600 - 2 -
      // 8 = 590. Widening hands the job to the callback.
      if (nw < f.width) mp.width = std::min(mp.width, nw - mp.left - frame_w);
      else if (nw > f.width && f.macro_panel_size_set) f.macro_panel_size_set(s);
    }
    nh = std::max(nh, min_h);
    if (shown(s, Ctl::j_panel)) {
      const int st = f.statusbar3_shown ? place(s, Ctl::StatusBar3).height : 0;
      // The step panel gives way in a low window: with designed heights and StatusBar3 shown it
      // needs 70 + 71 + 20 + 313 = 474.
      place(s, Ctl::KI_panel_1).visible =
          nh >= place(s, Ctl::taiseki_1).height + place(s, Ctl::KI_panel_1).height + st + 313;
    }
  }
  if (shown(s, Ctl::Batch_Panel2) && f.bzset_x) f.bzset_x(s);
}

void Front_Adv_KeikokuClick(Session& s) {
  MainForm& f = s.win.form;
  // Checked before std::stoi below, which throws on text that is not a number.
  if (!script::Intcheck(f.front_adv_text)) return;
  Place& pp = place(s, Ctl::para_Panel);
  if (!pp.visible) {
    f.para_edit_white = true;
    pp.visible = true;
  }
  Place& red = place(s, Ctl::Para_red);
  Place& blue = place(s, Ctl::para_blue);
  red.visible = blue.visible = true;
  // Widths follow from the number typed: 300 gives a panel of 310, blue at 271 and red at 234,
  // leaving one pixel between the 36 wide buttons.
  pp.width = std::stoi(f.front_adv_text) + 10;
  blue.left = pp.width - red.width - 3;
  red.left = pp.width - red.width - blue.width - 4;
  Place& edit = place(s, Ctl::para_edit);
  Place& info = place(s, Ctl::para_jyouhou);
  edit.width = std::min(blue.left, red.left) - edit.left - 2;
  if (!s.script.script_window_shown) {
    info.width = std::min(blue.left, red.left) - 5;
  } else {
    // With the script window shown the info box runs on beneath the buttons, 302 wide in the
    // example above; otherwise it stops before them at 229.
    info.width = std::max(blue.left, red.left) + red.width - 5;
    edit.width = std::min(blue.left, red.left) - 5;
  }
}

// Shows StatusBar3 if it is down, unless spanel_2 alone is checked. Together with
// statusbar3_end_set, spanel_1 keeps the bar up, spanel_2 keeps it down, and spanel_3 shows it
// between the two calls.
void statusbar3_top_set(Session& s) {
  bool v = !sw(s, Ctl::spanel_2).checked;
  if (sw(s, Ctl::spanel_3).checked) v = true;
  MainForm& f = s.win.form;
  if (f.statusbar3_shown || !v) return;
  Place& mp = place(s, Ctl::Macro_Panel);
  mp.top = f.client_height - place(s, Ctl::StatusBar3).height - mp.height - place(s, Ctl::StatusBar1).height - 1;
  end_above(place(s, Ctl::j_panel), place(s, Ctl::kyoyou_panel).top - 1);
  end_above(place(s, Ctl::KI_panel_1), bottom(mp));
  // Set before the pass, which reads it to lift the macro panel above both bars.
  f.statusbar3_shown = true;
  Form1_resize_je(s);
}

void statusbar3_end_set(Session& s) {
  // While a repeat runs the bar stays, so it does not come and go with each round.
  if (s.params.repeat_running) return;
  const bool v = !(sw(s, Ctl::spanel_2).checked || sw(s, Ctl::spanel_3).checked);
  MainForm& f = s.win.form;
  if (f.statusbar3_shown && !v) {
    f.statusbar3_shown = false;
    Form1_resize_je(s);
  }
}

// Checks the one switch that matches the mode and clears the others; a mode outside 1 to 3 clears
// them all. The bar comes up for mode 1 and goes down for any other, with a new pass only when
// that changes something.
void s_set(Session& s, int mode) {
  for (int k = 1; k <= 3; ++k) sw(s, spanel(k)).checked = k == mode;
  const bool v = mode == 1;
  MainForm& f = s.win.form;
  if (!f.statusbar3_shown && v) {
    Place& mp = place(s, Ctl::Macro_Panel);
    // Provisional, like the two lines after it: the pass started below computes these tops again
    // from the flag.
    mp.top = f.client_height - place(s, Ctl::StatusBar3).height - mp.height - place(s, Ctl::StatusBar1).height - 10;
    end_above(place(s, Ctl::j_panel), place(s, Ctl::kyoyou_panel).top - 1);
    end_above(place(s, Ctl::KI_panel_1), bottom(mp));
    f.statusbar3_shown = true;
    Form1_resize_je(s);
  } else if (f.statusbar3_shown && !v) {
    f.statusbar3_shown = false;
    Form1_resize_je(s);
  }
}

// Lays out the strip in its own coordinates first, from the left, and only then places it, since
// the placement needs the finished width. It reads out_panel, the view buttons and Batch_Panel, so
// it belongs after a layout pass.
void edit_box_place_length(Session& s) {
  Place& box = place(s, Ctl::Edit_box);
  Place& side = place(s, Ctl::nryk_hyojyo);
  const Place& out = place(s, Ctl::out_panel);
  box.top = side.top = out.top;
  // The strip ends left of whatever shares its row.
  const Place& info = place(s, Ctl::i_Panel);
  int x_r = info.left + info.width;
  const Place& sita = place(s, Ctl::BitBtn_sita);
  // Beside the view buttons the strip must end before them, and before the output panel when it
  // shares that panel's row.
  if (box.top < bottom(sita) + 5) {
    x_r = place(s, Ctl::BitBtn_hida).left;
    if (box.top < bottom(out)) x_r = out.left;
  }
  std::string& edit45 = s.part<EditStripWidth>().edit45;
  int w = 400;
  // At most nine digits, so the value fits an int and std::stoi cannot overflow. Other text, empty
  // included, is replaced by 400 in the stored field itself.
  const bool digits = !edit45.empty() && edit45.size() <= 9 &&
                      std::all_of(edit45.begin(), edit45.end(), [](char c) { return c >= '0' && c <= '9'; });
  // The upper limit is applied last and wins over the minimum of 200: with x_r at 300 the width is
  // 140.
  if (digits) w = std::min(std::max(std::stoi(edit45), 200), x_r - 160);
  else edit45 = "400";
  Place& clear = place(s, Ctl::Panel55);
  Place& lo = place(s, Ctl::Edit_min_D);
  Place& hi = place(s, Ctl::edit_max_d);
  Place& mid = place(s, Ctl::Edit_mid_d);
  Place& set = place(s, Ctl::f4_edit_set);
  clear.left = 3;
  lo.left = clear.left + clear.width + 2;
  mid.visible = s.bar.strip.mid_shown;
  if (mid.visible) {
    // The middle box takes what the outer two leave, so rounding cannot change the total: 400
    // gives 152, 96 and 152.
    hi.width = static_cast<int>(model::round_half_even(0.38 * w));
    mid.width = w - 2 * hi.width;
  } else {
    hi.width = static_cast<int>(model::round_half_even(0.5 * w));
    mid.width = 100;
  }
  lo.width = hi.width;
  // Right-aligned to the end of the boxes even when hidden, because the set button is placed from
  // its right edge. A width of 400 puts that button at 41 + 400 + 3 = 444.
  mid.left = lo.left + w - mid.width;
  hi.left = lo.left + lo.width;
  set.left = mid.left + mid.width + 3;
  box.width = set.left + set.width + 3;
  // The help window's copy of the strip keeps its boxes' widths.
  for (auto [n, help] : {std::pair{Ctl::Edit_min_D, Ctl::HELP_Edit_min_D}, std::pair{Ctl::edit_max_d, Ctl::HELP_edit_max_d},
                         std::pair{Ctl::Edit_mid_d, Ctl::HELP_Edit_mid_d}})
    place(s, help).width = place(s, n).width;
  const int batch_left = place(s, Ctl::Batch_Panel).left;
  switch (s.bar.strip.placement) {
    // Right, centred or left between Batch_Panel and x_r. With x_r 613, a strip 487 wide and a
    // side label of 20, these give 98, 52 and Batch_Panel's own left of 2. Another value leaves
    // the label where it is, and the box still follows it.
    case 0: side.left = x_r - box.width - side.width - 8; break;
    case 1: side.left = (x_r - batch_left - box.width - side.width) / 2; break;
    case 2: side.left = batch_left; break;
    default: break;
  }
  box.left = side.left + side.width;
}

}  // namespace kv::app
