/*
 * Runs the controls of the separate parameter window and keeps them in step with the main row.
 * Builds go by way of that row: the window's box texts are copied to it first, then the handlers
 * in kv::params take over. Clicks in the grids set the shared current row and column and choose
 * the line through Combo_set2. read_para_click reads a parameter file, runs the script with it and
 * makes the file the comparison's reference, while cancel_mp puts a recorded value back and builds
 * through the same button path. Lines and boxes count from 1 but w.row and w.col from 0, hence the
 * added or subtracted ones.
 */
#include "params/form17.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "common/settings_record.h"
#include "common/view_panel_state.h"
#include "common/view_rotation.h"
#include "common/waits.h"
#include "common/window_asks.h"
#include "editor/run_modes.h"
#include "editor/script_files.h"
#include "script/info_state.h"
#include "params/window_asks.h"
#include "model/index.h"
#include "model/numbers.h"
#include "model/view_transform.h"
#include "model/waits.h"
#include "script/output_plan.h"
#include "output/save.h"
#include "params/build.h"
#include "params/compare.h"
#include "params/grids.h"
#include "params/hints.h"
#include "params/launch_mark.h"
#include "common/params_state.h"
#include "params/row_layout.h"
#include "params/values.h"
#include "platform/paths.h"
#include "run/run_start.h"
#include "session/session.h"
#include "solver/marker.h"

