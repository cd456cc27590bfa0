#include "main_window/launch_panel.h"

#include <algorithm>
#include <cstdlib>

#include "common/settings_record.h"
#include "script/info_state.h"
#include "view_control/colour_settings.h"
#include "main_window/launch_entries.h"
#include "main_window/main_window_state.h"
#include "model/colour_scale.h"
#include "model/numbers.h"
#include "model/path_names.h"
#include "model/text.h"
#include "model/waits.h"
#include "common/params_state.h"
#include "platform/gcc12.h"
#include "script/literals.h"
#include "session/session.h"
#include "solver/solver_state.h"
#include "common/view_panel_state.h"

namespace kv::app {
namespace {

constexpr int rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }
constexpr int kWhite = rgb(255, 255, 255);

constexpr DesignParams kDesignTable[kDesigns + 1] = {
    {1, 1, 2, 2, rgb(205, 255, 205)},  // none chosen: design 1
    {1, 1, 2, 2, rgb(205, 255, 205)}, {1, 1, 1, 2, rgb(255, 205, 205)}, {1, 1, 0, 1, rgb(205, 205, 255)},
    {0, 0, 2, 2, rgb(255, 255, 205)}, {0, 0, 1, 1, rgb(205, 255, 255)},
};

constexpr int kPanelColours[15] = {rgb(0, 0, 200),  rgb(100, 40, 0), rgb(105, 50, 50), rgb(0, 0, 0),   rgb(0, 0, 0),
                                   rgb(70, 70, 70), rgb(100, 0, 100), rgb(80, 80, 0),  rgb(0, 0, 0),   rgb(0, 0, 255),
                                   rgb(0, 50, 105), rgb(70, 0, 70),  rgb(0, 70, 0),    rgb(70, 0, 0),  rgb(155, 0, 0)};

// The panel buttons that copy Button1's bevel width.
constexpr Ctl kPanelButtons[] = {Ctl::Button1, Ctl::Button4, Ctl::Button8, Ctl::nyuryoku_but, Ctl::sansho_set, Ctl::i_Panel_3, Ctl::Out_BT_Red, Ctl::out_BT_Blue, Ctl::surface_blue, Ctl::mesh_but, Ctl::NE_set_byouga_but_Red, Ctl::NE_set_byouga_but_blue, Ctl::keisan_voL, Ctl::me1, Ctl::me2, Ctl::me3, Ctl::me4, Ctl::me5, Ctl::me6, Ctl::me_all, Ctl::para_blue, Ctl::Para_red};

int current_design(const LaunchPanel& lp) { return lp.design_index >= 0 ? lp.design_index + 1 : 0; }

void apply_layout(Session& s, const PanelLayout& l) {
  place(s, Ctl::Macro_Panel) = l.panel;
  for (int n = 1; n <= kLaunchSlots; ++n) place(s, e_mac(n)) = l.buttons[static_cast<std::size_t>(n)];
}

}  // namespace

const DesignParams& design_params(int design) { return kDesignTable[design >= 1 && design <= kDesigns ? design : 0]; }

int design_lettering(int design) { return design >= 1 && design <= kDesigns ? kDesignTable[design].lettering : kWhite; }

PanelLayout full_layout(const FullLayoutInput& in) {
  PanelLayout l;
  l.panel.top = in.client_height - in.statusbar3_height - in.statusbar1_height - 91;
  l.panel.left = in.panel_left;
  l.panel.visible = true;
  const int a = in.columns;
  const int cw = in.client_width - in.panel_left - 3;
  const int b = (in.etaka < 1 || in.w0 < 60) ? cw / 10 - 1 : std::min(in.w0, cw / a - 1);
  l.panel.width = a * (b + 1) + 2;
  for (int n = 1; n <= kLaunchSlots; ++n) {
    Place& p = l.buttons[static_cast<std::size_t>(n)];
    const int r = (n - 1) / 10, c = (n - 1) % 10;
    p = Place{1 + c * (b + 1), 1 + 20 * r, b, 19, true};
  }
  l.panel.height = l.buttons[21].top + 20;
  return l;
}

