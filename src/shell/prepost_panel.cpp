/*
 * Keeps the state of the PrePost panel: which routine buttons are usable, how they look, where
 * every box stands and where the panel docks. The functions change the panel data in the session
 * and reach the real window through hooks. A reset from the main script's folder comes before a
 * button is marked as current, and a routine's run goes from its guards through a cleared
 * selection to the script and back to the display. Layout has two stages: post_set places the
 * plain grid, then Bsize_set makes room for the boxes that are shown.
 */
#include "shell/prepost_panel.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <map>
#include <system_error>

#include "commands/selection/selection_state.h"
#include "common/editor_state.h"
#include "common/prepost_state.h"
#include "common/view_panel_state.h"
#include "editor/layout.h"
#include "editor/run_modes.h"
#include "editor/script_files.h"
#include "view_control/colour_settings.h"
#include "main_window/face_set_display.h"
#include "main_window/main_form.h"
#include "main_window/processing_state.h"
#include "main_window/window_calls.h"
#include "model/colour_scale.h"
#include "model/index.h"
#include "model/numbers.h"
#include "model/path_names.h"
#include "model/queries.h"
#include "model/text.h"
#include "model/waits.h"
#include "params/build.h"
#include "platform/paths.h"
#include "results/post_panel.h"
#include "run/run_start.h"
#include "run/script_paths.h"
#include "script/prepost_values.h"
#include "selection/bar_layout.h"
#include "selection/bar_state.h"
#include "selection/filter_bar.h"
#include "selection/info_list.h"
#include "model/set_store.h"
#include "session/session.h"
#include "shell/shell_state.h"
#include "script/solver_pick.h"