namespace kv::params::form17 {
namespace {

using script::kParaCells;


// The view projected again and drawn with the values applied.
void redraw_model(Session& s) {
  auto& rot = s.view_panel.geo.rec.view_rot;
  rot[1][3] = -10000000;
  // The stored angles are handed back unchanged, so the view is projected again without being
  // turned.
  app::Kaiten(s, rot[1][1], rot[2][1], rot[3][1]);
  s.ui.request_redraw();
}

}  // namespace

void FormCreate(Session& s) {
  ParamsState& ps = s.params;
  ParamWindow& w = ps.window;
  for (int k = 1; k <= 5; ++k) ps.kai[z(k)] = 0;
  // emove1 doubles as the drag state: a value above -10 means that no drag is going on, so mouse
  // moves are ignored.
  w.emove1 = 200;
  // Mouse positions above this y are ignored by the drag. With 10000 the limit lies below the
  // grid, which turns the drag off in that edition.
  w.emove5 = s.app.edition == Edition::RNVetch ? 10000 : 10;
  w.panel4.visible = false;
  w.edit0.left = 3;
  w.gpanel.left = 25;
  // The design places: boxes on top, the buttons under them, the grids below.
  w.edit0.top = 2;
  for (int k = 1; k <= kParaCells; ++k) w.edit[z(k)] = RowControl{0, 2, 42, 21, false};
  // The tops are chained: boxes at 2 with height 21 put this button at 24, and the other buttons
  // copy it. The boxes must therefore be placed first.
  w.button1.top = w.edit[1].top + w.edit[1].height + 1;
  for (RowControl* b : {&w.teisi, &w.button4, &w.button8, &w.save, &w.uwagaki, &w.para_read}) b->top = w.button1.top;
  w.save.left = w.g1.box.left = w.g1.box.top = 3;
  w.kinkyuu.top = w.edit[1].top + 2;
  modern_set(s, false);
  if (s.app.eng_mode) w.caption = "Parameters";
}

// A box shows only if the main row shows it, its column exists and the line belongs to the chosen
// tab. A combo index of 0 fails line_passes and hides them all; hidden boxes keep their old text.
void Edit_Form1_to_Form17(Session& s) {
  ParamsState& ps = s.params;
  ParamWindow& w = ps.window;
  w.edit0.visible = false;
  for (int k = 1; k <= kParaCells; ++k) {
    RowControl& e = w.edit[z(k)];
    e.visible = ps.row.edit[z(k)].visible && k <= w.value_columns && line_passes(s, ps.row.combo_index);
    if (e.visible && ps.row.edit[z(k)].visible) w.edit_text[z(k)] = ps.row.edit_text[z(k)];
  }
}

void Edit_Form17_to_Form1(Session& s) {
  ParamsState& ps = s.params;
  ParamWindow& w = ps.window;
  w.edit0.visible = false;
  // A box hidden in either window is skipped, so stale text in a hidden box cannot overwrite the
  // row's value.
  for (int k = 1; k <= kParaCells; ++k)
    if (w.edit[z(k)].visible && ps.row.edit[z(k)].visible) ps.row.edit_text[z(k)] = w.edit_text[z(k)];
  w.edit0.visible = true;
}

void EditChange(Session& s, int k, const std::string& text) {
  if (k < 1 || k > kParaCells) return;
  ParamsState& ps = s.params;
  ps.window.edit_text[z(k)] = text;
  // Boxes 1..5 follow the main row's visibility, 6..10 their own.
  const bool copy = k <= 5 ? ps.row.edit[z(k)].visible : ps.window.edit[z(k)].visible;
  if (copy) ps.row.edit_text[z(k)] = text;
}

void EditClick(Session& s, int k) {
  if (k < 1 || k > kParaCells) return;
  ParamWindow& w = s.params.window;
  w.col = k - 1;
  // grid_pick gives the current column's box another colour than white, so a click on the box that
  // is already current goes no further than setting the column.
  if (w.edit_colour[z(k)] == kWhite) edit_click(s, w.row, w.col + 100);
}

void stringgrid1Click(Session& s, int row) {
  ParamWindow& w = s.params.window;
  // The inner max keeps the upper bound at 0 for an empty grid; clamp needs a lower bound that is
  // not above the upper one.
  const int r = std::clamp(row, 0, std::max(w.g2.rows - 1, 0));
  w.label_row = w.row = r;
  w.edit0_text = r < w.g1.rows ? w.g1.at(0, r) : std::string();
  Combo_set2(s, r + 1);
}

void stringgrid2Click(Session& s, int row, int col) {
  ParamWindow& w = s.params.window;
  w.label_row = w.row = std::clamp(row, 0, std::max(w.g2.rows - 1, 0));
  // The column is set before grid_pick, which highlights the box at w.col + 1 and reads the repeat
  // cells there.
  w.col = std::clamp(col, 0, std::max(w.g2.cols - 1, 0));
  Combo_set2(s, w.row + 1);
  w.edit0_text = w.row < w.g1.rows ? w.g1.at(0, w.row) : std::string();
  grid_pick(s, 2);
  edit_click(s, w.row, w.col + 100);
}

// The column is left alone, so the same column stays current in the newly chosen row.
void StringGridcClick(Session& s, int row) {
  ParamWindow& w = s.params.window;
  w.label_row = w.row = std::clamp(row, 0, std::max(w.g2.rows - 1, 0));
  Combo_set2(s, w.row + 1);
  w.edit0_text = w.row < w.g1.rows ? w.g1.at(0, w.row) : std::string();
  grid_pick(s, 2);
}

void Button1Click(Session& s) {
  Edit_Form17_to_Form1(s);
  // The qualifier is needed: a plain Button1Click would find this function itself and recurse. The
  // copy above comes first because the build starts from the main row.
  params::Button1Click(s);
}

void Button4Click(Session& s) {
  Edit_Form17_to_Form1(s);
  params::Button4Click(s);
}

void Button8Click(Session& s) {
  Edit_Form17_to_Form1(s);
  params::Button8Click(s);
}

void read_para_click(Session& s) {
  ParamsState& ps = s.params;
  script::ScriptState& st = s.script;
  if (!editor::keikoku_jikkou_read_para(s)) return;
  // 2. The suffix from the information window's box when none is set.
  if (st.para_suffix[0].size() <= 2 && s.info.para_suffix_bg != kWhite) {
    st.para_suffix[0] = s.info.para_suffix;
    // A suffix under three characters would make a filter that lets through nearly anything, so
    // the read ends here.
    if (st.para_suffix[0].size() < 3) return;
  }
  // 3.
  const std::string& s1 = st.para_suffix[0];
  const std::string& s2 = st.para_suffix[1];
  std::string filter, initial_folder;
  const char* edition = s.app.edition == Edition::RNVetch       ? "RN-Vetch"
                        : s.app.edition == Edition::QLarinMesh ? "Q-Larin-Mesh"
                                                               : "Kestrovan";
  filter = std::string(edition) + " Parameter files (*" + s1 + ")|*" + s1;
  if (s1.size() > 7 && s2.size() > 7)
    filter = "Parameter-1 (*" + s1 + ")|*" + s1 + "| Parameter-2 (*" + s2 + ")|*" + s2;
  const std::string& folder = s.app.settings.data_folder;
  std::error_code ec;
  // The folder is offered only if it exists on this machine; the error_code form reports a failed
  // look-up as false and does not throw.
  if (const auto native = platform::to_native_path(folder, s.app.drive_root); native && std::filesystem::is_directory(*native, ec))
    initial_folder = folder;
  // 4-5.
  ps.window.para_read_pressed = ps.k_set;
  st.read_para_kesto = true;
  const std::optional<std::string> path = app::ask_main_window(s, &MainWindowAsks::open_file, filter, initial_folder);
  if (!path) return;
  // 6-8.
  ps.reader_mode = ReaderMode::CommandRead;
  app::ask_main_window(s, &MainWindowAsks::forget_post_window);
  if (st.script_slot[1] != st.script_slot[0] && st.macrok6) st.script_slot[1] = st.script_slot[0];
  if (ps.seams.read_para_file) ps.seams.read_para_file(s, *path, false);
  // 9-11. The script runs with the values just read.
  editor::Renzoku_c(s, ps.row.renzoku.visible ? 1 : 3);
  st.kari_mode = true;
  s.output.save_flag[0] = false;
  if (const auto& mark = s.part<LaunchMark>().mark) mark(s, st.script_slot[1]);
  // A stop pressed earlier leaves this flag set, so it is cleared just before the run starts.
  s.app.stop_flag = false;
  script::Trace_Shokica(s, true);
  script::Macro_jikkou(s);
  // 12-13.
  s.view_panel.draw_mode = 1;
  kekka_hyouji(s);
  // Comes after the run so that the grids are filled from the values the script ended with.
  h_set(s);
  ps.window.para_read_pressed = false;
  st.read_para_kesto = false;
  // 14. The file just read becomes the comparison's reference.
  set_hikaku(s, *path);
  output::location_check(s, "*" + *path, nullptr);
}

void Para_ReadClick(Session& s) {
  jyousuu_shokika_para(s);
  read_para_click(s);
}

// Three conditions must hold together for the press to be ignored: with 80 nodes, the button shown
// and no solver banner nothing happens, while 101 nodes are enough to let it through.
void TeisiClick(Session& s) {
  // A small idle model has nothing to stop: the main window's build button
  // is shown only while no build or run is going on.
  if (s.model.node_count <= 100 && s.params.row.button4.visible && !s.status.solver_banner_shown) return;
  solver::Teisi_Push(s, true);
  s.app.stop_flag = true;
  s.output.save_flag[0] = false;
  s.model.resort_faces = true;
  // busy stays: the stopped operation releases it as it unwinds, so no
  // second build can start inside the first.
}

void GPanelMouseDown(Session& s, int x, int y) {
  ParamWindow& w = s.params.window;
  if (y < w.emove5 || y > w.g2.box.top + w.g2.box.height) return;
  if (std::abs(x - w.g2.box.left) > 10) return;
  // The negated position marks the drag as started: a press at x 270 stores -270, which passes the
  // -10 test in the move and release handlers.
  w.emove1 = -x;
  w.dragging_look = true;
}

void GPanelMouseMove(Session& s, int x, int y) {
  ParamWindow& w = s.params.window;
  if (y < w.emove5 || y > w.g2.box.top + w.g2.box.height || w.emove1 > -10) return;
  // Only a preview of the new boundary; size_set works out the final places on release. With x
  // 300, the name grid at 3 and a mark column 15 wide, the marks go to 284 and the name grid
  // becomes 281 wide.
  w.g2.box.left = x;
  if (w.gc.box.visible) {
    w.gc.box.left = x - 1 - w.gc.box.width;
    w.g1.box.width = w.gc.box.left - w.g1.box.left;
  } else {
    w.g1.box.width = x - w.g1.box.left - 2;
  }
}

void GPanelMouseUp(Session& s, int x, int y) {
  ParamWindow& w = s.params.window;
  if (y < w.emove5 || y > w.g2.box.top + w.g2.box.height || w.emove1 > -10) return;
  // One drag widens the name column by at most 40 px and narrows it by at most 80.
  const std::string box = app::ask_main_window(s, &MainWindowAsks::size_box, SizeBox::NameColumn);
  const int stored = model::Intcheck_s1(box) && box.size() <= 6 ? std::stoi(box) : 270;
  // A position that is not negative ends the drag, since later moves fail the -10 test.
  w.emove1 = x;
  // From a stored 270, a release at 400 gives 310 and one at 100 gives 190. The width goes into
  // the size box before size_set, which reads it from there.
  app::ask_main_window(s, &MainWindowAsks::set_size_box, SizeBox::NameColumn, std::to_string(std::clamp(x, stored - 80, stored + 40)));
  size_set(s);
  w.dragging_look = false;
}

void modern_set(Session& s, bool modern) {
  s.params.window.modern = modern;
  s.app.settings.param_modern = modern;
}

void pStyleClick(Session& s) { modern_set(s, !s.params.window.modern); }

void Panel4Click(Session& s) { s.params.window.stay_on_top = !s.params.window.stay_on_top; }

void Panel6Click(Session& s) {
  if (s.params.mode == ParaMode::WindowAndBox) para_nomiClick(s);
  else para_tomoClick(s);
}

void FormClose(Session& s) {
  s.params.mode = ParaMode::Hidden;
  s.params.param_window_shown = false;
  s.ui.request_redraw();
}

// The two labels are halves of one word and change together; any other pairing is left as it is.
void kirikae(Session& s) {
  ParamWindow& w = s.params.window;
  if (w.label3 == "固" && w.label4 == "定") {
    w.label3 = "可";
    w.label4 = "変";
  } else if (w.label3 == "可" && w.label4 == "変") {
    w.label3 = "固";
    w.label4 = "定";
  }
}

// para_hist_copy is the position in the records. Redo raises it before the record is read and undo
// lowers it afterwards, so an undo applies the record the position stands on.
void cancel_mp(Session& s, int jpm, double wait_s) {
  ParamsState& ps = s.params;
  ParamWindow& w = ps.window;
  // 1-2. The lowered button is the lock that keeps the application unrecorded.
  if (jpm == 1) {
    ++ps.para_hist_copy;
    ps.redo_pressed = true;
  } else {
    ps.undo_pressed = true;
  }
  if (wait_s > 0) app::WaitTime_2(s, wait_s);
  // 3-4.
  int N = std::min(ps.para_hist_copy, kUndoLast);
  // Kept between 1 and the number of records: a position of 12 with 9 records uses record 9, and a
  // position of 0 uses record 1.
  N = std::max(std::min(N, ps.para_hist_no), 1);
  const auto& rec = ps.para_undo[z(N)];
  // Records hold floating values: the cell in 2, the line in 3 and the parameter value in 4, so
  // the two positions are rounded back to integers.
  const int k = static_cast<int>(model::round_half_even(rec[2]));
  const int L = static_cast<int>(model::round_half_even(rec[3]));
  // A record left from an earlier run may name a cell that holds no parameter now.
  const bool live = L >= 1 && L <= std::min(s.script.para_line_count, script::kParaLines) && k >= 1 &&
                    k <= kParaCells && !s.script.para_name[z(L)][z(k)].empty();
  if (live) {
    // 5-8.
    Combo_set2(s, L);
    // The line is chosen first, so the value goes into a box of that line and Combo_to_jyousuu
    // then applies it.
    if (w.edit[z(k)].visible) EditChange(s, k, model::number_text(rec[4]));
    Combo_to_jyousuu(s);
    // The model follows the value put back: built again with it, as the
    // window's build button does (the lowered button keeps the build's own
    // application from recording itself).
    if (!s.script.busy) Button1Click(s);
    redraw_model(s);
    h_set(s);
  }
  // 9-12.
  if (jpm != 1) --ps.para_hist_copy;
  // Undoing record 1 hides the undo button, as nothing lies before it; a redo shows it again if
  // undo is enabled. Redo hides on reaching the newest record.
  ps.undo_shown = (N == 1 && jpm != 1) ? false : ps.undo_enabled;
  if (N == ps.para_hist_no && jpm == 1) ps.redo_shown = false;
  // Must stay after the build above: the lowered buttons are what keeps that build from adding a
  // record of its own.
  ps.undo_pressed = ps.redo_pressed = false;
}

}  // namespace kv::params::form17