PanelLayout compact_layout(const CompactLayoutInput& in) {
  PanelLayout l;
  const double f = in.full_reserve ? 1.0 : 0.85;
  const int avail = in.client_width - in.panel_left -
                    static_cast<int>(model::round_half_even(in.j_panel_width * f)) - 7;
  const DesignParams& d = design_params(in.design);
  const int g = d.col_gap, v = d.row_gap;
  int last = 0, cols = 2;
  for (int n = 2; n <= kLaunchSlots; ++n)
    if (in.counts[static_cast<std::size_t>(n)]) {
      last = n;
      cols = std::max(cols, (n - 1) % 10 + 1);
    }
  if (last == 0) last = 24;
  // A row of cols buttons too narrow for the least readable button (70, or
  // the widest caption's need) breaks into lines of k buttons: every button
  // stays whole and inside the window.
  const int least = std::max(70, in.least);
  int k = cols;
  if (avail / cols - 1 < least) {
    k = std::max(1, (avail + 1) / (least + 1 + g));
    const int lines = (cols + k - 1) / k;
    k = (cols + lines - 1) / lines;
  }
  const int lines = (cols + k - 1) / k;
  int w = std::min(in.w0, avail / k - 1);
  int ww = std::min(in.w1, avail - w * (k - 1) - g * (k - 1));
  if (w <= least) w = std::min(least, std::max(70, avail / k - 1 - g));
  if (w <= 70) w = 70;
  if (ww < w) ww = w;
  const int h = std::abs(in.etaka) - v;
  const int rows = last >= 21 ? 3 : last >= 11 ? 2 : 1;
  const int n_lines = rows * lines;
  l.panel.height = n_lines * h + (n_lines - 1) * v + 2;
  for (int n = 1; n <= kLaunchSlots; ++n) {
    const auto un = static_cast<std::size_t>(n);
    const int r = (n - 1) / 10 + 1;
    l.buttons[un].visible = r == 1 ? in.visible[un] : r == 2 ? rows >= 2 : rows == 3;
  }
  if (cols >= 3 && cols <= 8)
    for (int r = 0; r < 3; ++r) l.buttons[static_cast<std::size_t>(cols + 1 + 10 * r)].visible = false;
  std::array<int, 11> width{};
  width.fill(w);
  for (int n = 1; n <= kLaunchSlots; ++n)
    if (in.lowered[static_cast<std::size_t>(n)]) width[static_cast<std::size_t>((n - 1) % 10 + 1)] = ww;
  // Column c's place in its line; the columns after the last shown go on
  // after it (out of the panel).
  std::array<int, 11> left{}, line{};
  int right = 0;
  for (std::size_t c = 1; c <= 10; ++c) {
    const bool wrapped = lines > 1 && static_cast<int>(c) <= cols;
    line[c] = wrapped ? (static_cast<int>(c) - 1) / k : 0;
    if (c == 1 || (wrapped && (static_cast<int>(c) - 1) % k == 0)) left[c] = 1;
    else if (lines > 1 && static_cast<int>(c) == cols + 1) left[c] = right + g;
    else left[c] = left[c - 1] + width[c - 1] + g;
    if (static_cast<int>(c) <= cols) right = std::max(right, left[c] + width[c] + 1);
  }
  for (int n = 1; n <= kLaunchSlots; ++n) {
    Place& p = l.buttons[static_cast<std::size_t>(n)];
    const auto c = static_cast<std::size_t>((n - 1) % 10 + 1);
    p.left = left[c];
    p.width = width[c];
    p.height = h;
    p.top = 1 + (((n - 1) / 10) * lines + line[c]) * (h + v);
  }
  l.panel.left = 1;
  l.panel.width = std::min(right, in.client_width - 1);
  l.panel.top = in.statusbar3_shown
                    ? in.client_height - in.statusbar3_height - l.panel.height - in.statusbar1_height - 1
                    : in.client_height - l.panel.height - in.statusbar1_height;
  l.panel.visible = true;
  return l;
}

std::optional<int> edit49_height(std::string_view t) {
  const bool two = t.size() == 2 && (t[0] == '1' || t[0] == '2') && model::Intcheck_s1(t);
  const bool three = t.size() == 3 && t[0] == '-' && script::Intcheck(t);
  if (!two && !three) return std::nullopt;
  const int v = std::atoi(std::string(t).c_str());
  if (std::abs(v) < 13 || std::abs(v) > 21) return std::nullopt;
  return v;
}

