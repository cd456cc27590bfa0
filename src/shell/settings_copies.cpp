/*
 * Moves the program's settings between the live session, a settings record and a series of
 * numbered files. A save collects the session into the record, turns it into text, writes that as
 * the copy after the newest and only then deletes old copies. A read first refreshes the record
 * from the session, lets the file's values replace what they cover, and hands the result back to
 * the session, the view and the panels. The start-up reading repeats this with older copies first,
 * so that a later pass overlays an earlier one. Start-up scripts that are absent or outdated give
 * way to the installation's.
 */
#include "shell/settings_copies.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

#include "commands/selection/selection_state.h"
#include "flows/solver_setup.h"
#include "common/view_panel_state.h"
#include "help/info_window.h"
#include "main_window/font_sizes.h"
#include "main_window/launch_entries.h"
#include "main_window/window_calls.h"
#include "shell/prepost_panel.h"
#include "main_window/start_panel.h"
#include "model/numbers.h"
#include "model/text.h"
#include "model/waits.h"
#include "params/form17.h"
#include "common/params_state.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "run/trace_interval.h"
#include "selection/bar_state.h"
#include "shell/shell_state.h"
#include "solver/install_detect.h"
#include "solver/run_history.h"
#include "solver/solver_panel.h"
#include "solver/solver_state.h"
#include "view_control/view_steps.h"

