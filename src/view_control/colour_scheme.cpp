/*
 * Turns the stored colour settings, the theme palettes and the pressed states of controls into one
 * flat list of colour targets, without touching a widget itself. colour_targets owns the list and
 * hands its put lambda to the template helpers above it, which append their own groups through it.
 * A control left out by a condition gets no entry, so its present colour stays. Some controls are
 * appended twice; applied in list order, the later entry wins, so the order of the calls matters.
 * Pressed states come partly from the session and partly from ColourInputs, which the caller must
 * fill beforehand.
 */
#include "view_control/colour_scheme.h"

#include <algorithm>
#include <cmath>

#include "commands/selection/selection_state.h"
#include "common/params_state.h"
#include "common/view_panel_state.h"
#include "common/window_asks.h"
#include "editor/run_modes.h"
#include "model/colour_scale.h"
#include "model/numbers.h"
#include "model/result_kinds.h"
#include "model/waits.h"
#include "script/solver_pick.h"
#include "selection/bar_state.h"
#include "session/session.h"

namespace kv::app {
namespace {

// Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Channel products are rounded
// here before packing, because a plain conversion to int would cut the fraction off.
int rnd(double v) { return static_cast<int>(model::round_half_even(v)); }

}  // namespace

// Red sits in the low byte. The weights add up to 1000, so the limit 128000 means a weighted
// brightness of 128. Pure red gives 299 * 255 = 76245 and gets white text; pure green gives 149685
// and gets black.
int readable_on(int back) {
  const int r = back & 0xFF, g = (back >> 8) & 0xFF, b = (back >> 16) & 0xFF;
  return 299 * r + 587 * g + 114 * b < 128000 ? model::RColor(255, 255, 255) : 0;
}

int palette_theme(const Session& s) {
  // A negative index, or one above kThemes, falls back to the stored theme; kThemes itself is
  // still accepted.
  const int t = s.view_panel.combo4_index;
  return t >= 0 && t <= kThemes ? t : s.view_panel.colours.design_rgb[0];
}

namespace {

// Panel26 ("パラメータ表示") shows the parameter-window mode in its colours;
// the parameter window's grid panel takes its background.
template <class Put>
void panel26_set(const Session& s, Put& put) {
  // Element 0 is the theme number; the later elements are read in threes as red, green and blue.
  // The theme is taken from here and not from palette_theme, so a combo choice that differs from
  // the stored theme does not affect this panel.
  const auto& d = s.view_panel.colours.design_rgb;
  const int theme = d[0];
  // Each channel is lifted by 60 but never ends below 180, which keeps the panel pale on dark
  // settings: 150 gives 210, while 100 gives 180.
  int back = model::RColor(std::max(180, d[34] + 60), std::max(180, d[35] + 60), std::max(180, d[36] + 60));
  int font = model::RColor_P(theme);
  switch (s.params.mode) {
    case params::ParaMode::Hidden: break;
    case params::ParaMode::WindowAndBox: font = model::RColor(0, 0, 200); break;
    case params::ParaMode::WindowOnly:
      // This mode alone replaces the background as well as the text. The text colour is then
      // picked per theme to go with that palette shade, and themes without a case of their own get
      // white.
      back = model::RColor_P3(theme);
      switch (theme) {
        case 1: font = model::RColor(255, 255, 195); break;
        case 2: font = model::RColor(255, 195, 105); break;
        case 7: font = model::RColor(255, 195, 195); break;
        case 8:
        case 9: font = model::RColor(155, 255, 255); break;
        case 10: font = model::RColor(255, 125, 255); break;
        default: font = model::RColor(255, 255, 255);
      }
  }
  put(themed::Main::Panel26, back, font);
  // The grid panel follows the background in every mode, including Hidden, and keeps its own text
  // colour.
  put(themed::Params::GPanel, back);
}


// The axis design dialog in its general layout, the only scope its selector
// keeps.
template <class Put>
void form_set(Put& put) {
  // These colours are fixed and ignore the theme. Panel4 and Panel5 of the same dialog do follow
  // the settings and are added by colour_targets.
  const int back = model::RColor(200, 255, 255), group = model::RColor(215, 235, 255);
  put(themed::AxisDesign::Window, back);
  put(themed::AxisDesign::Panel2, group);
  put(themed::AxisDesign::Panel1, back);
  put(themed::AxisDesign::Panel7, group);
}

// One rule for the load, constraint and input-information buttons: pressed
// in j_panel4's colour with white text, released in j_panel2's with dark grey.
template <class Put>
void mark_button(Put& put, themed::Main button, bool pressed, int j_panel2, int j_panel4) {
  if (pressed) put(button, j_panel4, model::RColor(255, 255, 255));
  else put(button, j_panel2, model::RColor(50, 50, 50));
}

template <class Put>
void kousoku_color(const Session& s, Put& put, int j_panel2, int j_panel4) {
  mark_button(put, themed::Main::P_kousoku, s.view_panel.marks.kousoku_pressed, j_panel2, j_panel4);
  mark_button(put, themed::Main::P_kajyuu, s.view_panel.marks.kajyuu_pressed, j_panel2, j_panel4);
}

template <class Put>
void nyuuryoku_color(const Session& s, Put& put, int j_panel2, int j_panel4) {
  mark_button(put, themed::Main::nyuryoku_but, s.view_panel.marks.nyuryoku_pressed, j_panel2, j_panel4);
}

// The draw buttons of the main window's tool panels by their pressed state.
template <class Put>
void all_font_panel_set(const Session& s, const ColourInputs& in, Put& put, int j_panel2, int j_panel4) {
  const int white = model::RColor(255, 255, 255);
  // The session stores the raised state of this button, the opposite of the other flags here, so
  // it is inverted before the loop.
  const bool mesh = !s.view_panel.mesh_but_raised;
  for (const auto& [n, down] : {std::pair{themed::Main::i_Panel_3, in.i_panel3_pressed},
                                std::pair{themed::Main::mesh_but, mesh},
                                std::pair{themed::Main::me_all, s.view_panel.display.colouring.me_all_lowered}}) {
    if (down) put(n, j_panel4, white);
    else put(n, j_panel2, 0);
  }
  const auto& out = s.view_panel.display.out;
  const auto& set = s.bar.set_panel;
  const int btn_red = model::RColor(255, 210, 210), btn_ble = model::RColor(210, 210, 255);
  // Released, these buttons show their own hue as pale red with red text. Pressed, they look like
  // any other pressed draw button, so the hue is then gone.
  for (const auto& [n, down] : {std::pair{themed::Main::Out_BT_Red, out.red.lowered},
                                std::pair{themed::Main::NE_set_byouga_but_Red, set.red_pressed}}) {
    if (down) put(n, j_panel4, white);
    else put(n, btn_red, model::RColor(255, 0, 0));
  }
  for (const auto& [n, down] : {std::pair{themed::Main::out_BT_Blue, out.blue.lowered},
                                std::pair{themed::Main::NE_set_byouga_but_blue, set.blue_pressed}}) {
    if (down) put(n, j_panel4, white);
    else put(n, btn_ble, model::RColor(0, 0, 255));
  }
}

// The parameter window's fixed and derived colours; bar is the filter bar's
// background.
template <class Put>
void form17color(const Session& s, Put& put, int bar) {
  const auto& d = s.view_panel.colours.design_rgb;
  const auto rgb = [](int r, int g, int b) { return model::RColor(r, g, b); };
  using P = themed::Params;
  for (P n : {P::Panel1, P::Para_Read, P::Panel3}) put(n, rgb(50, 30, 50), rgb(255, 255, 105));
  for (P n : {P::save, P::uwagaki}) put(n, rgb(0, 0, 0), rgb(255, 255, 255));
  put(P::Shut, swatch_colour(s.view_panel.colours, 8));
  // The cap keeps a bright channel within its byte: 250 + 15 becomes 255, while 200 gives 215.
  put(P::Panel5, rgb(std::min(d[34] + 15, 255), std::min(d[35] + 15, 255), std::min(d[36] + 15, 255)));
  const int plain = rgb(70, 80, 80), on = rgb(255, 255, 155);
  // lit_back counts only when the toggle is on; an unlit toggle blends into the filter bar's
  // background with grey text.
  const auto toggle = [&](P n, bool lit, int lit_back) {
    if (lit) put(n, lit_back, on);
    else put(n, bar, plain);
  };
  toggle(P::Panel4, s.params.window.stay_on_top, rgb(0, 0, 100));
  toggle(P::Panel6, s.params.mode == params::ParaMode::WindowAndBox, rgb(0, 0, 100));
  toggle(P::Repeat_set, s.params.k_set, rgb(80, 0, 0));
  // Task number -2 gives the window the bar's colour. Otherwise each channel rises by 5 with a
  // floor of 30, so 10 gives 30 and 100 gives 105.
  put(P::Window,
      s.app.task_no == -2 ? bar : rgb(std::max(d[13] + 5, 30), std::max(d[14] + 5, 30), std::max(d[15] + 5, 30)));
}

}  // namespace

int form2color(const Session& s, int mode) {
  return editor::lowered_mode_panel(s) == mode ? swatch_colour(s.view_panel.colours, 7) : swatch_colour(s.view_panel.colours, 5);
}

int view_panel_colour(const Session& s) { return swatch_colour(s.view_panel.colours, 5); }

std::vector<ColourTarget> colour_targets(Session& s, const ColourInputs& in) {
  const ColourSettings& c = s.view_panel.colours;
  const auto& d = c.design_rgb;
  auto sw = [&c](int k) { return swatch_colour(c, k); };
  auto rgb = [](int r, int g, int b) { return model::RColor(r, g, b); };
  const int t = palette_theme(s);
  const int white = rgb(255, 255, 255), black = 0, grey100 = rgb(100, 100, 100);

  std::vector<ColourTarget> o;
  // Only a starting capacity that spares reallocations; the list may grow past it.
  o.reserve(128);
  // Leaving out the font stores kKeepFont, which is negative and so cannot be mistaken for a
  // packed colour. themed_at adds the window, which keeps equal names such as Panel1 in different
  // windows apart.
  auto put = [&o](auto control, int back, int font = kKeepFont) { o.push_back({themed_at(control), back, font}); };
  using M = themed::Main;

  // Theme frames and the help window.
  const int ki1 = model::RColor_P4(t, 1.0), ki2 = model::RColor_P4(t, 8.0), ki06 = model::RColor_P4(t, 0.6);
  put(themed::Help::KI_panel_1, ki1);
  put(themed::Help::KI_panel_2, ki2);
  put(M::KI_panel_1, ki1);
  put(M::KI_panel_2, ki2);
  if (in.entou_small_white) {
    put(M::j_Panel_2, ki2);
    put(M::j_panel, ki1);
    put(M::kyoyou_panel, ki1);
  }
  put(themed::Help::click_setumei, ki06);
  put(themed::Help::Panel3, ki1);
  put(themed::Help::Panel5, ki06);
  put(themed::Help::Panel6, ki1);

  // The swatch panels of the colour dialog.
  for (int k : {1, 2, 3, 4, 5, 6, 12, 7, 8, 9, 10, 11, 14, 13, 15}) put(static_cast<themed::Colours>(k), sw(k));

  // Window backgrounds and tool bars.
  const int j_panel2 = rgb(d[13] + 20, d[14] + 20, d[15] + 20);
  // The pressed shade is 40 percent of each channel, so 200 becomes 80, dark enough for the white
  // text that pressed buttons get.
  const int j_panel4 = rgb(rnd(0.4 * d[34]), rnd(0.4 * d[35]), rnd(0.4 * d[36]));
  // Shared by the view panel, the graph panel, the filter bar and several smaller panels, which
  // therefore change colour together.
  const int form7 = view_panel_colour(s);
  put(M::ToolBar1, sw(12));
  put(themed::Script::ToolBar1, sw(12));
  put(M::j_panel2, j_panel2);
  put(M::j_panel4, j_panel4);
  put(themed::Colours::Window, sw(5));
  put(themed::Script::Window, sw(6));
  put(themed::ViewPanel::Window, form7);
  put(themed::ImageCopy::Window, sw(5));
  put(M::PaneL_KetaD, sw(5));
  put(themed::Graph::GPanel, form7);
  panel26_set(s, put);
  // The filter bar gets no entry while the face panel is shown and this value lies strictly
  // between 26.95 and 29.05. The tolerance accepts 27, 28 and 29 in a floating-point field without
  // an exact comparison.
  const bool bar_grey = ask_main_window(s, &WindowAsks::face_panel_shown) && std::fabs(s.sel.filter_rows.junbanx[6] - 28) < 1.05;
  if (!bar_grey) put(themed::FilterBar::Window, form7);
  put(themed::Script::shori_kekka_P, sw(5));
  put(themed::Script::top_Migi_panel, sw(5));
  put(themed::Script::Style_MPanel, sw(6));
  const int teisi = rgb(d[19] + 40, d[20] + 40, d[21] + 40);
  put(M::B_teisi, teisi);
  put(M::b_teisi_2, teisi);
  // The two panels swap roles: the one for the current state takes the stronger colour, the other
  // falls back to swatch 5 with grey text.
  if (in.ghyouji_pressed) {
    put(themed::Script::hihyouji, sw(5), grey100);
    put(themed::Script::ghyouji, sw(8));
  } else {
    put(themed::Script::ghyouji, sw(5), grey100);
    put(themed::Script::hihyouji, rgb(d[22], d[23], d[24] + 4));
  }
  for (auto n : {themed::Colours::Panel2, themed::Colours::Panel5, themed::Colours::shut}) put(n, form7);
  form_set(put);
  put(themed::AxisDesign::Panel4, sw(9));
  put(themed::Post::Window, sw(6));
  put(themed::PrePost::Window, sw(6));
  for (auto n : {themed::Script::Button1, themed::Script::ken_b1, themed::Script::ken_b2}) put(n, sw(7));
  put(themed::Script::Replace_b, sw(10));
  put(M::ken_b1, sw(7));
  put(M::ken_b2, sw(7));
  // Adds a fifth of the second colour to the first and stops at 215: 100 and 100 give 120, while
  // 200 and 200 would give 240 and end at 215.
  put(M::Panel50,
      rgb(std::min(rnd(d[13] + 0.2 * d[34]), 215), std::min(rnd(d[14] + 0.2 * d[35]), 215),
          std::min(rnd(d[15] + 0.2 * d[36]), 215)));
  put(M::zah_set_Pa2, form7);
  put(M::t_Panel, sw(12));
  for (M n :
       {M::face_p, M::mesh_h, M::NodeElem_setp, M::men_setp, M::out_panel, M::Iro_panel, M::torikomi, M::torikomi_2})
    put(n, ki1);
  // The caption "許容値" stays readable on the darker theme shades.
  put(M::Panel70, ki06, readable_on(ki06));
  put(M::kpanel, ki1);
  put(M::kpanel2, ki2);
  for (M n : {M::kr_1, M::kr_2, M::kr_3, M::kr_4, M::kr_5}) put(n, ki2);
  put(M::taiseki_1, ki1);
  put(M::taiseki_2, ki2);
  // Doubling with a floor of 190 keeps the combo light: 80 gives 190 and 110 gives 220.
  put(M::ComboBox4,
      rgb(std::max(rnd(2.0 * d[34]), 190), std::max(rnd(2.0 * d[35]), 190), std::max(rnd(2.0 * d[36]), 190)));

  kousoku_color(s, put, j_panel2, j_panel4);
  nyuuryoku_color(s, put, j_panel2, j_panel4);
  all_font_panel_set(s, in, put, j_panel2, j_panel4);

  // Pressed-state pairs.
  const int p3 = model::RColor_P3(t);
  if (in.form5_panel5_pressed) put(themed::AxisDesign::Panel5, p3, white);
  else put(themed::AxisDesign::Panel5, sw(11), black);
  // all_font_panel_set has already added these two buttons with the same colours. A change to
  // their look must be made in both places, since the entries here come later.
  for (M n : {M::i_Panel_3, M::mesh_but}) {
    const bool pressed = n == M::mesh_but ? !s.view_panel.mesh_but_raised : in.i_panel3_pressed;
    if (pressed) put(n, j_panel4, white);
    else put(n, j_panel2, black);
  }
  // Uses the stored theme, as Panel26 does, while p3 above follows the combo.
  put(M::Panel44, model::RColor_P3(d[0]));
  put(M::torikomi_panel, ki2);
  // Pink remains only when neither migi nor hida is pressed and the main window reports its
  // keep-results box as checked; any other state gives ki2. Unpressed buttons below share this
  // colour, so with migi pressed, hida and the check box both show ki2.
  int check1 = in.migi_pressed || in.hida_pressed ? ki2 : rgb(255, 205, 205);
  if (!ask_main_window(s, &WindowAsks::keep_results_checked)) check1 = ki2;
  put(M::CheckBox1, check1);
  put(M::migi, in.migi_pressed ? model::RColor_P2(t) : check1);
  put(M::hida, in.hida_pressed ? model::RColor_P2(t) : check1);

  // The batch run panel.
  const int label_a = rgb(std::min(rnd(1.1 * d[37]), 255), std::min(rnd(1.1 * d[38]), 255), std::min(rnd(1.1 * d[39]), 255));
  const int shokyo = rgb(std::min(rnd(0.85 * d[40]), 255), std::min(rnd(0.85 * d[41]), 255), std::min(rnd(0.85 * d[42]), 255));
  put(M::batch_label_A, label_a);
  put(M::batch_label_B, label_a);
  put(M::batch_Panel_n, sw(13));
  put(M::Batch_Panel, sw(9));
  put(M::B_shokyo, shokyo);
  put(M::Panel5, sw(13));
  put(M::Panel4, sw(13));
  put(M::Batch_Panel2, sw(9));
  put(M::batch_Panel_n2, sw(13));
  put(M::StatusBar2, sw(13));
  put(M::button7, shokyo);

  // Lists.
  put(themed::Colours::color_ListBox, sw(3));
  // While the error state has the box yellow, no entry is added, so a recolouring does not wipe
  // that signal out.
  if (!s.status.error_box_yellow) put(themed::Script::ListBox_Process, sw(3));
  put(themed::Script::List_file, sw(3));
  put(themed::Script::List_Shori_File, sw(3));
  form17color(s, put, form7);

  // Post-processing and PrePost panels.
  if (in.b_button_raised) put(themed::Post::b_button, sw(15), black);
  for (auto n : {themed::Post::Bpanel1, themed::Post::Bpanel2, themed::Post::Bpanel3, themed::Post::BPanel4})
    put(n, sw(5));
  put(themed::PrePost::Panel_B, sw(5));
  put(themed::PrePost::spanel, sw(5));

  // Filter bar columns.
  using F = themed::FilterBar;
  for (F n : {F::Panel1, F::Panel2, F::Panel3, F::Panel4, F::Panel5, F::Panel6}) put(n, sw(12));

  if (!in.list_renzoku_shown) put(M::e_panel, form7);
  put(M::Rv_panel_B, ki1);
  put(M::Rv_PANEL_TOP, sw(8));
  // Pressed run buttons are left alone. Otherwise the main and parameter windows get the same
  // colour, swatch 9 from task number 1 upwards and swatch 8 below that.
  if (in.run_buttons_raised) {
    const int run = s.app.task_no >= 1 ? sw(9) : sw(8);
    for (M n : {M::Button8, M::Button4, M::Button1}) put(n, run);
    for (auto n : {themed::Params::Button8, themed::Params::Button4, themed::Params::Button1}) put(n, run);
  }
  // A weighted mean of four colours with weights 1, 2, 1 and 2, plus one part white, hence the
  // divisor 7. Integer division drops the fraction: four channels of 200 give (1200 + 255) / 7 =
  // 207.
  put(themed::Colours::Thema_panel,
      rgb((d[19] + 2 * d[22] + d[25] + 2 * d[28] + 255) / 7, (d[20] + 2 * d[23] + d[26] + 2 * d[29] + 255) / 7,
          (d[21] + 2 * d[24] + d[27] + 2 * d[30] + 255) / 7));
  put(themed::Colours::d_panel, sw(9));
  for (auto n : {themed::Params::Edit14, themed::Params::Edit15, themed::Params::edit16}) put(n, ki06);

  const int pc = model::RColor_P(t);
  // The grey text for the Elf result kind applies only while the button is released. The solver
  // code is rounded first, so it can be compared with the integer code of the kind.
  if (s.view_panel.deform_pressed) put(themed::Post::Panel1, pc, white);
  else put(themed::Post::Panel1, sw(9), rnd(s.solver_pick.solver_code[10]) == model::code_of(model::ResultKind::Elf) ? rgb(128, 128, 128) : black);
  if (in.post_panel2_pressed) put(themed::Post::Panel2, pc, white);
  else put(themed::Post::Panel2, sw(9), black);

  put(M::sansho_para_panel, form7);
  // A red smooz is skipped and stays red. The mix weights 0.4 and 0.6 add up to 1, so the result
  // stays between its two sources and needs no cap: 100 and 200 give 160.
  if (!in.smooz_red)
    put(M::smooz,
        rgb(rnd(0.4 * d[22] + 0.6 * d[34]), rnd(0.4 * d[23] + 0.6 * d[35]), rnd(0.4 * d[24] + 0.6 * d[36])));
  put(M::a_panel3, form7);
  const int folder = model::RColord(1.4 * d[16], 1.4 * d[17], 1.4 * d[18]);
  for (M n : {M::panel39, M::panel38, M::panel37}) put(n, folder);
  // Pressed takes 20 percent of the same colour that shokyo takes at 85 percent, so a channel of
  // 200 shows as 40 instead of 170.
  if (in.batch_inf_pressed) put(M::batch_inf, rgb(rnd(0.2 * d[40]), rnd(0.2 * d[41]), rnd(0.2 * d[42])), white);
  else put(M::batch_inf, shokyo, black);
  // Appends the load and constraint buttons a second time from unchanged inputs, so their colours
  // come out the same as before.
  kousoku_color(s, put, j_panel2, j_panel4);
  // One lowered panel is compared with three different modes, so at most one of these takes swatch
  // 7; when none matches, all three take swatch 5.
  for (const auto& [n, mode] : {std::pair{themed::Script::tan_rp, 1}, std::pair{themed::Script::ren_RP, 3},
                                std::pair{themed::Script::tan_r6, 6}})
    put(n, form2color(s, mode));
  return o;
}

}  // namespace kv::app
