/*
 * Applies small main-window actions to session fields: panel rectangles and visibility, filter-bar
 * columns, digit settings, the input-file box and the fluid-output option. The handlers work
 * directly on the Session and leave the heavier work to the layout, selection and redraw
 * functions. Two of them form a pair through keta_raised: Edit2DClick sets it when the digit boxes
 * differ from the digits in force, and Label6Click needs it before it redraws and then clears it.
 */
#include "main_window/main_options.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "commands/node/node_state.h"
#include "commands/selection/selection_state.h"
#include "common/settings_record.h"
#include "common/view_fit.h"
#include "common/waits.h"
#include "import/reader_state.h"
#include "results/contour_state.h"
#include "view_control/colour_settings.h"
#include "main_window/main_form.h"
#include "main_window/main_layout.h"
#include "main_window/main_window_state.h"
#include "main_window/window_calls.h"
#include "model/colour_scale.h"
#include "model/numbers.h"
#include "model/text.h"
#include "model/waits.h"
#include "platform/gcc12.h"
#include "platform/paths.h"
#include "script/evaluator.h"
#include "selection/bar_controls.h"
#include "selection/bar_layout.h"
#include "selection/bar_state.h"
#include "selection/filter_text.h"
#include "session/session.h"
#include "common/view_panel_state.h"