namespace kv {

PrepostPanel::PrepostPanel() {
  // The design: three rows of five buttons, 80 x 19, captions by number.
  for (int k = 1; k <= 15; ++k) {
    PrepostButton& b = button[static_cast<std::size_t>(k)];
    b.caption = "PrePost_" + std::to_string(k);
    // Button 7 is the second in the second row: left 1 + 80 * 1 = 81, top 2 + 20 * 1 = 22.
    b.rect = {1 + 80 * ((k - 1) % 5), 2 + 20 * ((k - 1) / 5), 80, 19};
  }
  for (int k = 0; k < 4; ++k) sel_button[static_cast<std::size_t>(k)] = {3 + 31 * k, 40, 31, 20};
  // Wide enough for its longest choice, "スクリプト実行後".
  combo1.width = 124;
}

namespace app {
namespace {

bool in_range(int j) { return j >= 1 && j <= 15; }

// Buttons are numbered from 1 as on the panel; callers must keep k within 1..15, as in_range
// tests.
PrepostButton& btn(Session& s, int k) { return s.prepost.button[z(k)]; }

int swatch(const Session& s, int k) { return swatch_colour(s.view_panel.colours, k); }
constexpr int kPaPa1 = 5, kPVe2 = 8, kPVe3 = 9, kPVe4 = 10, kPTei = 15;

// The routine colour: "定型処理ボタン", in a second copy "ボタン2".
int routine_colour(const Session& s) { return swatch(s, s.app.task_no >= 1 ? kPTei : kPVe2); }
// The view panel's colour, which unusable buttons take.
int form7_colour(const Session& s) { return swatch(s, kPaPa1); }
int dark_theme_colour(const Session& s) { return model::RColor_P(s.view_panel.combo4_index); }

void refresh_window(Session& s) {
  if (s.prepost.hooks.refresh) s.prepost.hooks.refresh();
}

}  // namespace

// Maps the lower-case name of each regular file to its name on disk, so scripts are found whatever
// their case. If two names differ by case alone, the first one met is kept. A folder that cannot
// be opened gives an empty map.
std::map<std::string, std::string> folder_names(const Session& s, std::string_view folder) {
  std::map<std::string, std::string> names;
  const auto native = script::script_native_path(s, folder.empty() ? std::string_view(".") : folder);
  if (!native || native->empty()) return names;
  std::error_code ec;
  // The error-code forms keep a folder failure from throwing: the loop ends and the names gathered
  // so far are returned.
  for (std::filesystem::directory_iterator it(*native, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fe;
    if (!it->is_regular_file(fe)) continue;
    if (auto name = platform::from_native_path(it->path().filename())) names.emplace(model::lower_copy(*name), *name);
  }
  return names;
}

// Lower case on purpose, to match the keys of folder_names.
std::string routine_leaf(int k) { return "prepost_" + std::to_string(k) + ".kva"; }

// Finds the routine number from the end of the name, so a folder in front does no harm; 0 means no
// routine name. "PrePost_7.kva" has 13 bytes and its first nine give 7. For "PrePost_12.kva" the
// nine-byte piece is "repost_12", which fails, and the ten-byte test gives 12.
int define_k(std::string_view mname) {
  const std::string low = model::lower_copy(mname);
  const std::size_t n = low.size();
  // Nine bytes "prepost_k" end four bytes before the end; the name must hold them all.
  if (n >= 13) {
    const std::string_view nine = std::string_view(low).substr(n - 13, 9);
    for (int k = 1; k <= 9; ++k)
      if (nine == "prepost_" + std::to_string(k)) return k;
  }
  if (n >= 14) {
    const std::string_view ten = std::string_view(low).substr(n - 14, 10);
    for (int k = 10; k <= 15; ++k)
      if (ten == "prepost_" + std::to_string(k)) return k;
  }
  return 0;
}

std::string Define_Post_Name_k(std::string_view main_script, int k) {
  return model::Dname_path_ya(main_script) + "PrePost_" + std::to_string(k) + ".kva";
}

bool riyou_jk(const Session& s, int jk) { return script::prepost_usable(s, jk); }

// Returns whether a usable routine script lies in the folder of buf. A name of three bytes or
// fewer changes nothing.
bool panel_init_temp_buf(Session& s, std::string_view buf) {
  if (buf.size() <= 3) return false;
  const int grey_face = form7_colour(s);
  // All buttons become unusable before the folder is looked at, so a routine whose script has gone
  // loses its button.
  for (int k = 1; k <= 15; ++k) {
    PrepostButton& b = btn(s, k);
    b.font = kPrepostGrey;
    b.colour = grey_face;
    b.usable = false;
    b.look = PrepostLook::Unusable;
  }
  const int colour = routine_colour(s);
  const auto names = folder_names(s, model::Dname_path_ya(buf));
  bool found = false;
  for (int k = 15; k >= 1; --k) {
    // A button needs both its script in the folder and the script side's consent.
    if (!names.contains(routine_leaf(k)) || !riyou_jk(s, k)) continue;
    PrepostButton& b = btn(s, k);
    b.colour = colour;
    b.usable = true;
    b.font = 0;
    b.look = PrepostLook::Usable;
    found = true;
  }
  // The sixth list line is filled just when it is empty, so a script already named there stays.
  auto& line6 = s.editor.list_file[5];
  if (line6.empty() && found) {
    s.script.script_slot[6] = Define_Post_Name_k(buf, 1);
    line6 = model::Aname(s.script.script_slot[6]);
  }
  // Every button is raised here, which is why callers lower the current one after this reset.
  for (int k = 1; k <= 15; ++k) btn(s, k).lowered = false;
  s.view_panel.prepost_node_buttons = s.view_panel.prepost_elem_buttons = false;
  return found;
}

// Without a valid main script in slot 1 the buttons keep their present state.
void panel_init_temp(Session& s) {
  const std::string& main = s.script.script_slot[1];
  if (main.size() >= 2 && script::is_script_file(s, main)) panel_init_temp_buf(s, main);
}

void panel_init_comp(Session& s) {
  PrepostPanel& p = s.prepost;
  p.sbox_enabled = true;
  p.sbox_lowered = false;
  p.sbox_bevel = 2;
  // Goes back to the bare caption and drops the routine's texts that item_show_A had appended.
  p.caption = s.app.shell.captions.prepost;
  for (int k = 1; k <= 15; ++k) {
    p.pa_tx[z(k)].shown = p.pb_tx[z(k)].shown = p.pc_tx[z(k)].shown = false;
    p.pa_it[z(k)].shown = p.pb_it[z(k)].shown = false;
    p.button[z(k)].caption = "PrePost_" + std::to_string(k);
  }
  if (s.app.eng_mode) {
    p.sbox_caption.clear();
    p.label1_caption.clear();
  }
  panel_init_temp(s);
}

void panel_set(Session& s, int j) {
  // The reset comes first, as it would otherwise raise and recolour the button marked below. A
  // number outside 1..15 leaves just the reset.
  panel_init_temp(s);
  if (!in_range(j)) return;
  PrepostButton& b = btn(s, j);
  b.colour = dark_theme_colour(s);
  b.font = kPrepostWhite;
  b.lowered = true;
  b.look = PrepostLook::Current;
}

// A name without a routine number takes the mark off the buttons; otherwise its button becomes the
// current one.
void prepost_edit1_set(Session& s, std::string_view mname) {
  const int k = define_k(mname);
  if (!in_range(k)) {
    panel_init_temp(s);
    return;
  }
  panel_set(s, k);
  s.prepost.label1_caption = "PrePost_" + std::to_string(k);
  s.prepost.sbox_font_black = true;
}

void panel_cansel_k(Session& s, int j) {
  panel_init_temp(s);
  if (!in_range(j)) return;
  PrepostButton& b = btn(s, j);
  b.colour = routine_colour(s);
  b.font = kPrepostGrey;
  b.lowered = false;
  b.look = PrepostLook::Withdrawn;
}

void button_ena(Session& s, bool okk) {
  s.prepost.combo1_enabled = okk;
  // Clears the error flag as a side effect, so PrePost_jikkou saves the flag before calling this
  // and puts it back afterwards.
  s.script.err_flag = false;
}

void PrePost_jikkou(Session& s, int j) {
  script::ScriptState& st = s.script;
  // A run, a solver series or an excluded button: nothing at all changes.
  if (st.busy || s.status.stop_button_shown || s.solver_pick.run_open || !riyou_jk(s, j)) return;
  s.app.stop_flag = false;
  st.err_flag = false;
  hide_param_edit11(s);
  // Remembered before the run, because the value buttons are put back to this state at the end.
  const bool value_button = value_buttons_shown(s);
  const std::string main = st.script_slot[1];
  if (main.size() < 2 || !script::is_script_file(s, main)) return;
  const std::string routine = Define_Post_Name_k(main, j);
  // Both script checks stand before the selection and the model's flags are touched, so a missing
  // routine leaves those alone.
  if (!script::is_script_file(s, routine)) return;

  PrepostPanel& p = s.prepost;
  script::Trace_Shokica_prepost(s);
  selection::Form6_reset(s);
  selection::all_white(s);
  push_surface(s, 0);
  s.sel.sel_mode = 0;
  st.msg_no = -1;
  st.msg_calls = 0;
  model::ModelStore& m = s.model;
  // Every node and element is made visible, so the routine does not depend on what the user had
  // hidden.
  for (int i = 1; i <= m.node_count; ++i) m.shown_flag[z(i)][1] = true;
  for (int i = 1; i <= m.elem_count; ++i) m.shown_flag[z(i)][2] = true;
  // Slot 6 and cur_script must name the routine before Macro_jikkou_0 runs.
  st.script_slot[6] = routine;
  st.cur_script = routine;
  editor::Renzoku_c(s, 6);
  s.editor.macro_checked[6] = true;

  p.enabled = false;  // no click reaches the panel while its routine runs
  script::Macro_jikkou_0(s);
  p.enabled = true;

  // The routine's own error stays set: a save or run after it must see it.
  const bool routine_error = st.err_flag;
  button_ena(s, true);
  st.err_flag = routine_error;
  list_hyouji(s);
  show_param_display_if_row_placed(s);
  p.sbox_enabled = true;
  i_panel_draw(s);
  label_check(s);
  if (s.sets.set_count >= 1) s.bar.set_panel.shown = set_combo_enabled(s);
  show_value_buttons(s, value_button);

  item_show_A(s, j);
}

// --- items and selection buttons ---

std::string item_show_A(Session& s, int j) {
  if (!in_range(j)) return {};
  PrepostPanel& p = s.prepost;
  // A hidden box counts as empty, so text left in it from earlier does not reach the caption.
  auto text_of = [](const PrepostTextBox& t) { return t.shown ? t.text : std::string(); };
  auto item_of = [](const PrepostItemBox& b) { return b.shown ? b.text() : std::string(); };
  std::string line = "  " + p.button[z(j)].caption;
  const std::string a = text_of(p.pa_tx[z(j)]), b = text_of(p.pb_tx[z(j)]), c = text_of(p.pc_tx[z(j)]);
  // Texts 1, 5 and 2 give "[1-5-2]". The third text appears if both others are filled; with the
  // first two alone the result is "[1-5]".
  if (!a.empty() && !b.empty() && !c.empty()) line += "   [" + a + "-" + b + "-" + c + "]";
  else if (!a.empty() && !b.empty()) line += "   [" + a + "-" + b + "]";
  else if (!a.empty()) line += "   [" + a + "]";
  else if (!b.empty()) line += "   [" + b + "]";
  const std::string A = item_of(p.pa_it[z(j)]), B = item_of(p.pb_it[z(j)]);
  if (!A.empty() && !B.empty()) line += "  [" + A + "-" + B + "]";
  else if (!A.empty()) line += "  [" + A + "]";
  else if (!B.empty()) line += "  [" + B + "]";
  // Built from the stored base caption each time, so repeated calls do not pile up texts.
  p.caption = s.app.shell.captions.prepost + line;
  s.status.status_bar3_panel1 = line;
  return line;
}

void item_pick(Session& s, int list, int j, int index) {
  if (!in_range(j)) return;
  // List 2 is the second item box; any other value means the first.
  PrepostItemBox& box = (list == 2 ? s.prepost.pb_it : s.prepost.pa_it)[z(j)];
  // -1 is accepted and stands for no choice. An index outside the list keeps the former pick, and
  // the caption is still renewed.
  if (index >= -1 && index < static_cast<int>(box.items.size())) box.item_index = index;
  panel_init_temp(s);
  item_show_A(s, j);
}

void text_box_click(Session& s) { panel_init_temp(s); }

void list_hyouji(Session& s) {
  model::ModelStore& m = s.model;
  // Column 2 of the flags is copied over column 1 before the information list is rebuilt.
  for (int i = 1; i <= m.node_count; ++i) m.node_flag[z(i)][1] = m.node_flag[z(i)][2];
  for (int i = 1; i <= m.elem_count; ++i) m.elem_flag[z(i)][1] = m.elem_flag[z(i)][2];
  selection::jyouhou_list(s);
}

void i_panel_draw(Session& s) { s.post.b_button_lowered = false; }

namespace {

void node_draw(Session& s) {
  s.sel.filter_rows.junbanx[0] = 1;
  selection::setten_sel(s, 4);
  selection::Pcolor_set(s, -1);
  if (s.view_panel.hooks.byouga_nmaru) s.view_panel.hooks.byouga_nmaru();
  selection::jyouhou_list(s);
  i_panel_draw(s);
}

void Elem_draw(Session& s) {
  s.model.face_sel[7] = s.model.face_sel[8] = -1;
  s.model.resort_faces = true;
  selection::Pcolor_set(s, -1);
  Button_shoukyo(s);
  // Without a hook the element flags are carried from column 2 to column 1 here, as list_hyouji
  // does.
  if (s.view_panel.hooks.men_make_mac) s.view_panel.hooks.men_make_mac(2);
  else
    for (int i = 1; i <= s.model.elem_count; ++i) s.model.elem_flag[z(i)][1] = s.model.elem_flag[z(i)][2];
  if (s.view_panel.hooks.byouga_e) s.view_panel.hooks.byouga_e(1);
  Button_Draw(s);
  i_panel_draw(s);
}

}  // namespace

void selection_click(Session& s, int draw_mode) {
  // Stored before drawing because label_check reads it at the end. Modes below 10 work on nodes,
  // the others on elements.
  s.view_panel.draw_mode = draw_mode;
  if (draw_mode < 10) node_draw(s);
  else Elem_draw(s);
  label_check(s);
}

void label_check(Session& s) {
  PrepostPanel& p = s.prepost;
  auto& rows = s.sel.filter_rows;
  for (int k = 1; k <= 6; ++k) {
    rows.row[z(k)].order_shown = false;
    rows.row[z(k)].check_shown = false;
  }
  // The filter order is put back to its start values; label10 then shows the first of them, "1".
  rows.junbanx[0] = 1;
  rows.junbanx[1] = 10;
  rows.junbanx[2] = s.sel.sel_mode;
  rows.junbanx[3] = rows.junbanx[4] = rows.junbanx[5] = 1;
  rows.junbanx[6] = -21;
  p.checkbox10_shown = false;
  p.label10_shown = true;
  p.label10_red = false;
  p.label10_caption = std::to_string(rows.junbanx[0]);
  model::ModelStore& m = s.model;
  int chosen = 0;
  // True for modes 1 and 11, for instance: everything is made visible again and the chosen
  // elements are counted.
  if (s.view_panel.draw_mode % 10 == 1) {
    for (int i = 1; i <= m.node_count; ++i) m.shown_flag[z(i)][1] = true;
    for (int i = 1; i <= m.elem_count; ++i) m.shown_flag[z(i)][2] = true;
    for (int i = 1; i <= m.elem_count; ++i) chosen += m.elem_flag[z(i)][1] ? 1 : 0;
  }
  // The check box makes sense for a partial choice: with 8 elements, 1 to 7 chosen ones show it,
  // while 0 or 8 keep it hidden.
  if (s.view_panel.draw_mode == 11 && chosen >= 1 && chosen <= m.elem_count - 1) p.checkbox10_shown = true;
  if (!s.post.b_button_lowered) s.post.b_button_prepost_colour = swatch(s, kPTei);
}

void Checkbox10Click(Session& s) { selection::E_Check(s, 10); }

void label10Click(Session& s) {
  // The label stands in for the check box, so it reacts just while the box is shown.
  if (s.prepost.checkbox10_shown) selection::E_Check(s, 10);
}

// --- layout ---

int panel_width_setting(const Session& s) {
  const std::string& t = size_panel_boxes(s).edit42;
  int v = 152;
  if (!model::Intcheck_s1(t)) return 152;
  // The whole text must be a number that fits an int: "200" gives 200, while a number too large
  // for an int is reported as an error and gives 152.
  const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  return r.ec == std::errc() && r.ptr == t.data() + t.size() ? v : 152;
}

namespace {
// The post buttons' width as the layouts take it: a settings file may hold
// any number there, and sums of 15 such widths must stay within an int.
constexpr int kWidestPostButton = 10000;
int post_button_size(const Session& s) { return std::min(s.app.settings.button_sizes[2], kWidestPostButton); }
}  // namespace

// Works in stages by k: 0 sets the box colours and stops, -1 also sets the black fonts, and 2 to 5
// go on to lay out three rows of k columns. It places boxes as if no item list needed extra room;
// Bsize_set corrects that.
void post_set(Session& s, int k) {
  PrepostPanel& p = s.prepost;
  const int ve4 = swatch(s, kPVe4), ve3 = swatch(s, kPVe3);
  for (int n = 1; n <= 15; ++n) {
    p.pa_it[z(n)].colour = p.pb_it[z(n)].colour = ve4;
    p.pa_tx[z(n)].colour = p.pb_tx[z(n)].colour = p.pc_tx[z(n)].colour = ve3;
  }
  if (k == 0) return;
  for (int n = 1; n <= 15; ++n) p.pa_tx[z(n)].font_black = p.pb_tx[z(n)].font_black = true;
  if (k == -1) return;
  // k other than 2..5 lays nothing out (the loader never asks for one).
  if (k < 2 || k > 5) return;

  const int B = post_button_size(s);
  const int I = s.app.settings.button_sizes[3];
  // At least one pixel, so that the four buttons stay apart at any setting.
  const int W = std::max((panel_width_setting(s) - 28) / 4, 1);
  p.label1_font_size = 9;
  p.label1.top = 4;
  const int nleft = p.sel_button[0].left;
  for (int b = 0; b < 4; ++b) {
    p.sel_button[z(b)].width = W;
    p.sel_button[z(b)].left = nleft + b * W;
  }
  p.label10.width = 15;
  p.label10.height = 17;
  // The label ends one pixel before the right edge of the four buttons: with left 3 and width 31
  // it starts at 3 + 124 - 16 = 111. The combo box then takes the space up to it.
  p.label10.left = nleft + 4 * W - 15 - 1;
  p.combo1.width = p.label10.left - p.combo1.left - 2;
  p.checkbox10.width = 15;
  p.checkbox10.left = p.label10.left;
  for (int n = 1; n <= 15; ++n) {
    for (PrepostTextBox* t : {&p.pa_tx[z(n)], &p.pb_tx[z(n)], &p.pc_tx[z(n)]}) t->rect.width = 20;
    p.pa_it[z(n)].rect.width = p.pb_it[z(n)].rect.width = I;
    p.button[z(n)].rect.height = 20;
  }
  p.combo1.top = 18;
  for (auto& b : p.sel_button) {
    b.height = 20;
    b.top = 40;
  }
  const int T = p.button[1].rect.top;
  p.strip.height = 2 * T + 3 * 20 + 1;
  p.sbox.height = p.strip.height;
  p.label10.top = p.combo1.top + p.combo1.height - p.label10.height;
  p.checkbox10.top = p.label10.top - p.checkbox10.height - 1;
  p.sbox.width = 4 * W + 2 * nleft - 1;
  p.label1.left = p.sbox.width / 3 - 16;

  // Button 1's top is the base of rowT, so it has to be set before the rows are computed.
  p.button[1].rect.top = 0;
  const int bh = p.button[1].rect.height, th = p.pa_tx[1].rect.height;
  // With buttons 80 wide, column 3 starts at 2 * 80 + 1 = 161.
  auto colL = [B](int c) { return (c - 1) * B + 1; };
  auto rowT = [&](int r) { return (r - 1) * bh + p.button[1].rect.top; };
  auto itT = [&](int r) { return rowT(r) + bh - th + 2; };
  p.post_form_typ = k;
  for (int n = 1; n <= 15; ++n) {
    PrepostButton& b = p.button[z(n)];
    b.shown = n <= 3 * k;
    if (!b.shown) continue;
    // With k = 4, button 7 falls in row 2, column 3. Twelve buttons are shown and 13 to 15 are
    // hidden.
    const int r = (n - 1) / k + 1, c = (n - 1) % k + 1;
    b.rect.left = colL(c);
    b.rect.top = rowT(r);
    p.pa_tx[z(n)].rect.left = colL(c) + B - p.pa_tx[1].rect.width;
    p.pa_it[z(n)].rect.left = colL(c) + B - p.pa_it[1].rect.width;
    for (PrepostRect* q : {&p.pa_tx[z(n)].rect, &p.pb_tx[z(n)].rect, &p.pc_tx[z(n)].rect, &p.pa_it[z(n)].rect,
                           &p.pb_it[z(n)].rect})
      q->top = itT(r);
  }
  // The left of the column after the last one serves as the width: four columns of 80 give 321.
  p.strip.width = colL(k + 1);
  p.sbox.left = p.strip.left + p.strip.width + 1;
  p.client_width = p.sbox.left + p.sbox.width + 1;
}

// Widens the columns for the item lists and shares each cell among button, text boxes and lists.
// Returns a count that grows with the boxes placed. The second parameter is unnamed and has no
// effect.
int Bsize_set(Session& s, int /*i*/) {
  PrepostPanel& p = s.prepost;
  const int B = post_button_size(s);
  const int I = s.app.settings.button_sizes[3];
  // Indexed by button number: cell is the full width of a cell, e the right edge of its item
  // lists, w the button's width before text boxes are cut from it.
  std::array<int, 16> cell{}, e{}, w{};
  cell.fill(B);
  for (int n = 1; n <= 15; ++n) p.pa_it[z(n)].rect.width = p.pb_it[z(n)].rect.width = I;
  int count = 0;
  // Before the first layout the buttons stand in the design's five columns;
  // their lefts follow the widths given here all the same.
  const int k = p.post_form_typ != 0 ? p.post_form_typ : 5;
  if (k >= 2 && k <= 5) {
    // The widest need among the three rows rules the column. With B = 80 and I = 30, one list
    // anywhere in it makes all three cells 110 wide, and a second list makes them 140.
    for (int c = 1; c <= k; ++c) {
      bool first = false, second = false;
      for (int n : {c, c + k, c + 2 * k}) {
        first = first || p.pa_it[z(n)].shown;
        second = second || p.pb_it[z(n)].shown;
      }
      if (first) cell[z(c)] = B + I;
      if (second) cell[z(c)] = B + 2 * I;
      cell[z(c + k)] = cell[z(c + 2 * k)] = cell[z(c)];
    }
    // Column 1 keeps its left; each next column starts where the one before ends, so the order
    // must run from left to right.
    for (int c = 2; c <= k; ++c) p.button[z(c)].rect.left = p.button[z(c - 1)].rect.left + cell[z(c - 1)];
    for (int n = k + 1; n <= 3 * k; ++n) p.button[z(n)].rect.left = p.button[z((n - 1) % k + 1)].rect.left;
    int total = 2 * p.button[1].rect.left;
    for (int c = 1; c <= k; ++c) total += cell[z(c)];
    p.strip.width = total;
  }
  p.sbox.left = p.strip.left + p.strip.width + 1;
  p.client_width = p.sbox.left + p.sbox.width + 1;
  for (int n = 1; n <= 15; ++n) {
    PrepostRect& b = p.button[z(n)].rect;
    PrepostRect& a = p.pa_it[z(n)].rect;
    if (p.pa_it[z(n)].shown) {
      // The list stands at the right end of the cell and the button gets the rest: 110 - 30 = 80.
      b.width = cell[z(n)] - a.width;
      a.left = b.left + cell[z(n)] - a.width;
      e[z(n)] = a.left + I;
      ++count;
    } else {
      b.width = cell[z(n)];
    }
  }
  for (int n = 1; n <= 15; ++n) {
    if (!p.pb_it[z(n)].shown) continue;
    PrepostRect& b = p.button[z(n)].rect;
    PrepostRect& a = p.pa_it[z(n)].rect;
    PrepostRect& c = p.pb_it[z(n)].rect;
    // Replaces the first pass for cells with a second list: 140 - 30 - 30 leaves 80 for the
    // button, and the lists follow side by side.
    b.width = cell[z(n)] - a.width - c.width;
    a.left = b.left + b.width;
    c.left = a.left + I;
    e[z(n)] = a.left + 2 * I;
    ++count;
  }
  // Taken after both list passes, so the text boxes are cut from the button's final share.
  for (int n = 1; n <= 15; ++n) w[z(n)] = p.button[z(n)].rect.width;
  for (int n = 1; n <= 15; ++n) {
    PrepostRect& b = p.button[z(n)].rect;
    PrepostRect& t1 = p.pa_tx[z(n)].rect;
    PrepostRect& t2 = p.pb_tx[z(n)].rect;
    PrepostRect& t3 = p.pc_tx[z(n)].rect;
    const bool s1 = p.pa_tx[z(n)].shown, s2 = p.pb_tx[z(n)].shown, s3 = p.pc_tx[z(n)].shown;
    // One text box of 20 turns a button of 80 into 60 and takes the freed end.
    if (s1 && !s2) {
      b.width = w[z(n)] - t1.width;
      t1.left = b.left + b.width;
      ++count;
    }
    if (s2 && !s3) {
      b.width = std::max(40, w[z(n)] - t1.width - t2.width);
      t1.left = b.left + b.width;
      t2.left = t1.left + t1.width;
      ++count;
    }
    if (s3) {
      // The button keeps at least 40 pixels. From 80, three boxes of 20 would leave 20, so the
      // boxes reach 20 pixels beyond the old button and the first item list is moved behind them.
      b.width = std::max(40, w[z(n)] - t1.width - t2.width - t3.width);
      t1.left = b.left + b.width;
      t2.left = t1.left + t1.width;
      t3.left = t2.left + t2.width;
      p.pa_it[z(n)].rect.left = t3.left + t3.width;
      count += 2;
    }
  }
  for (int n = 1; n <= 15; ++n) {
    if (!p.pb_it[z(n)].shown) continue;
    PrepostRect& a = p.pa_it[z(n)].rect;
    PrepostRect& c = p.pb_it[z(n)].rect;
    // The lists share what is left up to the saved edge: from 101 to 141 each gets 20. The second
    // is set against the edge, so an odd pixel falls between them.
    a.width = (e[z(n)] - a.left) / 2;
    c.width = a.width;
    c.left = e[z(n)] - c.width;
  }
  return count;
}

// --- colours and docking ---

void form18color(Session& s) {
  PrepostPanel& p = s.prepost;
  const int D = dark_theme_colour(s);
  const int A = routine_colour(s);
  int base = swatch(s, kPaPa1);  // the strip's colour
  if (finish_caption_shown(s)) {
    const editor::Rgb c = editor::Close_color(s.view_panel.combo4_index);
    base = model::RColor(c.r, c.g, c.b);
    p.sbox_colour = p.colour = base;
  }
  for (int k = 1; k <= 15; ++k) {
    PrepostButton& b = btn(s, k);
    // An unusable button takes the strip's colour and blends in; a lowered one gets the dark theme
    // colour whether usable or not.
    b.colour = b.usable ? A : base;
    if (b.lowered) b.colour = D;
  }
}

int mouse_set_idou(const PrepostDockInput& in) {
  int c = in.choice;
  // Dragging changes the dock place: from 1 to 0 near the top right, from 0 to 1 near the bottom
  // left. With bar_left 800 and bar_width 200, the panel's left must exceed 850 and its top lie
  // less than 80 below the view's. Other choices come back unchanged.
  if (c == 1 && in.panel_top < in.view_top + 80 && in.panel_left > in.bar_left + in.bar_width - 150) c = 0;
  if (c == 0 && in.panel_top > in.view_top + in.view_height - 60 && in.panel_left < in.view_left + 130) c = 1;
  return c;
}

PrepostDock form18_idou(const PrepostDockInput& in) {
  PrepostDock d;
  // Choice 0 puts the panel to the right of the bar at the view's height. Choice 1 puts it right
  // of the post panel, or under the view when that is hidden. Any other choice leaves moves as it
  // was.
  if (in.choice == 0) {
    d.moves = true;
    d.left = in.bar_left + in.bar_width;
    d.top = in.view_top;
    d.outer_height = in.view_height;
    d.strip_top = 2;
  } else if (in.choice == 1) {
    d.moves = true;
    if (in.post_shown) {
      d.top = in.post_top;
      d.left = in.post_left + in.post_width;
    } else {
      d.left = in.view_left;
      d.top = in.view_top + in.view_height;
    }
    d.client_height = 63;
    d.strip_top = 1;
  }
  return d;
}

void apply_dock(Session& s, const PrepostDock& d) {
  PrepostPanel& p = s.prepost;
  if (d.moves) {
    p.sbox.top = p.strip.top = d.strip_top;
    // A negative height means that the dock place gives none, so the present one stays.
    if (d.client_height >= 0) p.client_height = d.client_height;
  }
  // Done even when nothing moves, since the strip's width may have changed.
  p.sbox.left = p.strip.left + p.strip.width + 1;
  p.client_width = p.sbox.left + p.sbox.width + 1;
}

void form18_idou(Session& s) {
  selection::hashi_set(s);
  if (s.prepost.hooks.dock) s.prepost.hooks.dock();
}

void Pset_FMClick(Session& s, int preset) {
  check_prepost_preset(s, preset);
  form18_idou(s);
}

void teikei_setpClick(Session& s) {
  const PrepostPanel& p = s.prepost;
  // A hidden panel, one not yet laid out (type 0) and the two-column layout are left alone.
  if (!p.shown || p.post_form_typ < 3) return;
  // post_set returns the columns to their plain width, so Bsize_set has to follow it to make room
  // for the shown boxes.
  post_set(s, p.post_form_typ);
  Bsize_set(s, 0);
  refresh_window(s);
}

void Location_TeikeiClick(Session& s) { form18_idou(s); }

void panel35_prepost_steps(Session& s) {
  // The sizes are settled before docking, and the refresh comes last to show the finished state.
  Bsize_set(s, -1);
  panel_init_temp(s);
  form18_idou(s);
  refresh_window(s);
}

}  // namespace app
}  // namespace kv
