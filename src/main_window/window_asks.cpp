#include "main_window/window_asks.h"

#include <algorithm>

#include "common/view_panel_state.h"
#include "common/window_asks.h"
#include "main_window/main_form.h"
#include "main_window/main_window_state.h"
#include "params/window_asks.h"
#include "script/view_step_asks.h"
#include "shell/session.h"

namespace kv::app {
namespace {

Place& sansho_panel_place(Session& s) { return place(s, "sansho_para_panel"); }

}  // namespace

void install_window_asks(Session& s) {
  params::MainWindowAsks& a = s.part<params::MainWindowAsks>();
  a.show_repeat_panel = [](Session& t, bool shown) {
    place(t, "kpanel").visible = shown;
    if (shown) place(t, "taiseki_1").visible = false;
  };
  a.param_save_item_usable = [](Session& t) {
    const Switch& item = sw(t, t.app.edition == Edition::RNVetch ? "RjVetch" : "Read_Para");
    return item.visible && item.enabled;
  };
  a.enable_repeat_button = [](Session& t, bool enabled) { sw(t, "Button5").enabled = enabled; };
  a.show_repeat_progress = [](Session& t) {
    Place& panel = place(t, "e_panel");
    panel.visible = true;
    panel.top = std::max(panel.top, 45);
  };
  a.show_deck_read_button = [](Session& t) {
    place(t, "read_mac_2").visible = true;
    sw(t, "read_mac_2").enabled = true;
  };
  a.enable_property_boxes = [](Session& t, bool enabled) { sw(t, "e_zokusei_mat").enabled = sw(t, "elf_real").enabled = enabled; };
  a.place_stop_button = [](Session& t, int bar_right) { place(t, "Teisi").left = bar_right + 8; };
  a.show_output_panel = [](Session& t) { place(t, "out_panel").visible = true; };
  a.compare_panel_shown = [](Session& t) { return sansho_panel_place(t).visible; };
  a.hide_compare_panel = [](Session& t) { sansho_panel_place(t).visible = false; };
  a.compare_panel_width = [](Session& t) { return sansho_panel_place(t).width; };
  a.set_compare_panel_width = [](Session& t, int w) { sansho_panel_place(t).width = w; };
  a.set_compare_panel_height = [](Session& t, int h) { sansho_panel_place(t).height = h; };
  // Right-aligned under the view's move-down button, above the data-source panel.
  a.place_compare_panel = [](Session& t) {
    Place& panel = sansho_panel_place(t);
    panel.left = t.win.form.client_width - panel.width - 2;
    const Place& sita = place(t, "BitBtn_sita");
    panel.top = sita.top + sita.height + 13;
    const Place& rv = place(t, "Rv_panel_B");
    if (rv.visible && panel.top + panel.height > rv.top - 1) panel.top = rv.top - 1 - panel.height;
  };
  WindowAsks& w = s.part<WindowAsks>();
  w.show_param_picture = [](Session& t, bool shown) { sw(t, "Form14").visible = shown; };
  w.show_param_display = [](Session& t) { sw(t, "Panel26").visible = true; };
  w.disable_batch_overwrite = [](Session& t) { sw(t, "Output_1").enabled = false; };
  w.param_restore_checked = [](Session& t) { return sw(t, "Read_para_Kesto").checked; };
  w.disable_text_save = [](Session& t) { sw(t, "BitBtn8").enabled = false; };
  w.enable_emergency_save = [](Session& t, bool enabled) { sw(t, "out_kinkyuu").enabled = enabled; };
  w.show_boiler_import = [](Session& t) {
    Switch& panel = sw(t, "torikomi");
    panel.visible = panel.enabled = true;
  };
  w.enable_slot_buttons = [](Session& t) {
    for (const char* n : {"cdata_1", "cdata_2", "Cdata_3", "Cdata_4", "cdata_5", "cdata_6", "cdata_7", "cdata_8"}) sw(t, n).enabled = true;
  };
  w.hide_smoothing_label = [](Session& t) { sw(t, "smooz").visible = false; };
  w.info_window_shown = [](Session& t) { return sw(t, "Form6").visible; };
  w.set_post_mode = [](Session& t, bool on) { sw(t, "p_Post").checked = on; };
  w.post_mode = [](Session& t) { return sw(t, "p_Post").checked; };
  script::ViewStepAsks& steps = s.part<script::ViewStepAsks>();
  steps.move_step = [](Session& t, double x) { move_set(t, x); };
  steps.size_step = [](Session& t, double x) { size_set(t, x); };
}

void show_emergency_buttons(Session& s, bool shown) {
  place(s, "kinkyuu_panel_R1").visible = place(s, "kinkyuu_panel_L1").visible = shown;
}

bool read_only_checked(Session& s) { return sw(s, "Read").checked; }

bool prepost_script_checked(Session& s) { return sw(s, "P_Prem").checked; }

bool output_panel_shown(Session& s) { return shown(s, "out_panel"); }

void hide_mark_toggles(Session& s) {
  place(s, "P_kousoku").visible = false;
  place(s, "P_kajyuu").visible = false;
}

}  // namespace kv::app