namespace kv::app {

namespace {

constexpr int kRed = 0xFF, kBlue = 0xFF0000;

// Leading digits are enough, so "12a" gives 12. On empty, non-numeric or out-of-range text, out
// keeps the value it came in with, which callers use as the default.
bool to_int(const std::string& t, int& out) {
  return !t.empty() && std::from_chars(t.data(), t.data() + t.size(), out).ec == std::errc();
}

}  // namespace

void macro_panel_hyouji(Session& s) {
  Place& toggle = place(s, Ctl::BitBtn_KHYOUJI);
  toggle.visible = s.app.edition != Edition::RNVetch && shown(s, Ctl::BitBtn_ueue);
  const bool batch = shown(s, Ctl::Batch_Panel);
  // With a panel top of 400 and a toggle height of 25, the toggle's top is 363. It is placed
  // before the early return because it must follow the panel even when neither field is visible.
  toggle.top = place(s, batch ? Ctl::Batch_Panel : Ctl::Macro_Panel).top - toggle.height - 12;
  Place& msg = place(s, Ctl::Edit11);
  Place& input = place(s, Ctl::Edit_input_file);
  if (!msg.visible && !input.visible) return;
  const bool wide = !sw(s, Ctl::para_nomi).checked && s.script.para_line_count >= 15 && !s.win.form.post_window_shown &&
                    !input.visible && !batch;
  msg.left = wide ? s.win.form.client_width / 3 : toggle.right() + 2;
  const int edge = place(s, Ctl::j_panel).left;
  // The 300 minimum wins over the gap to j_panel: with edge 800 and left 600 the gap gives 195, so
  // the width becomes 300.
  msg.width = std::max(edge - msg.left - 5, 300);
  if (input.visible) {
    msg.top = toggle.top - msg.height - 5;
    input.top = toggle.top;
    input.width = edge - input.left - 5;
  } else {
    msg.top = toggle.top;
  }
}

void DEL_VTKClick(Session& s) {
  if (s.status.stop_button_shown) return;
  s.readers.foam.panel_shown = false;
  place(s, Ctl::VTK_PANEL).visible = false;
  place(s, Ctl::foam_mesh_panel).visible = false;
}

void button_up(Session& s) {
  s.win.form.run_button_colour = swatch_colour(s.view_panel.colours, s.app.task_no >= 1 ? 9 : 8);
}

int panel_set_num(const Session& s) {
  // The menu mirrors the bar's count; its first item is never checked.
  const int n = s.bar.columns;
  return n >= 2 && n <= 6 ? n : 0;
}

void Pane_Click(Session& s, int k) { selection::Panel_set(s, k); }

void combo_sentaku_numClick(Session& s, int index) { selection::Panel_set(s, index + 1); }

// The sign of m separates a tint from a reset. A positive m stops here unless the panel colour is
// red or blue, while a negative m goes on and restores the column's own look. With red or blue in
// force, both signs tint.
void set_ent_f(Session& s, int m) {
  const int j = s.nodes.panel.panel_colour;
  if (j != kRed && j != kBlue && m >= 1) return;
  const int c = std::abs(m);
  if (c < 1 || c > 6) return;
  const commands::FilterSetRow* col = selection::column(s, c);
  if (!col || col->kind_caption.compare(0, 4, "座標") != 0) return;
  selection::ColumnLook& look = s.bar.look[static_cast<std::size_t>(c)];
  if (j == kRed || j == kBlue) {
    s.bar.back_color = s.nodes.panel.panel2_colour;
    look.label_font = j;
    look.panel_color = j;
  } else {
    // A reset while only global axes are shown: the column's own look, the
    // marked column's colour only on the marked column (a run's reset marks none).
    s.bar.back_color = -1;
    look.label_font = 0;
    look.panel_color = selection::panel_colour(s, c);
  }
}

void set_ent_f_reset(Session& s) {
  // Negative numbers pass the colour guard in set_ent_f, so columns 1 to 6 are handled even when
  // no tint is in force.
  for (int m = -1; m >= -6; --m) set_ent_f(s, m);
}

void f4_edit_setClick(Session& s) {
  selection::edit_box_set_to(s, s.bar.j_edit_target);
  app::WaitTime_2(s, 0.3);
  selection::EditStrip& strip = s.bar.strip;
  strip.set_pressed = false;
  KV_GCC12_FALSE_RESTRICT(std::string t = " " + model::number_text(script::Buf_To_Float(s, 0, strip.min_text)) + " ～ " +
                  model::number_text(script::Buf_To_Float(s, 0, strip.max_text));)
  if (strip.mid_shown) t += " - " + model::number_text(script::Buf_To_Float(s, 0, strip.mid_text));
  s.status.status_bar3_panel1 = t;
}

void set_min_max_f4Click(Session& s, int index) {
  s.bar.strip.placement = index;
  edit_box_place_length(s);
}

void Edit2DClick(Session& s) {
  const results::ContourState& c = s.contour;
  if (!model::Intcheck_s1(c.edit2d + c.edit3d)) return;
  // Starting from the digits in force makes an empty box count as unchanged, because to_int then
  // leaves the value alone.
  int w = c.num_width, d = c.num_decimals;
  to_int(c.edit2d, w);
  to_int(c.edit3d, d);
  if (w != c.num_width || d != c.num_decimals) s.win.form.keta_raised = true;
}

bool Edit_input_fileClick(Session& s) {
  std::string& box = s.script.input_file_text;
  if (box.size() < 4) return false;
  // For a box ending in ".DAT" the filter becomes "Input files (*.DAT)|*.dat", and a picked
  // "m.Dat" is accepted since case is ignored.
  const std::string ext = box.substr(box.size() - 4);
  std::string lower = ext;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  OpenRequest r;
  r.filter = "Input files (*" + ext + ")|*" + lower;
  r.filter_index = 1;
  const std::string& folder = s.app.settings.data_folder;
  // The error_code overload keeps is_directory from throwing; a folder that can't be resolved or
  // read just leaves the dialog without an initial folder.
  std::error_code ec;
  if (const auto native = platform::to_native_path(folder, s.app.drive_root); native && std::filesystem::is_directory(*native, ec))
    r.initial_folder = folder;
  const std::optional<std::string> path = ask_file_to_open(s, r);
  if (!path || path->size() < 4 || !model::equal_ignoring_case(path->substr(path->size() - 4), ext)) return false;
  // The extension goes last again, in its old spelling, so the next click can read it from the
  // final four characters.
  box = *path + " 拡張子=" + ext;
  s.script.input_file_font = 0;
  return true;
}

bool Label6Click(Session& s) {
  MainForm& f = s.win.form;
  if (!sw(s, Ctl::P_Prem).checked || !f.keta_raised) return false;
  f.keta_colour = model::RColor(155, 100, 0);
  // The pump and the wait stand between the colour change and the redraw, so the working colour
  // has a chance to appear first.
  s.ui.pump();
  app::WaitTime_2(s, 0.1);
  app::kakudai_Idou(s);
  f.keta_colour = swatch_colour(s.view_panel.colours, 5);
  f.keta_raised = false;
  return true;
}

void StatusBar1Click(Session& s) { s_set(s, sw(s, Ctl::spanel_1).checked ? 3 : 1); }

bool j_onof_pClick(Session& s, int index) {
  // The choice is stored before the checks, so it holds whether or not the notice appears.
  s.app.settings.fluid_output = index;
  if (index != 1 || !shown(s, Ctl::Set_Whole_Style)) return false;
  const auto& zone = s.model.face_zone;
  // An empty table counts as size 0, so with a face limit of 5000 the notice is shown.
  const int sized = zone.empty() ? 0 : zone[0][0];
  place(s, Ctl::Edit11).visible = false;
  if (sized >= std::abs(s.model.caps.face_limit)) return false;
  s.ui.notice(s.app.eng_mode ? "Please　Restart Kestrovan" : "Kestrovan を一度終了させ、再起動が必須です");
  return true;
}

}  // namespace kv::app
