/*
 * Keeps the colour dialog's state, the live colour components and the stored themes in step.
 * design_rgb holds the theme number at index 0 and then three components per swatch, while
 * palette_tab keeps the themed components of each theme. c_set loads a theme from palette_tab into
 * design_rgb and c_set_rev stores the other way; both then run rgb_move, which refreshes the
 * dialog, and color_set, which derives the shell back and passes the colours to the painters and
 * the other windows. The brightness bar scales a separate base, brgb, which the dialog's change
 * flag protects.
 */
#include "view_control/colour_settings.h"

#include <algorithm>
#include <cmath>

#include "commands/element/element_state.h"
#include "commands/selection/selection_state.h"
#include "common/shell_asks.h"
#include "common/view_panel_state.h"
#include "common/window_asks.h"
#include "help/help_window.h"
#include "view_control/axis_display.h"
#include "view_control/view_control.h"
#include "model/numbers.h"
#include "model/waits.h"
#include "script/literals.h"
#include "session/session.h"

namespace kv::app {
namespace {

constexpr std::size_t z(int i) { return static_cast<std::size_t>(i); }

const char* const kThemeJa[15] = {"色設定", "イエロー", "オレンジ", "ダークグレー", "グレー", "ライトグレー", "ベージュ", "モカ",
                                  "ブルー", "ライトブルー", "パープル", "グリーン", "モスグリーン", "ワインレッド", "レッド"};
const char* const kThemeEn[15] = {"Color Set", "Yellow", "Orange",     "Gray",       "Dark Gray",
                                  "Cream",     "Safari", "Mocha",      "Blue",       "Right Blue",
                                  "Purple",    "Green",  "Moss Green", "Wine Red",   "Red"};

int clamp255(int v) { return std::clamp(v, 0, 255); }

// The brightness base and bar follow the selected swatch while `change` is set.
void take_base(ColourSettings& c) {
  // Swatch n owns components 3n-2 to 3n, so swatch 4 with i = 2 reads index 11. With nothing
  // selected the formula would point below the first swatch, so the base becomes zero instead.
  for (int i = 1; i <= 3; ++i)
    c.dialog.brgb[z(i)] = c.dialog.selected ? clamp255(c.design_rgb[z(3 * c.dialog.selected - 3 + i)]) : 0;
  // Position 50 is factor 1 in akarusa_bar_scroll, so a fresh base starts unscaled.
  c.dialog.akarusa_pos = 50;
}

void retake_base(ColourSettings& c) {
  if (c.dialog.change) take_base(c);
}

void select_only(ColourSettings& c, int sw, int bevel) {
  // Also clears selected_red; a caller that wants the red caption sets it afterwards.
  panel_reset(c);
  c.dialog.selected = sw;
  c.dialog.bevel = bevel;
}

// Rules 1 to 3 of the model swatch choice.
void choose_model_swatch(Session& s) {
  ColourSettings& c = s.view_panel.colours;
  const int sel = c.dialog.selected;
  // shell_only moves the choice to swatch 1 and solid_only to swatch 4. In the remaining cases 1
  // or 4 stands, but 4 gives way to 1 when the main window does not report its face panel as
  // shown.
  if (sel != 1 && s.elem.shell_only) {
    select_only(c, 1, 2);
  } else if (sel != 4 && s.elem.solid_only) {
    select_only(c, 4, 2);
  } else {
    if (c.dialog.selected != 1 && c.dialog.selected != 4) select_only(c, 1, 2);
    if (!ask_main_window(s, &WindowAsks::face_panel_shown) && c.dialog.selected != 1) select_only(c, 1, 2);
  }
}

}  // namespace

std::string theme_name(int t, bool eng_mode) {
  // Both name tables have 15 entries, so kThemes must not exceed 14.
  if (t < 0 || t > kThemes) return {};
  return eng_mode ? kThemeEn[t] : kThemeJa[t];
}

void c_set(Session& s) {
  ColourSettings& c = s.view_panel.colours;
  auto& kind = s.sel.filter_rows.junbanx[6];
  // Held negative while the colours are applied and made positive at the end, whatever sign it
  // came with. A return added in between would leave it negative.
  kind = -std::abs(kind);
  const int t = c.design_rgb[0];
  const bool eng = s.app.eng_mode;
  if (t < 1) {
    shoki_color_rgb_no_all(c);
    c.dialog.reset_caption = eng ? "All set to Orginal Position" : "全てを導入時に戻す";
  } else {
    // A number past the last theme loads the last one. Components not listed in kThemed keep their
    // present values.
    const int tt = std::min(t, kThemes);
    for (int k : kThemed) c.design_rgb[z(k)] = c.palette_tab[z(k)][z(tt)];
    c.dialog.reset_caption = theme_name(tt, eng) + (eng ? " set to Orginal Position" : "を導入時に戻す");
  }
  rgb_move(s);
  color_set(s);
  retake_base(c);
  c.dialog.reset_pressed = false;
  kind = std::abs(kind);
}

void c_set_rev(Session& s) {
  ColourSettings& c = s.view_panel.colours;
  c.dialog.reset_pressed = false;
  const int t = std::clamp(c.design_rgb[0], 1, kThemes);
  for (int k : kThemed) c.palette_tab[z(k)][z(t)] = c.design_rgb[z(k)];
  rgb_move(s);
  color_set(s);
}

void color_set(Session& s) {
  ColourSettings& c = s.view_panel.colours;
  double v = 0;
  // Text that is not a finite number falls back to 0.4, and the text is rewritten from the number
  // used. With 0.4 a front component of 200 gives 80 for the back; with 2 it gives 400, held at
  // 255.
  c.brightness = script::Floatcheck(c.brightness_text) && script::to_real(c.brightness_text, v) && std::isfinite(v) ? v : 0.4;
  c.brightness_text = model::number_text(c.brightness);
  // The factor stays as typed; the stored components keep to 0..255.
  for (int i = 1; i <= 3; ++i)
    c.design_rgb[z(3 + i)] =
        static_cast<int>(std::clamp(model::round_half_even(c.design_rgb[z(i)] * c.brightness), 0.0, 255.0));
  model::DrawLook& look = s.view_panel.look;
  look.p_omo = swatch_colour(c, 1);
  // Read after the loop above, which has only now derived swatch 2 from swatch 1.
  look.p_ura = swatch_colour(c, 2);
  look.p_sol = swatch_colour(c, 4);
  look.brightness = c.brightness;
  // The other windows' own colour routines, in the order the looks depend on.
  help::HELP_color_set(s, -1);
  ask_shell(s, &ShellAsks::recolour_prepost);
  Panel_reset(s);
  ask_main_window(s, &WindowAsks::apply_launch_colours);
  zahyou_marc(s);
  if (c.push) c.push();
}

void rgb_move(Session& s) {
  if (s.view_panel.colours.refresh_dialog) s.view_panel.colours.refresh_dialog();
  byouga_ex(s);
  // Runs after the refresh, so a base taken here moves the brightness bar on screen only at the
  // next refresh.
  retake_base(s.view_panel.colours);
}

void panel_reset(ColourSettings& c) {
  c.dialog.selected = 0;
  c.dialog.bevel = 1;
  c.dialog.selected_red = false;
}

void select_swatch(Session& s, int sw) {
  if (sw < 1 || sw > kSwatches || sw == 2) return;  // the shell back is derived
  ColourSettings& c = s.view_panel.colours;
  // Swatches 7 to 11 belong to view pages 1 to 5.
  if (sw >= 7 && sw <= 11) touroku_panel_reset(s, sw - 6);
  select_only(c, sw, 2);
  c.dialog.selected_red = true;
  rgb_move(s);
}

void ScroLL(Session& s, int i, int pos) {
  ColourSettings& c = s.view_panel.colours;
  if (i < 1 || i > 3 || c.dialog.selected < 1) return;
  // Clamping here lets callers pass scaled values that overshoot, such as 280 from the brightness
  // bar.
  c.design_rgb[z(3 * c.dialog.selected - 3 + i)] = clamp255(pos);
}

void rgb_bar_scroll(Session& s, int i, int pos) {
  ScroLL(s, i, pos);
  c_set_rev(s);
  retake_base(s.view_panel.colours);
}

std::optional<std::string> rgb_edit_change(Session& s, int i, std::string_view text) {
  ColourSettings& c = s.view_panel.colours;
  if (i < 1 || i > 3 || c.dialog.selected < 1) return std::nullopt;
  int bar = c.design_rgb[z(3 * c.dialog.selected - 3 + i)];
  std::optional<std::string> shown;
  double v = 0;
  // Empty text counts as 0, an integer is held to 0..255, and other text leaves the component as
  // it was. Typing 300 stores 255 and returns "255" for the edit; typing 42 returns nothing.
  if (text.empty()) {
    bar = 0;
  } else if (script::Intcheck(text) && script::to_real(text, v)) {
    bar = static_cast<int>(std::clamp(v, 0.0, 255.0));
    if (std::to_string(bar) != text) shown = std::to_string(bar);
  }
  ScroLL(s, i, bar);
  color_set(s);
  byouga_ex(s);
  return shown;
}

void akarusa_bar_scroll(Session& s, int pos) {
  ColourSettings& c = s.view_panel.colours;
  // c_set_rev reaches retake_base through rgb_move. With change still set, that would take the
  // scaled colour as the new base and put the bar back to 50 during the drag.
  c.dialog.change = false;
  c.dialog.akarusa_pos = std::clamp(pos, 0, 100);
  // Positions 0, 50 and 100 give factors 0.6, 1 and 1.4. A base of 100 at position 75 becomes 120.
  // Scaling starts from brgb each time, so returning to 50 restores the base colour.
  const double f = (c.dialog.akarusa_pos - 50) * 0.008 + 1;
  for (int i = 1; i <= 3; ++i) ScroLL(s, i, static_cast<int>(model::round_half_even(c.dialog.brgb[z(i)] * f)));
  c_set_rev(s);
  c.dialog.change = true;
}

void Sell_set(Session& s) {
  // The choice comes first because byouga_ex, run inside c_set_rev, tests the selected swatch and
  // its bevel.
  choose_model_swatch(s);
  c_set_rev(s);
}

void con_set(Session& s) {
  model::DrawLook& look = s.view_panel.look;
  look.shading_off = look.shade_xyz < 1 || look.shade_xyz > 3;
}

void con_bar_scroll(Session& s, int pos) {
  s.view_panel.look.contrast = std::clamp(pos, 0, 100);
  con_set(s);
  if (!s.view_panel.look.shading_off) Sell_set(s);
}

void shade_xyz_click(Session& s, int item) {
  // List rows 0 to 3 become 1 to 4, and con_set takes 4 as no shading.
  s.view_panel.look.shade_xyz = std::clamp(item, 0, 3) + 1;
  con_set(s);
  Sell_set(s);
}

void byouga_ex(Session& s) {
  const ColourDialogState& d = s.view_panel.colours.dialog;
  // Bevel 2 marks a swatch chosen through select_only; panel_reset leaves 1, so an empty selection
  // draws nothing.
  if (!d.shown || s.model.elem_count < 1 || d.bevel != 2) return;
  if (d.selected != 4 && d.selected != 2 && d.selected != 1 && d.selected != 11) return;
  if (s.view_panel.hooks.byouga_e) s.view_panel.hooks.byouga_e(1);
}

void color_list_click(Session& s, int index) {
  s.view_panel.colours.design_rgb[0] = std::clamp(index, 0, kThemes);
  s.view_panel.combo4_index = s.view_panel.colours.design_rgb[0];
  c_set(s);
}

void combo4_click(Session& s, int index) {
  s.view_panel.combo4_index = index;
  // The combo keeps its row as given, but the theme is at least 1, unlike color_list_click, which
  // admits 0.
  s.view_panel.colours.design_rgb[0] = std::clamp(index, 1, kThemes);
  c_set(s);
}

void reset_click(Session& s) {
  ColourSettings& c = s.view_panel.colours;
  const int t = c.design_rgb[0];
  shoki_color(c, t);
  if (t <= 0) {
    s.view_panel.look.shade_xyz = 3;
    s.view_panel.look.contrast = 50;
    con_set(s);
    Sell_set(s);
    shoki_color_rgb(c);
    rgb_move(s);
    color_set(s);
  } else {
    c_set(s);
  }
  // Set last, because c_set and c_set_rev clear it on the way.
  c.dialog.reset_pressed = true;
}

void jiku_color(Session& s, int item) {
  ViewPanelState& v = s.view_panel;
  v.x_axis_red = item == 1;
  const int red = model::RColor(255, 0, 0), green = model::RColor(0, 128, 0), blue = model::RColor(0, 0, 255);
  // Entry 0 is a filler, as the axes count from 1. The two schemes swap the first and third axis,
  // and green stays in the middle.
  v.axis_color = v.x_axis_red ? std::array<int, 4>{0, red, green, blue} : std::array<int, 4>{0, blue, green, red};
  // The axis design dialog's combo shows the same scheme.
  if (v.display.axis_dialog.refresh) v.display.axis_dialog.refresh();
}

void dialog_show(Session& s) {
  ColourSettings& c = s.view_panel.colours;
  c.dialog.shown = true;
  c.dialog.saved_view_page = current_page(s);
  c.dialog.reset_pressed = false;
  color_set(s);
  c.dialog.change = false;
  // Called directly, because retake_base does nothing while change is cleared.
  take_base(c);
  con_set(s);
  jiku_color(s, s.view_panel.x_axis_red ? 1 : 0);
  if (c.refresh_dialog) c.refresh_dialog();
}

void dialog_close(Session& s) {
  s.view_panel.colours.dialog.shown = false;
  ask_main_window(s, &WindowAsks::release_post_window);
  // Goes back to the view page that dialog_show recorded, so a close relies on an earlier show.
  touroku_panel_reset(s, s.view_panel.colours.dialog.saved_view_page);
}

}  // namespace kv::app