std::string launch_button_text(std::string_view path, bool registered) {
  return registered ? model::Aname(path) : std::string();
}

SlotCaptions slot_captions(int n, bool registered, bool eng_mode, bool just_run) {
  static const char* const kJaReg[3] = {"  上 登録済", "  中 登録済", "  下 登録済"};
  static const char* const kJa[3] = {"  上 ", "  中 ", "  下 "};
  static const char* const kEnReg[3] = {" Set Top ", " Set Mid. ", " Set Bot. "};
  static const char* const kEn[3] = {" Top ", " Mid. ", " Bot. "};
  const int r = (n - 1) / 10, c = (n - 1) % 10 + 1;
  const std::string digit = std::to_string(c % 10);
  const std::string reg_num = c == 10 ? "&_10" : (registered ? "&_0" : "&_ ") + digit;
  const std::string unreg_num = c == 10 ? "&_10" : "&_0" + digit;
  SlotCaptions out;
  out.reg = reg_num + (eng_mode ? kEnReg[r] : registered ? kJaReg[r] : kJa[r]);
  out.unreg = unreg_num + (eng_mode ? kEn[r] : kJa[r]);
  if (just_run) {
    out.reg += " *";
    out.unreg += " *";
  }
  return out;
}

HighlightChoice highlight_slot(std::string_view name, const std::array<std::string, 31>& slots,
                               std::string_view script_num) {
  HighlightChoice h;
  h.dimmed = !name.empty() && name[0] == '*';
  const std::string key = model::lower_copy(h.dimmed ? name.substr(1) : name);
  // An empty key would match every free slot: it marks nothing.
  if (key.empty()) return h;
  int preferred = 0;
  if (script::Intcheck(script_num)) preferred = std::atoi(std::string(script_num).c_str());
  int found = 0;
  for (int n = 1; n <= kLaunchSlots; ++n)
    if (model::lower_copy(slots[static_cast<std::size_t>(n)]) == key) {
      found = n;
      if (n == preferred) {
        h.slot = n;
        return h;
      }
    }
  h.slot = found;
  return h;
}

std::array<int, kLaunchSlots + 1> launch_colours(int a, int b, int scheme,
                                                 const std::array<bool, kLaunchSlots + 1>& lowered, int c) {
  if (scheme == 2) b = a;
  std::array<int, kLaunchSlots + 1> out{};
  for (int n = 1; n <= kLaunchSlots; ++n) {
    const bool odd = ((n - 1) % 10) % 2 == 0;
    const bool swap = scheme == 1 && (n - 1) / 10 == 1;
    out[static_cast<std::size_t>(n)] = odd != swap ? a : b;
    if (lowered[static_cast<std::size_t>(n)]) out[static_cast<std::size_t>(n)] = c;
  }
  return out;
}

int launch_panel_colour(int theme) { return kPanelColours[std::clamp(theme, 0, 14)]; }

void Macro_panel_size_set_full(Session& s) {
  MainForm& f = s.win.form;
  Place& mp = place(s, Ctl::Macro_Panel);
  FullLayoutInput in;
  in.client_width = f.client_width;
  in.client_height = f.client_height;
  in.panel_left = mp.left;
  in.statusbar1_height = place(s, Ctl::StatusBar1).height;
  in.statusbar3_height = place(s, Ctl::StatusBar3).height;
  in.w0 = s.app.settings.button_sizes[0];
  in.etaka = s.app.settings.etaka;
  in.columns = !sw(s, Ctl::Set_kidou10).visible ? 9 : !sw(s, Ctl::Set_kidou9).visible ? 8 : 10;
  s.part<LaunchPanel>().enabled = true;
  apply_layout(s, full_layout(in));
}