namespace kv::app {
namespace fs = std::filesystem;

namespace {

// Cuts the last four characters, taken to be ".ini", so "set.ini" gives "set". Wsetfile_F2 tests
// for that ending before it saves; a name shorter than four characters stays whole.
std::string stem_of(const fs::path& base) {
  std::string name = base.filename().string();
  return name.size() >= 4 ? name.substr(0, name.size() - 4) : name;
}

bool exists_file(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

bool cp932_exists(const Session& s, const std::string& cp932, bool folder) {
  auto native = platform::to_native_path(cp932, s.app.drive_root);
  if (!native) return false;
  std::error_code ec;
  return folder ? fs::is_directory(*native, ec) : fs::is_regular_file(*native, ec);
}

SettingsEdition settings_edition(Edition e) {
  switch (e) {
    case Edition::QLarinMesh: return SettingsEdition::QLarinMesh;
    case Edition::RNVetch: return SettingsEdition::RNVetch;
    case Edition::Main: break;
  }
  return SettingsEdition::Main;
}

// The path box of each solver kind 1..11 and the radio that chooses it.
struct SolverKind {
  // Returns a reference into the session, so one table serves both directions:
  // solvers_from_session reads through it and solvers_to_session assigns through it.
  std::string& (*box)(Session&);
  solver::SolverRadio radio;
};
// Entry 0 is a filler that lets the kind number index the table directly; its box is null, so
// loops must start at 1. Kinds 3 and 11 have no radio and can therefore never be the chosen
// solver.
const SolverKind kSolverKinds[12] = {
    {nullptr, solver::SolverRadio::None},
    {[](Session& s) -> std::string& { return s.solver.install.e_nei; }, solver::SolverRadio::Nei},
    {[](Session& s) -> std::string& { return s.solver.panel.e_nis; }, solver::SolverRadio::Nisa},
    {[](Session& s) -> std::string& { return s.solver.calculix.e_spooles; }, solver::SolverRadio::None},
    {[](Session& s) -> std::string& { return s.solver.panel.e_marc; }, solver::SolverRadio::Marc},
    {[](Session& s) -> std::string& { return s.solver.e_abaq; }, solver::SolverRadio::Abaqus},
    {[](Session& s) -> std::string& { return s.solver.calculix.e_cal; }, solver::SolverRadio::Calculix},
    {[](Session& s) -> std::string& { return s.solver.install.e_front; }, solver::SolverRadio::Front},
    {[](Session& s) -> std::string& { return s.solver.panel.e_elf; }, solver::SolverRadio::Elf},
    {[](Session& s) -> std::string& { return s.solver_pick.foam_tools_folder; }, solver::SolverRadio::Blue},
    {[](Session& s) -> std::string& { return s.solver_pick.e_qlarin; }, solver::SolverRadio::Qlarin},
    {[](Session& s) -> std::string& { return s.solver.foam_install.esi_folder; }, solver::SolverRadio::None},
};

void solvers_from_session(Session& s) {
  solver::installed(s);
  SettingsFile& f = s.app.settings;
  for (std::size_t k = 1; k <= 11; ++k) {
    SolverLines& l = f.solvers[k];
    // Without the None test, kinds 3 and 11 would both count as chosen whenever no radio is
    // picked, since None would equal None.
    l.chosen = kSolverKinds[k].radio != solver::SolverRadio::None && s.solver_pick.radio == kSolverKinds[k].radio;
    l.install_sel = s.solver.install.solver_install_sel[k];
    l.path_box = kSolverKinds[k].box(s);
    l.other_path = s.solver.panel.solver_other_path[k];
  }
}

// The solver lines back on the set-up panel, the stored choices shown.
void solvers_to_session(Session& s) {
  // A read after the start-up replaces what the detection found: it is made first.
  solver::installed(s);
  const SettingsFile& f = s.app.settings;
  solver::FoamInstall& fi = s.solver.foam_install;
  for (std::size_t k = 1; k <= 11; ++k) {
    const SolverLines& l = f.solvers[k];
    // Nothing is cleared here: with no line chosen the present radio stays, and if several lines
    // are marked the highest kind wins because it is assigned last.
    if (l.chosen && kSolverKinds[k].radio != solver::SolverRadio::None) s.solver_pick.radio = kSolverKinds[k].radio;
    s.solver.install.solver_install_sel[k] = l.install_sel;
    kSolverKinds[k].box(s) = l.path_box;
    s.solver.panel.solver_other_path[k] = l.other_path;
  }
  // path_marked is set by read_settings_text only when the stored path was found on disk. vtk_e1
  // counts from 1 and items from 0, so entry 1 goes to item 0, and below entry 2 to item 1.
  if (f.solvers[9].path_marked) {
    fi.items[0] = f.vtk_e1[1];
    fi.blue_bg = model::RColor(205, 205, 255);
    fi.blue_font = model::RColor(0, 0, 255);
  }
  if (f.solvers[11].path_marked) {
    fi.items[1] = f.vtk_e1[2];
    fi.esi_bg = model::RColor(205, 255, 205);
    fi.esi_font = model::RColor(0, 128, 0);
  }
  app::set_copy_wait(s, f.bch_wait);
  solver::solve_set_b(s);
}

// The state other owners keep, into the struct and back.
void settings_from_session(Session& s) {
  // Runs before a read as well as before a write. Before a read it matters because the file may
  // lack a field or hold an unreadable one; the record then keeps the session's present value and
  // settings_to_session puts the same value back.
  SettingsFile& f = s.app.settings;
  f.version = s.app.program_version;
  f.param_modern = s.params.window.modern;  // the parameter window's pStyle
  f.gokan_c = compat_level(s);
  f.par_heat_s = s.params.heat.par_heat_s;
  f.par_shoki_ondo_rv = s.params.heat.par_shoki_ondo_rv;
  f.param.left = s.params.window_left;
  f.param.top = s.params.window_top;
  f.f1 = main_window_rect(s);
  // The view's steps and angles as the view uses them.
  f.rot_step = step_value(s, 1);
  f.move_step = step_value(s, 2);
  f.zoom = step_value(s, 3);
  for (std::size_t a = 1; a <= 3; ++a) f.view_rot[a] = s.view_panel.geo.rec.view_rot[a][1];
  const ColourSettings& c = s.view_panel.colours;
  f.design_rgb = c.design_rgb;
  for (int t = 1; t <= kThemes; ++t)
    for (int k = 13; k <= 45; ++k) f.palette[static_cast<std::size_t>(t)][static_cast<std::size_t>(k)] = c.palette_tab[static_cast<std::size_t>(k)][static_cast<std::size_t>(t)];
  const model::DrawLook& look = s.view_panel.look;
  f.con_bar = look.contrast;
  // The view counts this choice from 1 and the record from 0: 3 in the view is stored as 2.
  // settings_to_session adds the 1 again after holding the value to 0..3.
  f.shade_xyz = look.shade_xyz - 1;
  f.shell_ucolor = look.same_colour ? 0 : 1;
  f.xjiku_combo = s.view_panel.x_axis_red ? 1 : 0;
  f.design_combo = c.dialog.design_combo;
  f.design_color = c.dialog.design_color;
  // The size boxes: the widths as numbers, the parameter widths as texts.
  const SizeBoxes& b = size_panel_boxes(s);
  // At most nine digits are converted, since std::stoi throws beyond the int range; 999999999
  // still fits. A box with other text leaves the field at its earlier number.
  for (const auto& [box, field] : {std::pair{&b.edit20, &f.edit20}, {&b.edit21, &f.edit21}})
    if (model::Intcheck_s1(*box) && box->size() <= 9) *field = std::stoi(*box);
  f.edit40 = b.edit40, f.edit39 = b.edit39, f.edit41 = b.edit41, f.edit38 = b.edit38, f.edit42 = b.edit42;
  f.edit_hika = b.edit_hika;
  f.draw_interval = script::Get_kankaku(s);
  // The filter bar's column count, as the size panel's count box shows it.
  if (s.bar.columns >= 1) f.filter_columns = s.bar.columns;
  // Each column's kind, min, max, middle and mode texts.
  for (std::size_t r = 1; r <= 6; ++r) {
    const commands::FilterSetRow& c = s.sel.filter_rows.row[r];
    f.filter_rows[r] = {c.kind_caption, c.min_text, c.max_text, c.mid_text, c.mode_caption};
  }
  solvers_from_session(s);
}

void settings_to_session(Session& s) {
  const SettingsFile& f = s.app.settings;
  set_compat_level(s, f.gokan_c);
  if (f.param_modern) params::form17::modern_set(s, true);
  s.params.heat.par_heat_s = f.par_heat_s;
  s.params.heat.par_shoki_ondo_rv = f.par_shoki_ondo_rv;
  s.params.window_left = f.param.left;
  s.params.window_top = f.param.top;
  place_main_window(s, f.f1);
  ColourSettings& c = s.view_panel.colours;
  c.design_rgb = f.design_rgb;
  for (int t = 1; t <= kThemes; ++t)
    for (int k = 13; k <= 45; ++k) c.palette_tab[static_cast<std::size_t>(k)][static_cast<std::size_t>(t)] = f.palette[static_cast<std::size_t>(t)][static_cast<std::size_t>(k)];
  model::DrawLook& look = s.view_panel.look;
  look.contrast = f.con_bar;
  look.shade_xyz = std::clamp(f.shade_xyz, 0, 3) + 1;
  look.same_colour = f.shell_ucolor == 0;
  s.view_panel.x_axis_red = f.xjiku_combo == 1;
  c.dialog.design_combo = f.design_combo;
  c.dialog.design_color = f.design_color;
  fill_size_panel_boxes(s, size_boxes_of(f));
  const SizeBoxes& b = size_panel_boxes(s);
  script::kankaku_set(s, f.draw_interval == 0 ? 50 : f.draw_interval);
  s.bar.edit20 = b.edit20;
  s.bar.edit21 = b.edit21;
  // The rows read: kind, min, max and mode (the middle text is not put
  // back); the column count rebuilds the columns from these kinds.
  for (std::size_t r = 1; r <= static_cast<std::size_t>(std::clamp(f.filter_columns, 0, 6)); ++r) {
    const FilterRow& row = f.filter_rows[r];
    // Empty means that the record has no row here, so the present one stays. A row read with a
    // blank kind does not stop here, because the reader stores one space for an empty part.
    if (row.combo.empty()) continue;
    commands::FilterSetRow& c = s.sel.filter_rows.row[r];
    c.kind_caption = row.combo;
    c.min_text = row.min;
    c.max_text = row.max;
    c.mode_caption = row.mode;
  }
  solvers_to_session(s);
}

// "program files" beginning at the third to fifth character of a long path.
bool progra_check(std::string_view p) {
  // The match is sought at offsets 2, 3 and 4. In "C:\Program Files\x" the drive, colon and
  // backslash take three characters, so it is found at offset 3. Reset_kidou_file uses this to
  // prefer scripts outside that folder.
  if (p.size() <= 14) return false;
  for (std::size_t at : {2u, 3u, 4u})
    if (p.size() >= at + 13 && model::equal_ignoring_case(p.substr(at, 13), "program files")) return true;
  return false;
}

std::string shown_name(const fs::path& p) {
  return platform::from_native_path(p).value_or(platform::utf8_to_cp932_lossy(p.string()));
}

bool has_mark(std::initializer_list<const std::string*> texts) {
  for (const std::string* t : texts)
    if (t->find('*') != std::string::npos) return true;
  return false;
}

}  // namespace

// Lists the folder once and sorts the numbers it accepts. A folder that cannot be opened gives an
// empty list, which callers treat like a folder without copies.
std::vector<int> settings_copy_numbers(const fs::path& base) {
  std::vector<int> found;
  const std::string stem = stem_of(base) + "_";
  const std::string whole = base.filename().string();
  std::error_code ec;
  for (fs::directory_iterator it(base.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name == whole) {
      found.push_back(0);
      continue;
    }
    // The length test demands at least one character between "_" and ".ini", so digits[0] below
    // exists. For base set.ini, "set_12.ini" passes with "12", while "set_.ini" and
    // "set_12.ini.bad" do not.
    if (name.size() <= stem.size() + 4 || name.compare(0, stem.size(), stem) != 0 ||
        name.compare(name.size() - 4, 4, ".ini") != 0)
      continue;
    const std::string_view digits(name.data() + stem.size(), name.size() - stem.size() - 4);
    // Copy k is written without leading zeros; int holds any count a
    // program could write.
    if (digits[0] == '0' || digits.size() > 9) continue;
    int k = 0;
    auto r = std::from_chars(digits.data(), digits.data() + digits.size(), k);
    // The whole text must be a number. "set_100k.ini" stops at the k and is left out, which keeps
    // the keepsakes of Wsetfile_F2 from being read, counted or pruned.
    if (r.ec == std::errc() && r.ptr == digits.data() + digits.size()) found.push_back(k);
  }
  // A directory listing has no promised order, yet callers take back() as the newest copy and
  // delete_all_setf2 stops at the first number above 1000.
  std::sort(found.begin(), found.end());
  return found;
}

fs::path settings_copy_path(const fs::path& base, int k) {
  if (k <= 0) return base;
  return base.parent_path() / (stem_of(base) + "_" + std::to_string(k) + ".ini");
}

int settings_keep_count(int history_count) { return history_count >= 3 && history_count <= 10 ? history_count : 5; }

NextSettingsCopy Define_Setf2_next(const fs::path& base, int keep) {
  const std::vector<int> have = settings_copy_numbers(base);
  NextSettingsCopy next{base, {}};
  if (have.empty()) return next;
  const int last = have.back();
  next.path = settings_copy_path(base, last + 1);
  // With copies 0 to 7 and keep 5, last is 7: copy 8 is written and those from 0 to 7 - 5 + 1 = 3
  // are listed, which leaves 4 to 8, five in all. Numbers more than ten below the newest are not
  // listed.
  if (last >= keep)
    for (int k : have)
      if (k >= std::max(last - 10, 0) && k <= last - keep + 1) next.prune.push_back(settings_copy_path(base, k));
  return next;
}

fs::path Define_Setf2_read(const fs::path& base, int j) {
  const std::vector<int> have = settings_copy_numbers(base);
  if (have.empty()) return base;
  // The step is by number, not by place in the list. If only 3 and 7 exist, j = -2 gives copy 5,
  // which is not there, so callers must test the file. A positive j counts as 0.
  return settings_copy_path(base, std::max(have.back() + std::min(j, 0), 0));
}

fs::path Define_Setf2(Session& s, const fs::path& base, int j) {
  if (j >= 1) return Define_Setf2_next(base, settings_keep_count(s.app.shell.history_count)).path;
  const std::vector<int> have = settings_copy_numbers(base);
  if (have.empty()) return base;
  // The newest number is shown even when j asks for an older copy, so the three calls in
  // Readfile_F2 leave the same text.
  s.app.shell.version_info.w_set = std::to_string(have.back());
  return settings_copy_path(base, std::max(have.back() + j, 0));
}

void delete_all_setf2(Session& s, const fs::path& base) {
  for (int k : settings_copy_numbers(base)) {
    if (k > 1000) break;
    std::error_code ec;
    fs::remove(settings_copy_path(base, k), ec);
  }
  s.app.shell.startup_ok = 0;
}

SettingsContext settings_context(const Session& s, int pass) {
  SettingsContext c;
  c.sw = s.app.screen_width;
  c.sh = s.app.screen_height;
  c.main_client_width = main_window_width(s);
  c.edition = settings_edition(s.app.edition);
  c.pass = pass;
  c.file_exists = [&s](const std::string& p) { return cp932_exists(s, p, false); };
  c.folder_exists = [&s](const std::string& p) { return cp932_exists(s, p, true); };
  c.running_program_path = s.app.program_file.string();
  c.rireki_host = solver::rireki_host(s);
  return c;
}

bool Wsetfile_F2(Session& s) {
  ShellState& sh = s.app.shell;
  const std::string& name = s.app.task_no == -2 ? sh.settings_name_2t : sh.settings_name;
  auto base = platform::native_file_path(name, s.app.drive_root, s.app.folder_listings);
  if (!base || name.size() < 4 || !model::equal_ignoring_case(name.substr(name.size() - 4), ".ini")) return false;
  settings_from_session(s);
  SettingsFile& f = sh.settings;
  if (s.app.edition != Edition::RNVetch) f.macro_h = false;
  for (int k = 1; k <= 11; ++k) {
    SolverLines& l = f.solvers[static_cast<std::size_t>(k)];
    l.install_sel = std::clamp(l.install_sel, 0, 99);
  }
  if (!f.power_shell_enabled) f.power_shell = 0;
  f.par_heat_s_saved = f.par_heat_s;
  const std::string text = write_settings_text(f, settings_context(s, 3));

  const NextSettingsCopy next = Define_Setf2_next(*base, settings_keep_count(sh.history_count));
  std::vector<fs::path> targets{next.path};
  const std::string written = next.path.filename().string();
  // Copy 200 of set.ini also goes out as "set_200k.ini", a name that later pruning passes over.
  // The Task 2 program makes no such extra file.
  if (s.app.task_no != -2 && written.size() >= 6 && written.compare(written.size() - 6, 6, "00.ini") == 0)
    targets.push_back(next.path.parent_path() / (written.substr(0, written.size() - 4) + "k.ini"));
  for (const fs::path& t : targets) {
    std::string why;
    // A failure returns at once, before the pruning loop, so the older copies are still there. If
    // the second target fails, the first has already been written.
    if (!platform::write_file_atomic(t, text, &why)) {
      s.ui.notice(shown_name(t) + (s.app.eng_mode ? " cannot be written: " : " を書き込めません: ") +
                  platform::utf8_to_cp932_lossy(why));
      return false;
    }
  }
  // Old copies go only once the new one is in place.
  for (const fs::path& p : next.prune) {
    std::error_code ec;
    fs::remove(p, ec);
  }
  color_set(s);
  return true;
}

namespace {

// The angles of the settings record into the view.
void view_angles_from_settings(Session& s) {
  for (std::size_t a = 1; a <= 3; ++a) s.view_panel.geo.rec.view_rot[a][1] = s.app.settings.view_rot[a];
}

// One pass; *applied tells whether the file's settings were taken.
bool read_pass(Session& s, const fs::path& file, int pass, bool* applied) {
  // Cleared first, so an early return means not applied. The return value says something else: it
  // is also false for a file that was applied but names too few scripts, and Readfile_F2 needs to
  // tell the two apart.
  if (applied) *applied = false;
  if (!exists_file(file)) return false;
  std::string bytes, why;
  if (!platform::read_file_bytes(file, bytes, &why)) {
    s.ui.notice(shown_name(file) + " : " + platform::utf8_to_cp932_lossy(why));
    return false;
  }
  settings_from_session(s);
  // Q-Larin-Mesh edition: slots 1..4 whose stored script is older than the
  // installation's take the installation's. A slot line that names no script
  // leaves its slot as it was, so the slots are emptied first to see that.
  auto& slots = s.app.settings.kidou_script;
  // Passes below 0 read the Task 2 file, from which read_settings_text takes no scripts, so
  // emptying the slots would have no use there.
  const bool ql_slots = s.app.edition == Edition::QLarinMesh && pass >= 0;
  std::array<std::string, 5> kept;
  if (ql_slots)
    for (std::size_t e = 1; e <= 4; ++e) kept[e] = std::exchange(slots[e], std::string());
  SettingsReadResult r = read_settings_text(bytes, s.app.settings, settings_context(s, pass));
  // Few registered scripts: the angle fields are tinted as a hint.
  if (!r.rejected && ((s.app.edition == Edition::Main && r.scripts_found <= 28) ||
                      (s.app.edition == Edition::QLarinMesh && r.scripts_found == 0)))
    s.part<ViewAnglesTint>().on = true;
  if (ql_slots) {
    for (std::size_t e = 1; e <= 4; ++e) {
      std::string& slot = slots[e];
      // A rejected text leaves the record untouched, so the four slots are still empty and kept
      // puts them back. hikaku_kidou is asked only about an accepted text.
      const bool named = !slot.empty();
      if (!r.rejected && hikaku_kidou(s, slot, static_cast<int>(e))) slot = define_QL_kidou(s, static_cast<int>(e));
      else if (!named) slot = kept[e];
    }
    if (!r.rejected) {
      // The count made by the reader is out of date once slots have been swapped, so it is taken
      // again over all thirty; for this edition two existing scripts are enough.
      r.scripts_found = 0;
      for (std::size_t e = 1; e <= 30; ++e) r.scripts_found += !slots[e].empty() && cp932_exists(s, slots[e], false);
      r.enough_scripts = enough_start_scripts(SettingsEdition::QLarinMesh, r.scripts_found);
    }
  }
  if (r.rejected) {
    if (std::abs(pass) != 3) return false;
    // Kept beside the copies for a look, under a name no reading finds.
    fs::path bad = file;
    bad += ".bad";
    std::error_code ec;
    fs::rename(file, bad, ec);
    std::string m = s.app.eng_mode ? std::string("Please Close Kestrovan and Restart Again.")
                                   : "初期化ミスです　一旦終了後、再起動願います(繰返して改善されない場合、連絡願います) 登録総数=(" +
                                         std::to_string(r.scripts_found) + ")" + shown_name(file);
    if (pass == -3) m += "  Task 2";
    s.ui.notice(m);
    if (!s.app.batch_mode) s.app.shell.startup_ok = 0;
    return false;
  }
  settings_to_session(s);
  // The steps and angles read go into the view, and the step box shows them.
  const SettingsFile& f = s.app.settings;
  // settings_to_session leaves the view's steps and angles alone, so they are set here. Step 2 is
  // not among them, because the reader passes over the saved move step.
  step_value(s, 1) = f.rot_step;
  step_value(s, 3) = f.zoom;
  view_angles_from_settings(s);
  Kpanel_Set(s);
  if (applied) *applied = true;
  // The PrePost panel takes the button and item widths just read.
  Bsize_set(s, -1);
  panel_init_temp(s);
  font_size_set(s, s.app.settings.font_size);
  if (!r.enough_scripts) Reset_kidou_file(s);
  launch_after_settings_read(s, r.reinstall);
  return r.enough_scripts;
}

}  // namespace

bool Readfile_F2x(Session& s, const fs::path& file, int pass) { return read_pass(s, file, pass, nullptr); }

// Goes through the edition's first 5, 4 or 30 slots and replaces a script when the installation's
// own exists and one of the reasons below holds. With no builtin_start_script set, nothing changes
// and the returned count is the same.
int Reset_kidou_file(Session& s) {
  const int n = s.app.edition == Edition::RNVetch ? 5 : s.app.edition == Edition::QLarinMesh ? 4 : 30;
  auto& builtin = s.app.shell.seams.builtin_start_script;
  auto& scripts = s.app.settings.kidou_script;
  // RN-Vetch: an unapplied edit of the parameter window's lower boxes, the
  // view buttons or the bar panels sends every slot back to the installation's.
  const int pending = s.app.edition == Edition::RNVetch ? mihozon_i(s) : 0;
  for (int i = 1; i <= n && builtin; ++i) {
    const std::string b = builtin(s, i);
    if (b.empty() || !cp932_exists(s, b, false)) continue;
    std::string& cur = scripts[static_cast<std::size_t>(i)];
    // A slot is replaced when it is empty, its file is missing, it lies under Program Files while
    // the installation's does not, or hikaku_kidou finds it outdated in the QLarinMesh edition. It
    // also is when only the installation's path passes the Ver15L test and lies outside Program
    // Files, or when pending is 7 to 9.
    const bool replace = cur.empty() || !cp932_exists(s, cur, false) || (progra_check(cur) && !progra_check(b)) ||
                         (s.app.edition == Edition::QLarinMesh && hikaku_kidou(s, cur, i)) ||
                         (!model::bufcheck_buf(cur, "Ver15L") && model::bufcheck_buf(b, "Ver15L") && !progra_check(b)) ||
                         (pending >= 7 && pending <= 9);
    if (replace) cur = b;
  }
  return n;
}

void Readfile_F2(Session& s) {
  ShellState& sh = s.app.shell;
  SettingsFile& f = sh.settings;
  help::haba_takasa(s, true);
  sh.version_info.edit26 = (s.app.eng_mode ? " Init.=" : " 設定=") + std::to_string(s.app.settings_state);
  // Settings that the program writes when it ends need no save by hand.
  app::sw(s, app::Ctl::N38).enabled = s.app.settings_state < 1;
  s.view_panel.panel.hozon_grey = s.app.settings_state >= 1;
  shoki_color_rgb(s.view_panel.colours);
  shoki_color(s.view_panel.colours, 0);
  settings_from_session(s);
  const int sw = s.app.screen_width, shh = s.app.screen_height;
  f.location_teikei = sw < 1300 ? 1 : 0;
  f.rireki = false;
  // The texts go into the session's array too, because a read pass starts with
  // settings_from_session, which copies that array over the solver lines.
  auto& own = s.solver.panel.solver_other_path;
  for (std::size_t k = 2; k <= 4; ++k) own[k].clear();
  own[1] = s.app.eng_mode ? "Double Click and Read Nastran.EXE --> Set" : "ダブルクリックでNASTRAN.EXE読込で設定可";
  for (std::size_t k = 1; k <= 4; ++k) f.solvers[k].other_path = own[k];
  f.f11.left = f.f7.left;
  f.f11.top = f.f7.top + f.f7.height;
  f.design_rgb[0] = 4;
  f.front_adv_keikoku = 2;
  if (sw < 1100) f.button_sizes = {85, 100, 85, 33};
  else if (sw < 1300) f.button_sizes = {90, 105, 90, 35};
  else f.button_sizes = {95, 105, 95, sw <= 1600 ? 36 : 40};
  Bsize_set(s, -1);

  auto base = platform::native_file_path(sh.settings_name, s.app.drive_root, s.app.folder_listings);
  // The newest copy and the two before it: the older ones stand in, in
  // turn, for values a damaged newest copy cannot give.
  const fs::path newest = base ? Define_Setf2(s, *base, 0) : fs::path();
  const fs::path before = base ? Define_Setf2(s, *base, -1) : fs::path();
  const fs::path before_2 = base ? Define_Setf2(s, *base, -2) : fs::path();
  if (base && exists_file(newest)) {
    bool applied = false;
    read_pass(s, before, 2, &applied);
    // With copy 1 or 0 as the newest, both older names come out as copy 0, and the test avoids
    // reading the same file twice.
    if (!applied && before_2 != before) read_pass(s, before_2, 2, &applied);
    Readfile_F2x(s, newest, 3);
    if (s.app.task_no == -2) {
      auto t = platform::native_file_path(sh.settings_name_2t, s.app.drive_root, s.app.folder_listings);
      const fs::path t_newest = t ? Define_Setf2_read(*t, 0) : fs::path();
      if (t && exists_file(t_newest)) {
        Readfile_F2x(s, t_newest, -3);
      } else {
        // The first start of a Task-2 copy: offset from the first copy's windows.
        f.f1.top += 60, f.f1.left += 120, f.f1.width -= 150;
        f.f4.top += 50, f.f4.left += 40, f.f7.top += 50, f.f7.left += 40;
        // The theme moves five up or down, so it differs from the first copy's: 4 becomes 9, 9
        // becomes 14 and 12 becomes 7. The result stays within 1 to 14.
        f.design_rgb[0] = f.design_rgb[0] <= 9 ? std::min(f.design_rgb[0] + 5, 14) : std::max(f.design_rgb[0] - 5, 1);
        f.filter_columns = std::clamp(f.filter_columns - 1, 3, 4);  // from the combo's item index
      }
    }
    // Too few start-up scripts left after reading: the list is rebuilt.
    const int found = kidou_check(s);
    if ((s.app.edition == Edition::Main && found <= 16) || (s.app.edition == Edition::QLarinMesh && found <= 1))
      Reset_kidou_file(s);
  } else {
    f.draw_interval = s.app.edition == Edition::RNVetch ? 2000 : 500;
    f.filter_columns = 3;
    if (s.app.edition != Edition::QLarinMesh) f.filter_columns = sw >= 1500 ? 5 : sw >= 1300 ? 4 : 3;
    f.para_mode = 1;
    f.param.top = f.f1.top + f.f1.height - 200;
    f.param.left = f.f1.left - 50;
    f.f1.top = std::min(f.f1.top, shh / 2);
    f.f1.left = std::min(f.f1.left, sw / 2);
    f.f4.top = shh > 900 ? 70 : 50;
    f.f7.top = f.f4.top;
    f.f7.left = 5;
    f.f4.left = f.f7.left + f.f7.width;
    // Too few scripts at the first start only rebuild the list: an
    // installation may ship fewer examples.
    Reset_kidou_file(s);
    first_start_angles(s);
    settings_to_session(s);
    // The step box shows the steps the view turns and zooms by, from the
    // first start on.
    Kpanel_Set(s);
  }
  if (s.app.edition == Edition::RNVetch) {
    Reset_kidou_file(s);
    define_RN_kidou(s, -1);
  }
  if (s.params.heat.par_heat_s == 0) s.params.heat.par_heat_s = f.par_heat_s = 4;
  // The stored theme is applied with the area swatch picked for editing.
  ColourSettings& c = s.view_panel.colours;
  panel_reset(c);
  c.dialog.selected = 5;
  c.dialog.bevel = 3;
  c.dialog.selected_red = true;
  s.view_panel.combo4_index = c.design_rgb[0];
  c_set(s);
}

void first_start_angles(Session& s) {
  SettingsFile& f = s.app.settings;
  f.view_rot[1] = s.app.edition == Edition::QLarinMesh ? -50 : 10;
  f.view_rot[2] = 160;
}

void turn_to_first_start_angles(Session& s) {
  first_start_angles(s);
  view_angles_from_settings(s);
}

int mihozon_i(const Session& s) {
  const auto& v = s.view_panel.view_box;
  const auto& p = s.app.shell.shutdown.pending;
  const auto& m = s.params.row.edit_text;  // the main window's parameter boxes
  const auto& q = p.param_edit;
  const auto& b = p.view_button;
  const auto& f = p.bar_panel;
  // Each later test overwrites the earlier result, so the highest marked group wins: marks in v[1]
  // and q[6] give 7. Value 10 needs all groups free of marks, while 11 overrides everything.
  // Reset_kidou_file acts on 7 to 9.
  int r = 0;
  if (has_mark({&v[4], &v[5], &v[6]})) r = 2;
  if (has_mark({&v[1], &v[2], &v[3]})) r = 3;
  if (has_mark({&m[1], &m[2], &m[3], &m[4]})) r = 4;
  if (has_mark({&m[5], &m[6], &m[7], &m[8]})) r = 5;
  if (has_mark({&q[1], &q[2], &q[3], &q[4]})) r = 6;
  if (has_mark({&q[5], &q[6], &q[7], &q[8]})) r = 7;
  if (has_mark({&b[1], &b[2], &b[3], &b[4]})) r = 8;
  if (has_mark({&f[1], &f[2], &f[3], &f[4], &f[5], &f[6]})) r = 9;
  if (r == 0 && s.app.shell.capa.shown) r = 10;
  if (p.emergency_shown) r = 11;
  return r;
}

}  // namespace kv::app
