/*
 * Fills the tables of callbacks through which the parameter window, the script and the shared
 * routines ask things of the main window. The callbacks hold no session of their own: each works
 * on the one passed to it, mostly by reading or setting a field of the main window's state, and
 * the widgets follow that state later. Several entries in different tables share one field, so a
 * value set through one table is seen through the others. install_window_asks puts the callbacks
 * into the session's parts and has to run before anything relies on them. The small functions at
 * the end answer similar questions directly.
 */
#include "main_window/window_asks.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "common/view_panel_state.h"
#include "common/window_asks.h"
#include "editor/line_numbers.h"
#include "main_window/face_set_display.h"
#include "main_window/launch_panel.h"
#include "main_window/main_layout.h"
#include "main_window/size_settings.h"
#include "main_window/main_form.h"
#include "main_window/main_window_state.h"
#include "main_window/processing_state.h"
#include "main_window/window_calls.h"
#include "model/path_names.h"
#include "model/waits.h"
#include "params/window_asks.h"
#include "script/view_step_asks.h"
#include "script/window_asks.h"
#include "selection/bar_layout.h"
#include "selection/bar_state.h"
#include "session/session.h"
#include "solver/solver_state.h"

namespace kv::app {
namespace {

Place& sansho_panel_place(Session& s) { return place(s, Ctl::sansho_para_panel); }

// Gives a reference into the form's own boxes, so the size_box and set_size_box callbacks share
// this one mapping. CompareColumn leaves the switch and takes the final return, which also gives a
// value outside the enumeration a valid box.
std::string& size_box(Session& s, params::SizeBox b) {
  SizeBoxes& boxes = s.win.form.size_boxes;
  switch (b) {
    case params::SizeBox::NameColumn: return boxes.edit40;
    case params::SizeBox::RepeatNameColumn: return boxes.edit41;
    case params::SizeBox::ValueColumn: return boxes.edit39;
    case params::SizeBox::RepeatValueColumn: return boxes.edit38;
    case params::SizeBox::CompareColumn: break;
  }
  return boxes.edit_hika;
}

}  // namespace

void install_window_asks(Session& s) {
  params::MainWindowAsks& a = s.part<params::MainWindowAsks>();
  // Showing the repeat panel takes the volume panel away; hiding it does not bring the volume
  // panel back.
  a.show_repeat_panel = [](Session& t, bool shown) {
    place(t, Ctl::kpanel).visible = shown;
    if (shown) t.bar.volume_panel_shown = false;
  };
  // The RNVetch edition asks a different menu item from the others. An item that is visible but
  // disabled, or enabled but hidden, does not count as usable.
  a.param_save_item_usable = [](Session& t) {
    const Switch& item = sw(t, t.app.edition == Edition::RNVetch ? Ctl::RjVetch : Ctl::Read_Para);
    return item.visible && item.enabled;
  };
  a.enable_repeat_button = [](Session& t, bool enabled) { sw(t, Ctl::Button5).enabled = enabled; };
  a.show_repeat_progress = [](Session& t) {
    Place& panel = place(t, Ctl::e_panel);
    panel.visible = true;
    // Only pushes the panel down: a top of 20 becomes 45, while a top of 80 stays.
    panel.top = std::max(panel.top, 45);
  };
  // Visibility is set in the control's place and the enabled flag in its switch, two separate
  // records, so both have to be written.
  a.show_deck_read_button = [](Session& t) {
    place(t, Ctl::read_mac_2).visible = true;
    sw(t, Ctl::read_mac_2).enabled = true;
  };
  a.enable_property_boxes = [](Session& t, bool enabled) { sw(t, Ctl::e_zokusei_mat).enabled = sw(t, Ctl::elf_real).enabled = enabled; };
  a.place_stop_button = [](Session& t, int bar_right) { place(t, Ctl::Teisi).left = bar_right + 8; };
  a.show_output_panel = [](Session& t) { place(t, Ctl::out_panel).visible = true; };
  a.compare_panel_shown = [](Session& t) { return sansho_panel_place(t).visible; };
  a.hide_compare_panel = [](Session& t) { hide_compare_panel(t); };
  a.compare_panel_width = [](Session& t) { return sansho_panel_place(t).width; };
  a.set_compare_panel_width = [](Session& t, int w) { sansho_panel_place(t).width = w; };
  a.set_compare_panel_height = [](Session& t, int h) { sansho_panel_place(t).height = h; };
  // Right-aligned under the view's move-down button, above the data-source panel.
  a.place_compare_panel = [](Session& t) {
    // The panel's width and height must already be set, since both its left and its top are worked
    // out from them.
    Place& panel = sansho_panel_place(t);
    // A client width of 1000 and a panel width of 300 give a left of 698, 2 px short of the edge.
    panel.left = t.win.form.client_width - panel.width - 2;
    const Place& sita = place(t, Ctl::BitBtn_sita);
    panel.top = sita.top + sita.height + 13;
    const Place& rv = place(t, Ctl::Rv_panel_B);
    // The data-source panel has priority over the button: with its top at 400, a panel 300 high
    // that would start at 138 moves up to 99.
    if (rv.visible && panel.top + panel.height > rv.top - 1) panel.top = rv.top - 1 - panel.height;
  };
  a.main_width = [](Session& t) { return t.win.main_width; };
  // Takes the first visible control in the listed order, not the leftmost one. 0 means that none
  // of the three is visible.
  a.row_room = [](Session& t) {
    for (Ctl c : {Ctl::P_kajyuu, Ctl::P_kousoku, Ctl::nyuryoku_but})
      if (const Place& p = place(t, c); p.visible) return p.left;
    return 0;
  };
  a.set_main_width = [](Session& t, int w) { t.win.main_width = w; };
  a.set_main_height = [](Session& t, int h) { t.win.main_height = h; };
  a.post_window_shown = [](Session& t) { return t.win.form.post_window_shown; };
  a.panel_width_setting = [](Session& t) { return t.win.form.front_adv_text; };
  // Clears only the flag; the window itself is hidden when mirror_windows next compares it with
  // the state. hide_post_window does the same for the other table.
  a.forget_post_window = [](Session& t) { t.win.form.post_window_shown = false; };
  a.notice_panel_shown = [](Session& t) { return t.win.yusen_panel_shown; };
  // Without a dialog installed the answer is nullopt. Otherwise the dialog's own answer is passed
  // on, and only the filter and the starting folder are filled in here.
  a.open_file = [](Session& t, const std::string& filter, const std::string& folder) -> std::optional<std::string> {
    if (!t.win.form.open_dialog) return std::nullopt;
    OpenRequest req;
    req.filter = filter;
    req.initial_folder = folder;
    return t.win.form.open_dialog(t, req);
  };
  a.size_box = [](Session& t, params::SizeBox b) { return size_box(t, b); };
  a.set_size_box = [](Session& t, params::SizeBox b, const std::string& text) { size_box(t, b) = text; };
  a.check_panel_sizes = [](Session& t) { panel_size_check(t.win.form.size_boxes, t.app.edition == Edition::RNVetch); };
  a.show_run_status_bar = [](Session& t) { statusbar3_top_set(t); };
  a.show_counts = [](Session& t) { show_en(t); };
  a.clear_repeat_files = [](Session& t) { t.win.form.renzoku_items.clear(); };
  a.add_repeat_file = [](Session& t, const std::string& path) { t.win.form.renzoku_items.push_back(path); };
  a.set_repeat_count_text = [](Session& t, const std::string& text) { t.win.form.edit17_text = text; };
  WindowAsks& w = s.part<WindowAsks>();
  w.show_param_picture = [](Session& t, bool shown) { show_param_picture(t, shown); };
  w.show_param_display = [](Session& t) { sw(t, Ctl::Panel26).visible = true; };
  w.disable_batch_overwrite = [](Session& t) { enable_batch_overwrite(t, false); };
  w.param_restore_checked = [](Session& t) { return sw(t, Ctl::Read_para_Kesto).checked; };
  w.disable_text_save = [](Session& t) { enable_text_save_button(t, false); };
  w.enable_emergency_save = [](Session& t, bool enabled) { sw(t, Ctl::out_kinkyuu).enabled = enabled; };
  // The panel has to be enabled as well as visible, since boiler_import_greyed reads the enabled
  // flag of this same switch.
  w.show_boiler_import = [](Session& t) {
    Switch& panel = sw(t, Ctl::torikomi);
    panel.visible = panel.enabled = true;
  };
  w.enable_slot_buttons = [](Session& t) {
    for (Ctl n : {Ctl::cdata_1, Ctl::cdata_2, Ctl::cdata_3, Ctl::cdata_4, Ctl::cdata_5, Ctl::cdata_6, Ctl::cdata_7, Ctl::cdata_8}) sw(t, n).enabled = true;
  };
  w.hide_smoothing_label = [](Session& t) { sw(t, Ctl::smooz).visible = false; };
  w.release_post_window = [](Session& t) {
    sw(t, Ctl::Form11).enabled = true;
    // The picture window is open only once something showed it.
    const auto picture = t.win.form.switches.find(name_of(Ctl::Form14));
    // While the picture window is visible both flags are left alone; otherwise the form's and the
    // model's flags are cleared together so that they agree.
    if (picture == t.win.form.switches.end() || !picture->second.visible)
      t.win.form.post_window_shown = t.model.post_panel_shown = false;
  };
  w.info_window_shown = [](Session& t) { return sw(t, Ctl::Form6).visible; };
  w.set_post_mode = [](Session& t, bool on) { sw(t, Ctl::p_Post).checked = on; };
  w.post_mode = [](Session& t) { return sw(t, Ctl::p_Post).checked; };
  // Hint panel, result-read caption and the solver panel's first place.
  a.show_hint_panel = [](Session& t) {
    // Copies the parameter side's hint panel state into the main window's places. The layout runs
    // from right to left: the blue button hangs on the panel's right edge, the red one on the
    // blue, and the edit box ends before the red.
    const params::ParaPanel& pp = t.params.panel;
    Place& panel = place(t, Ctl::para_Panel);
    Place& red = place(t, Ctl::Para_red);
    Place& blue = place(t, Ctl::para_blue);
    Place& edit = place(t, Ctl::para_edit);
    Place& info = place(t, Ctl::para_jyouhou);
    panel.visible = pp.shown;
    panel.width = pp.width;
    red.visible = blue.visible = pp.buttons_shown;
    red.width = blue.width = 28;
    // For a panel width of 300, blue starts at 269 and red at 240. Both are placed even when
    // hidden.
    blue.left = panel.width - blue.width - 3;
    red.left = blue.left - red.width - 1;
    edit.visible = pp.para_edit_shown;
    edit.left = info.left = 3;
    // Continuing with width 300: the edit box is 235 wide with the buttons shown, ending 2 px
    // before red, and 294 without them.
    edit.width = (pp.buttons_shown ? red.left - 2 : panel.width - 3) - edit.left;
    info.visible = pp.jyouhou_shown;
    // Needs the edit box's top and height, which are not set here but taken as they stand.
    info.top = edit.top + edit.height + 1;
    info.height = 20;
    info.width = (pp.buttons_shown ? blue.right() : panel.width - 3) - info.left;
    text_of(t.win.form, Ctl::para_edit).caption = pp.para_edit;
    text_of(t.win.form, Ctl::para_jyouhou).caption = pp.para_jyouhou;
  };
  a.set_second_result_read_caption = [](Session& t, const char* caption) { set_second_result_read_caption(t, caption); };
  w.solver_panel_first_place = [](Session& t, int height) {
    // Beside the batch panel, its bottom 4 above it, never above the image panel.
    const Place& batch = place(t, Ctl::Batch_Panel);
    const Place& image = place(t, Ctl::i_Panel);
    // With the batch panel's top at 600 and a height of 200 the top is 396. If the image panel
    // ends at 420 the result is 423 instead: clearing the image panel wins over the gap to the
    // batch panel.
    return std::pair{batch.left, std::max(batch.top - 4 - height, image.top + image.height + 3)};
  };
  w.script_window_shown = [](Session& t) { return t.script.script_window_shown; };
  w.elf_solver_chosen = [](Session& t) { return t.win.form.rsol_elf; };
  w.window_busy = [](Session& t) { return t.win.form.busy; };
  w.hide_post_window = [](Session& t) { t.win.form.post_window_shown = false; };
  w.forget_file_status = [](Session& t, const std::string& file) {
    const std::string name = model::Aname_A(file);
    // Any text ends with an empty string, so without the first test a file with no name would wipe
    // whatever status is showing.
    if (!name.empty() && t.win.form.status_text2.ends_with(name)) show_file_status(t, "");
  };
  // The solver, the heat tables, the run and the view settings.
  w.enable_output_item = [](Session& t, bool on) { t.win.output_menu_enabled = on; };
  w.enable_output2_item = [](Session& t, bool on) { t.win.output2_menu_enabled = on; };
  w.output2_item_enabled = [](Session& t) { return t.win.output2_menu_enabled; };
  w.enable_rjvetch_item = [](Session& t, bool on) { t.win.rjvetch_menu_enabled = on; };
  w.rjvetch_item_enabled = [](Session& t) { return t.win.rjvetch_menu_enabled; };
  w.show_emergency_menu = [](Session& t, bool shown) { t.win.emergency_menu_shown = shown; };
  // A switch that has no entry yet counts as not offered, and the lookup does not create one.
  w.emergency_menu_offered = [](Session& t) {
    const auto offer = t.win.form.switches.find(name_of(Ctl::k_hyouji));
    return offer != t.win.form.switches.end() && offer->second.checked;
  };
  w.set_face_label = [](Session& t, const std::string& text) { t.win.face_label = text; };
  w.hide_face_panel = [](Session& t) { t.win.face_p_shown = false; };
  w.face_panel_shown = [](Session& t) { return t.win.face_p_shown; };
  w.keep_results_checked = [](Session& t) { return t.win.keep_results; };
  w.set_keep_results = [](Session& t, bool checked) { t.win.keep_results = checked; };
  // A panel without an entry is reported as not greyed; only an existing, disabled one is.
  w.boiler_import_greyed = [](Session& t) {
    const auto panel = t.win.form.switches.find(name_of(Ctl::torikomi));
    return panel != t.win.form.switches.end() && !panel->second.enabled;
  };
  w.set_fname_ft_text = [](Session& t, const std::string& text) { t.win.fname_ft_text = text; };
  w.set_busy = [](Session& t, bool busy) { t.win.form.busy = busy; };
  w.set_script_display_colour = [](Session& t, int colour) { t.win.memo_colour = colour; };
  // Sets all four flags together. The read-only flag is shared with number_script_display, so the
  // later of the two calls decides it.
  w.lock_script_display = [](Session& t) {
    t.win.read_mac_2_enabled = false;
    t.win.display_save_shown = false;
    t.win.script_display_read_only = true;
    t.win.macro_h2 = true;
  };
  w.script_display_kept = [](Session& t) { return t.win.scrip_sets; };
  w.display_save_caption = [](Session& t) { return t.win.display_save_caption; };
  w.set_display_save_caption = [](Session& t, const std::string& caption) { t.win.display_save_caption = caption; };
  w.show_set_lists = [](Session& t, bool sets, bool face_sets) {
    t.win.ne_set_list_shown = sets;
    t.win.face_set_list_shown = face_sets;
  };
  w.apply_launch_colours = [](Session& t) { kcolor_apply(t); };
  script::ViewStepAsks& steps = s.part<script::ViewStepAsks>();
  steps.move_step = [](Session& t, double x) { move_set(t, x); };
  steps.size_step = [](Session& t, double x) { size_set(t, x); };

  // The window's look and the settings it keeps, asked by the script, shared
  // routines, commands, selections, writers, help and editor.
  w.window_width = [](Session& t) { return t.win.main_width; };
  w.window_height = [](Session& t) { return t.win.main_height; };
  // The window's width less what the right-hand column covers of the view.
  w.view_width = [](Session& t) {
    const MainForm& f = t.win.form;
    // The covered part is the client width less the open width: 1184 - 900 = 284, so a window 1200
    // wide gives 916. Before the first layout the open width has no meaning yet and the answer is
    // 0.
    return f.client_width > 0 && f.relayouts > 0 ? t.win.main_width - (f.client_width - view_open_width(t)) : 0;
  };
  // Finds the free height between left and right: panels hanging from above push the top down,
  // panels standing below pull the foot up. The pair is in window coordinates, and {0, 0} means
  // there is no layout to measure.
  w.view_band = [](Session& t, int left, int right) -> std::pair<int, int> {
    const MainForm& f = t.win.form;
    if (t.app.batch_mode || f.relayouts == 0) return {0, 0};
    // Counts only visible panels with a real size that overlap the range sideways. Touching is not
    // overlapping: for a range of 100 to 500, a panel starting at 500 is ignored.
    const auto over = [&](const Place& p) { return p.visible && p.width > 0 && p.height > 0 && p.left < right && left < p.right(); };
    const Place& bar = place(t, Ctl::ToolBar1);
    // Starts from the toolbar's bottom edge: with that at 30 and an overlapping panel ending at
    // 80, the top becomes 80.
    int top = bar.top + bar.height;
    for (Ctl c : {Ctl::i_Panel, Ctl::out_panel, Ctl::elf_panel, Ctl::Iro_panel, Ctl::NodeElem_setp, Ctl::face_p, Ctl::mesh_h,
                  Ctl::men_setp, Ctl::torikomi, Ctl::torikomi_2})
      if (const Place& p = place(t, c); over(p)) top = std::max(top, p.top + p.height);
    // The script panel's top is the lowest the foot can be; the controls below can only raise it.
    int foot = place(t, Ctl::Macro_Panel).top;
    for (Ctl c : {Ctl::Combo_static, Ctl::BitBtn_KHYOUJI})
      if (const Place& p = place(t, c); over(p)) foot = std::min(foot, p.top);
    // The volume panel and the run slot panels as the state shows them: their
    // widgets may not have caught up yet. A fit comes before the drawing
    // that offers the volume panel with the model's faces: it is counted as
    // that drawing will show it.
    const solver::SlotTable& st = t.solver.slot_tab;
    const bool volume = t.bar.volume_panel_shown || (t.model.elem_count > 0 && selection::volume_panel_offered(t));
    // The second slot panel counts only while the first is shown too, whatever its own flag says.
    for (const auto& [c, on] : {std::pair{Ctl::taiseki_1, volume}, std::pair{Ctl::Batch_Panel, st.panel_shown},
                                std::pair{Ctl::Batch_Panel2, st.panel_shown && st.panel2_shown}}) {
      // A copy, so that forcing the visible flag for this measurement does not alter the stored
      // place.
      Place p = place(t, c);
      p.visible = on;
      if (over(p)) foot = std::min(foot, p.top);
    }
    // Places are relative to the client area, so its offset is added to both: 80 and 560 with a
    // client_top of 25 give 105 and 585.
    return {top + f.client_top, foot + f.client_top};
  };
  w.main_caption = [](Session& t) { return t.win.main_caption; };
  w.scheme_text = [](Session& t) { return t.win.combo4_text; };
  w.hide_notice_panel = [](Session& t) { t.win.yusen_panel_shown = false; };
  w.set_status_caption = [](Session& t, const std::string& c) { t.win.status_caption = c; };
  w.set_stop_button_green = [](Session& t, bool green) { t.win.stop_button_font_green = green; };
  w.fluid_output_on = [](Session& t) { return t.win.fluid_output_on; };
  w.set_fluid_output_caption = [](Session& t, const std::string& c) { t.win.fluid_output_caption = c; };
  w.face_label = [](Session& t) { return t.win.face_label; };
  w.show_face_panel = [](Session& t, bool shown) { t.win.face_p_shown = shown; };
  // Numbered from 0 the item list shows in dark blue; a change of its items
  // keeps the chosen one.
  w.number_face_buttons = [](Session& t, bool from_zero) {
    MainWindowState& v = t.win;
    const int item = v.men_panel_index;
    // Font colour 0 marks numbering from 1, any other colour numbering from 0. The two sides are
    // equal only when the wanted numbering differs from the present one, so a repeated call
    // changes nothing.
    if (from_zero == (v.men_panel_font == 0)) {
      for (int k = 0; k < 6; ++k) {
        const std::string n = std::to_string((from_zero ? 0 : 1) + k);
        // The captions sit one place higher than the items: numbered from 0, caption 1 and item 0
        // both read "0", caption 6 and item 5 both read "5". Caption 0 is left alone.
        v.face_button_caption[static_cast<std::size_t>(k + 1)] = n;
        v.men_panel_items[static_cast<std::size_t>(k)] = n;
      }
      // The colour doubles as the record of the numbering, so it must be non-zero when counting
      // from 0.
      v.men_panel_font = from_zero ? model::RColor(0, 0, 100) : 0;
    }
    v.men_panel_index = item;
  };
  w.compat_level = [](Session& t) { return t.win.gokan_c; };
  w.set_compat_level = [](Session& t, int level) { t.win.gokan_c = level; };
  // Reads the same flag as rjvetch_item_enabled, just as solver_output_enabled below reads that of
  // output2_item_enabled.
  w.generator_item_enabled = [](Session& t) { return t.win.rjvetch_menu_enabled; };
  w.solver_output_enabled = [](Session& t) { return t.win.output2_menu_enabled; };
  // Taking the numbers off also makes the display editable again, since the read-only flag follows
  // the same argument.
  w.number_script_display = [](Session& t, bool on, int j1) {
    editor::number_lines(t.script.display, on, j1);
    t.win.script_display_read_only = on;
  };
  // Tells two cases apart: nullopt when the hint panel is absent or hidden, an empty string when
  // it is visible but its box holds no text.
  w.param_edit_text = [](Session& t) -> std::optional<std::string> {
    const MainForm& form = t.win.form;
    const auto panel = form.places.find(name_of(Ctl::para_Panel));
    if (panel == form.places.end() || !panel->second.visible) return std::nullopt;
    const auto box = form.texts.find(name_of(Ctl::para_edit));
    return box == form.texts.end() ? std::string() : box->second.caption.value_or(std::string());
  };
  script::ScriptWindowAsks& sw_asks = s.part<script::ScriptWindowAsks>();
  // Writes the same fields as set_main_width and set_main_height, so a size set by the script is
  // what window_width reports next.
  sw_asks.set_window_width = [](Session& t, int width) { t.win.main_width = width; };
  sw_asks.set_window_height = [](Session& t, int height) { t.win.main_height = height; };
  sw_asks.window_left = [](Session& t) { return t.win.main_left; };
  sw_asks.window_top = [](Session& t) { return t.win.main_top; };
  sw_asks.keep_results_checked = [](Session& t) { return t.win.keep_results; };
  sw_asks.ft_file_text = [](Session& t) { return t.win.fname_ft_text; };
  sw_asks.show_emergency_menu = [](Session& t) { t.win.emergency_menu_shown = true; };

  // The information window's operations.
  w.check_pre_data_mode = [](Session& t) {
    // Checking one item does not uncheck the other by itself, so both are written here. p_Post is
    // left as it is.
    sw(t, Ctl::P_Pre).checked = true;
    sw(t, Ctl::P_Prem).checked = false;
  };
  w.show_text_import_item = [](Session& t) { sw(t, Ctl::read_rensei).visible = true; };
  w.uncheck_info_item = [](Session& t) { sw(t, Ctl::V_info).checked = false; };
  w.mark_drawn_face_set = [](Session& t) { push_surface(t, 100); };
}

// The right and left panels are switched together, so they cannot differ after this call.
void show_emergency_buttons(Session& s, bool shown) {
  place(s, Ctl::kinkyuu_panel_R1).visible = place(s, Ctl::kinkyuu_panel_L1).visible = shown;
}

bool read_only_checked(Session& s) { return sw(s, Ctl::Read).checked; }

// Gives false after check_pre_data_mode, which unchecks this item.
bool prepost_script_checked(Session& s) { return sw(s, Ctl::P_Prem).checked; }

bool output_panel_shown(Session& s) { return shown(s, Ctl::out_panel); }

// Also changes what row_room finds: with both toggles hidden it falls through to nyuryoku_but, or
// to 0 if that is hidden too.
void hide_mark_toggles(Session& s) {
  place(s, Ctl::P_kousoku).visible = false;
  place(s, Ctl::P_kajyuu).visible = false;
}

}  // namespace kv::app