void Macro_panel_size_set(Session& s) {
  MainForm& f = s.win.form;
  LaunchPanel& lp = s.part<LaunchPanel>();
  CompactLayoutInput in;
  in.client_width = f.client_width;
  in.client_height = f.client_height;
  in.panel_left = place(s, Ctl::Macro_Panel).left;
  // The step box may stand wider than the column's other panels.
  in.j_panel_width = std::max({place(s, Ctl::j_panel).width, place(s, Ctl::KI_panel_1).width,
                               s.view_panel.steps.panel_need + 2 * place(s, Ctl::KI_panel_2).left});
  // The buttons end left of the right-hand column (its step and tolerance
  // panels stand beside them), whatever else is shown.
  in.full_reserve = true;
  in.w0 = s.app.settings.button_sizes[0];
  in.w1 = s.app.settings.button_sizes[1];
  in.etaka = s.app.settings.etaka;
  in.design = current_design(lp);
  in.least = lp.least_width;
  in.statusbar3_shown = f.statusbar3_shown;
  in.statusbar1_height = place(s, Ctl::StatusBar1).height;
  in.statusbar3_height = place(s, Ctl::StatusBar3).height;
  const std::array<bool, 31> exists = slot_files_exist(s);
  for (int n = 1; n <= kLaunchSlots; ++n) {
    const auto un = static_cast<std::size_t>(n);
    in.counts[un] = n >= 2 && s.app.settings.kidou_script[un].size() >= 5 && exists[un];
    in.lowered[un] = lp.lowered[un];
    in.visible[un] = place(s, e_mac(n)).visible;
  }
  const DesignParams& d = design_params(in.design);
  lp.bevel_width.fill(d.bevel);
  lp.panel_button_bevel = d.panel_bevel;
  apply_layout(s, compact_layout(in));
}

void Edit49Change(Session& s, std::string_view text) {
  LaunchPanel& lp = s.part<LaunchPanel>();
  if (!place(s, Ctl::Macro_Panel).visible || !place(s, Ctl::Set_Whole_Style).visible || lp.panel35_lowered)
    return;
  const std::optional<int> v = edit49_height(text);
  if (!v) return;
  s.app.settings.etaka = *v;
  KV_GCC12_FALSE_RESTRICT(lp.caption = " ";)
  Emac_reset(s);
  Macro_panel_size_set(s);
  lp.caption.clear();
}

void Kst_pane_text_set(Session& s) {
  const auto& slots = s.app.settings.kidou_script;
  invalidate_slot_files(s);
  const std::array<bool, 31> exists = slot_files_exist(s);
  for (int n = 1; n <= kLaunchSlots; ++n) {
    const auto un = static_cast<std::size_t>(n);
    sw(s, mp(n)).enabled = exists[un];
    text_of(s.win.form, e_mac(n)).caption = launch_button_text(slots[un], exists[un]);
  }
}

void set_kidou_caption(Session& s, int k) {
  for (int n = 1; n <= kLaunchSlots; ++n) {
    const bool registered = sw(s, mp(n)).enabled;
    const SlotCaptions c = slot_captions(n, registered, s.app.eng_mode, n == k);
    text_of(s.win.form, reg_item(n)).caption = c.reg;
    text_of(s.win.form, mp(n)).caption = c.unreg;
  }
}

void kcolor_apply(Session& s) {
  LaunchPanel& lp = s.part<LaunchPanel>();
  const ColourSettings& c = s.view_panel.colours;
  // Swatch 5 is p_pa1, swatch 14 p_ve6.
  lp.painted = true;
  lp.colour = launch_colours(swatch_colour(c, 5), swatch_colour(c, 14), lp.design_color, lp.lowered,
                             model::RColor_P(s.view_panel.combo4_index));
}

void kcolor_set(Session& s) {
  kcolor_apply(s);
  if (s.view_panel.colours.push) s.view_panel.colours.push();
}

void Emac_reset(Session& s) {
  LaunchPanel& lp = s.part<LaunchPanel>();
  if (lp.caption.empty()) lp.lowered.fill(false);
  kcolor_set(s);
  int& theme = s.view_panel.colours.design_rgb[0];
  theme = std::clamp(theme, 0, 14);
  lp.panel_colour = launch_panel_colour(theme);
}

void kidou_set_j(Session& s, int j) {
  LaunchPanel& lp = s.part<LaunchPanel>();
  const std::string saved = std::move(lp.caption);
  lp.caption.clear();
  Emac_reset(s);
  lp.caption = saved;
  const int m = std::abs(j);
  if (m >= 1 && m <= kLaunchSlots) {
    lp.lowered[static_cast<std::size_t>(m)] = true;
    lp.bevel_width[static_cast<std::size_t>(m)] = 1;
  }
  kcolor_set(s);
  bpanel_bw_lowered(s, j >= 0);
}

void bpanel_bw_lowered(Session& s, bool bw) {
  const LaunchPanel& lp = s.part<LaunchPanel>();
  const int selected = bw ? kWhite : rgb(110, 175, 175);
  const int other = bw ? 0 : rgb(128, 128, 128);
  if (!bw) {
    s.params.row.renzoku.visible = false;
    sw(s, Ctl::Form17_renzoku).visible = false;
  }
  for (std::size_t k = 1; k <= kLaunchSlots; ++k) s.win.form.e_mac_font[k] = lp.lowered[k] ? selected : other;
}

bool solver_series_active(Session& s) { return s.solver_pick.run_open || s.part<LaunchPanel>().solver_series; }

void kidou_set(Session& s, std::string_view name) {
  if (solver_series_active(s)) return;
  const HighlightChoice h = highlight_slot(name, s.app.settings.kidou_script, s.info.script_num);
  if (h.slot == 0) return;
  kidou_set_j(s, h.dimmed ? -h.slot : h.slot);
}

const char* chosen_design_caption(const Session& s) {
  return s.app.eng_mode ? "Design  Panel_Color_Type" : "起動パネルデザイン  　配色";
}

int set_design(Session& s, int i) {
  LaunchPanel& lp = s.part<LaunchPanel>();
  if (i == -1) return -1;  // the items are "1" .. "5" already
  if (i > 0) {
    i = std::clamp(i, 1, kDesigns);
    lp.design_index = i - 1;
    lp.design_caption = chosen_design_caption(s);
  } else {
    i = current_design(lp);
  }
  lp.design_lettering = design_lettering(i);
  return i;
}

namespace {

// The common tail of the design handlers.
void design_tail(Session& s, int design, bool copy_design, bool copy_scheme) {
  LaunchPanel& lp = s.part<LaunchPanel>();
  set_design(s, design);
  KV_GCC12_FALSE_RESTRICT(lp.caption = " ";)
  Emac_reset(s);
  Macro_panel_size_set(s);
  lp.caption.clear();
  kcolor_set(s);
  ColourDialogState& d = s.view_panel.colours.dialog;
  if (copy_design && lp.design_index >= 0) d.design_combo = lp.design_index;
  if (copy_scheme) d.design_color = lp.design_color;
  if (lp.param_size_set) lp.param_size_set(s);
  if (s.view_panel.colours.refresh_dialog) s.view_panel.colours.refresh_dialog();
}

}  // namespace

void Design_panelClick(Session& s) {
  const int cur = current_design(s.part<LaunchPanel>());
  design_tail(s, cur >= 1 && cur < kDesigns ? cur + 1 : 1, true, false);
}

void design_comboClick(Session& s, int index) {
  LaunchPanel& lp = s.part<LaunchPanel>();
  if (index >= 0 && index < kDesigns) lp.design_index = index;
  design_tail(s, current_design(lp), true, false);
}

void design_colorClick(Session& s, int index) {
  LaunchPanel& lp = s.part<LaunchPanel>();
  if (index >= 0 && index <= 2) lp.design_color = index;
  design_tail(s, current_design(lp), false, true);
}

void design_from_settings(Session& s) {
  LaunchPanel& lp = s.part<LaunchPanel>();
  const SettingsFile& f = s.app.settings;
  set_design(s, std::max(f.design_combo, 0) + 1);
  lp.design_color = std::clamp(f.design_color, 0, 2);
}

void launch_yellow(Session& s, int n, bool on) {
  if (n < 1 || n > kLaunchSlots) return;
  LaunchPanel& lp = s.part<LaunchPanel>();
  const auto un = static_cast<std::size_t>(n);
  if (on) {
    lp.yellow_saved[un] = lp.colour[un];
    lp.colour[un] = rgb(255, 255, 0);
  } else {
    lp.colour[un] = lp.yellow_saved[un];
  }
}

}  // namespace kv::app
