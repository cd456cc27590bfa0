/*
 * Handles the solver settings panel: laying it out, applying, closing and dragging it, picking
 * solver programs in a file dialog, choosing list entries and checking a row. The Session carries
 * everything between handlers: pickers and choices write row texts into s.solver and
 * s.solver_pick, and the solver functions turn those into settings, markers and colours. A picker
 * tests the chosen name before it stores a path. A check typically selects the solver's radio,
 * tests the files on disk, marks its button as pressed and reports through s.ui. Many handlers
 * call solver::installed before they read a row, and new ones that depend on a row should keep
 * that order.
 */
#include "flows/solver_setup.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "common/editor_state.h"
#include "common/settings_record.h"
#include "common/shell_asks.h"
#include "common/waits.h"
#include "import/reader_state.h"
#include "main_window/english_texts.h"
#include "main_window/main_form.h"
#include "main_window/window_calls.h"
#include "model/path_names.h"
#include "model/solver_codes.h"
#include "model/text.h"
#include "model/waits.h"
#include "platform/english_words.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "session/session.h"
#include "solver/batch_make.h"
#include "solver/calculix_setup.h"
#include "solver/front_files.h"
#include "solver/install_detect.h"
#include "solver/nastran_setup.h"
#include "solver/openfoam_here.h"
#include "solver/openfoam_install.h"
#include "solver/run_series.h"
#include "solver/solver_files.h"
#include "solver/solver_panel.h"
#include "solver/solver_state.h"

namespace kv::app {
namespace {

using solver::SolverRadio;

const int kBlue = model::RColor(0, 0, 255);
const int kGreen = model::RColor(0, 128, 0);

std::string msg(const Session& s, const std::string& en, const std::string& ja) { return s.app.eng_mode ? en : ja; }

bool starts_ci(std::string_view t, std::string_view p) {
  return t.size() >= p.size() && model::equal_ignoring_case(t.substr(0, p.size()), p);
}
// The size test has to come first: the subtraction is unsigned, so for a text shorter than the
// ending it would wrap to a huge position and substr would throw.
bool ends_ci_solver_setup(std::string_view t, std::string_view e) {
  return t.size() >= e.size() && model::equal_ignoring_case(t.substr(t.size() - e.size()), e);
}

// The file name of a path, without its folder.
std::string file_name(const std::string& path) {
  // The length of the folder part is used as the cut position, so this relies on Dname_path_ya
  // returning the leading part of the path, separator included.
  const std::string folder = model::Dname_path_ya(path);
  return path.substr(folder.size());
}

// The user's own path item of the NEi Nastran and ABAQUS boxes.
bool own_path_item(const std::string& t) { return t.starts_with("そ") || starts_ci(t, "ot"); }

// The own paths of NEi Nastran, NISA and (on saving) ABAQUS are kept.
void keep_own_paths(Session& s, bool abaqus) {
  // Slot 1 holds the NEi path, 2 the NISA path and 5 the ABAQUS path. A slot is written while its
  // box stands on the own-path item and left alone otherwise, so a path typed earlier survives a
  // switch to another item.
  solver::SolverState& sv = s.solver;
  auto& own = sv.panel.solver_other_path;
  if (own_path_item(sv.install.c_nei)) own[1] = sv.install.e_nei;
  if (sv.c_nis == "その他") own[2] = sv.panel.e_nis;
  if (abaqus && own_path_item(sv.c_abaq)) own[5] = sv.e_abaq;
}

void check_radio(Session& s, SolverRadio r) {
  s.solver_pick.radio = r;
  solver::solve_color_set(s);
}

void press(Session& s, const char* button) { s.solver.panel.pressed.insert(button); }

// A check's programs start once, detached, without a shell, and only when
// the path names an existing executable.
void start_once(Session& s, const std::string& path) {
  if (auto f = solver::executable_file(s, path)) platform::start_detached(*f, {});
}

using AutoMode = solver::AutoModeScope;

// The picker: the chosen CP932 path, none when cancelled.
std::optional<std::string> pick(Session& s, const std::string& filter, const std::string& initial = {}) {
  OpenRequest r;
  r.filter = filter;
  r.initial_folder = initial;
  return ask_file_to_open(s, r);
}

// The folder a row's path box suggests: that of its drive path, when it exists.
std::string start_folder(const Session& s, const std::string& box) {
  // A box may hold a hint instead of a path, as e_front does after a failed check. Such text, or a
  // folder that is gone, gives an empty result, and the dialog then gets no starting folder.
  if (!solver::is_drive_path(box)) return {};
  const std::string f = model::Dname_path_yn(box);
  return solver::folder_exists(s, f) ? f : std::string();
}

// A program by the row's name test: an executable, a ".sh" one only when
// the test names it.
bool program_pick(const Session& s, const std::string& path) {
  return !ends_ci_solver_setup(path, ".sh") && solver::executable_file(s, path).has_value();
}

std::string no_application(const Session& s) { return msg(s, "No application file.", "アプリケーションファイルが確認できません"); }
std::string no_setting(const Session& s) { return msg(s, "No Setting.", "設定が、なされていません"); }

// The places the searches look: the drive of the program folder.
std::string search_places(const Session& s) {
  // The first two characters are the drive: "c:\Program Files" gives "C:". Only a to z are raised,
  // and an empty program folder gives an empty text.
  std::string d = s.solver.install.program_files.substr(0, 2);
  for (char& c : d) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return d;
}

// Finds an exact match among the first four entries. Any other text gives -1, which
// E_CALDblClick's "> 1" test lets through just like 0 and 1.
int c_cal_item(const std::string& t) {
  for (int i = 0; i < 4; ++i)
    if (t == solver::kCalEntries[i]) return i;
  return -1;
}

// A CalculiX row's check: CalculiX chosen, the markers and colours refreshed.
void calculix_check_start(Session& s, int row) {
  check_radio(s, SolverRadio::Calculix);
  solver::calc_2_8_check(s, row);
  solver::define_bexe(s);
  // check_radio coloured the panel before the version check and define_bexe ran, so the colours
  // are worked out again from what those two left behind.
  solver::solve_color_set(s);
}

// The pickers call this after a cancelled or refused choice too, so the row's check then simply
// runs again on the path that was already there.
void calculix_version_after_pick(Session& s, int row) {
  app::WaitTime_2(s, 0.5);
  solver::calc_2_8_check(s, row);
}

}  // namespace

void s_setClick(Session& s) {
  solver::installed(s);
  if (style_panel_shown(s)) {
    hide_style_panel(s);
    app::WaitTime(s, 1);
  }
  // Auto mode is switched by hand here and back off further down, not by a scope object as in the
  // check buttons. A return added between the two calls would leave it on.
  solver::auto_mode(s, true);
  solver::solve_panel_set(s);
  // A fresh layout lets the installation requests come again.
  s.solver.foam_install.install_requests = {};
  s.solver.panel.set_pressed = s.solver.panel.close_pressed = false;
  const auto& g = s.editor.solver_panel.a_panel;
  // The limit passed is the panel's lower edge plus 10: a top of 40 and a height of 300 give 350.
  // The style panel then goes 6 to the right of the solver panel's width, counted from the macro
  // panel's left edge.
  hide_panel_button_if_covered(s, s.solver.panel.top + g.height + 10);
  place_style_panel(s, macro_panel(s).left + g.width + 6);
  solver::auto_mode(s, false);
  s.readers.foam.panel_shown = false;
  show_vtk_panel(s, false);
  show_foam_mesh_panel(s, false);
}

// A lighter way to show the panel than s_setClick: the pressed flags and installation requests
// stay as they are, and the style panel goes to the fixed position 120.
void y_solveClick(Session& s) {
  solver::installed(s);
  if (style_panel_shown(s)) {
    hide_style_panel(s);
    app::WaitTime(s, 0.6);
  }
  solver::solve_panel_set(s);
  place_style_panel(s, 120);
}

void sol_Set_panelClick(Session& s) {
  solver::installed(s);
  solver::SolverPanel& p = s.solver.panel;
  // Own paths are stored before solve_set runs. The ABAQUS path is included here but not on
  // closing.
  keep_own_paths(s, true);
  solver::mark_panel_pressed(p, true);
  p.set_pressed = true;
  // Pumping before and after the short wait lets the pressed button be drawn before the longer
  // work starts.
  s.ui.pump();
  app::WaitTime_2(s, 0.1);
  s.ui.pump();
  solver::solve_set(s);
  // The write is asked for after solve_set, so that the settings file gets the values solve_set
  // has just produced.
  ask_shell(s, &ShellAsks::write_settings);
  app::WaitTime_2(s, 0.6);
  p.set_pressed = false;
  solver::solve_panel_set(s);
}

// Closing neither runs solve_set nor asks for the settings to be written. It does keep the NEi
// Nastran and NISA own paths.
void sol_close_panelClick(Session& s) {
  solver::SolverPanel& p = s.solver.panel;
  solver::mark_panel_pressed(p, false);
  p.close_pressed = true;
  s.ui.pump();
  app::WaitTime_2(s, 0.1);
  s.ui.pump();
  keep_own_paths(s, false);
  show_panel_button(s);
  place_style_panel(s, 120);
  app::WaitTime_2(s, 0.4);
  s.solver.a_panel_shown = false;
  // Pressed only while it closes: a panel opened again by a check's request
  // shows its 閉じる as a button to press.
  p.close_pressed = false;
}

void a_panelMMouseDown(Session& s, int x, int y) {
  solver::FoamRun& d = s.solver.foam_run;
  // Stores the grab point negated, so that a sum of zero means no drag. A press at (30, 12) stores
  // -30 and -12. A second press during a drag is ignored, and a press at exactly (0, 0) starts
  // none.
  if (d.drag_dx + d.drag_dy == 0) d.drag_dx = -x, d.drag_dy = -y;
}

void a_panelMMouseMove(Session& s, int x, int y) {
  solver::FoamRun& d = s.solver.foam_run;
  // During a drag the stored sum is negative; zero means the button is not held on the panel.
  if (d.drag_dx + d.drag_dy >= 0) return;
  solver::SolverPanel& p = s.solver.panel;
  const auto& g = s.editor.solver_panel.a_panel;
  const Place& migi = move_right_button(s);
  const Place& macro = macro_panel(s);
  // x is measured from the panel itself, so adding the negated grab point gives the distance
  // moved: grabbed at 30 and now at 35, the panel shifts by 5.
  int left = p.left + x + d.drag_dx;
  // The right edge may not pass that of the move button: with its left at 900, its width 60 and a
  // panel width of 500, left stops at 460. The macro panel's left edge is applied last and wins
  // when the panel is too wide for both limits.
  left = std::max(std::min(left, migi.left + migi.width - g.width), macro.left);
  // Keeps a gap of 6 above the macro panel: with its top at 700 and a panel height of 400, top is
  // at most 294. A shown batch panel can lower that limit further.
  int top = std::min(p.top + y + d.drag_dy, macro.top - g.height - 6);
  if (s.solver.slot_tab.panel_shown) top = std::min(top, batch_panel(s).top - g.height - 6);

  p.left = left;
  // The minimum of 26 is applied last, so on a low window the panel overlaps what lies below it
  // rather than leaving the top.
  p.top = std::max(top, 26);
}

void a_panelMMouseUp(Session& s) {
  // Clearing both offsets ends the drag, because the move handler tests their sum. The layout then
  // runs once for the final position.
  s.solver.foam_run.drag_dx = s.solver.foam_run.drag_dy = 0;
  solver::solve_panel_set(s);
}

// The number is cast without a range check, so the caller must pass a valid SolverRadio value. In
// the RNVetch edition a CalculiX choice is stored, but the colours are not refreshed.
void solver_radioClick(Session& s, int radio) {
  s.solver_pick.radio = static_cast<SolverRadio>(radio);
  if (s.solver_pick.radio == SolverRadio::Calculix && s.app.edition == Edition::RNVetch) return;
  solver::solve_color_set(s);
}

// The item shown follows the solver code, not the click: picked is used when the code's fraction
// matches no table entry.
void Combo_staticClick(Session& s, int picked) {
  const double c = s.solver_pick.solver_code[10];
  // This is the distance to the nearest whole number, whatever the sign: 101.3 and 101.7 both give
  // 0.3. Comparing within kSlack absorbs the rounding error of the subtraction.
  const double f = std::abs(c - std::round(c));
  constexpr double kSlack = 0.0001;
  const int last = static_cast<int>(std::size(model::kCalculixFractions)) - 1;
  // A code without a fraction shows the last item.
  if (f < kSlack) {
    s.solver_pick.combo_static = last;
    return;
  }
  for (int item = 0; item <= last; ++item)
    if (std::abs(f - model::kCalculixFractions[static_cast<std::size_t>(item)]) < kSlack) {
      s.solver_pick.combo_static = item;
      return;
    }
  s.solver_pick.combo_static = picked;
}

// Pickers.

void e_NEiDblClick(Session& s) {
  solver::installed(s);
  solver::SolverState& sv = s.solver;
  if (!own_path_item(sv.install.c_nei)) return;
  const auto chosen = pick(s, "Nastran program|*");
  if (!chosen || !solver::executable_file(s, *chosen)) return;
  // Compared in lower case and without ".exe", so "NASTRAN.EXE" becomes "nastran". Any name other
  // than the two accepted ones leaves the row unchanged.
  std::string name = model::lower_copy(file_name(*chosen));
  if (name.ends_with(".exe")) name.resize(name.size() - 4);
  if (name != "nastran" && name != "nastrancmd") return;
  // The box keeps just the folder; which of the two programs was picked is remembered in
  // nastrancmd_index, "0" for nastran and "1" for nastrancmd.
  sv.install.e_nei = model::Dname_path_yn(*chosen);
  sv.nastrancmd_index = name == "nastran" ? "0" : "1";
}

void E_qlarinDblClick(Session& s) {
  if (s.solver.panel.c_qlarin != 0) return;
  const auto chosen = pick(s, "Qlarin program|*", {});
  // Just the start of the name is tested here, in any letter case, so "QTorsel.exe" passes. The
  // full name and the companion files are tested by p_QlarinClick. QLA_set runs even when nothing
  // was chosen.
  if (chosen && starts_ci(file_name(*chosen), "qtor")) s.solver_pick.e_qlarin = *chosen;
  solver::QLA_set(s);
}

void E_ELFDblClick(Session& s) {
  solver::installed(s);
  // Entry 0 is the one for a hand-picked program; entry 1 starts the automatic setting in
  // c_elfClick.
  if (s.solver.panel.c_elf != 0) return;
  const auto chosen = pick(s, "ELF program|*");
  if (chosen && starts_ci(file_name(*chosen), "magh")) s.solver.panel.e_elf = *chosen;
}

void E_FrontDblClick(Session& s) {
  solver::installed(s);
  solver::SolverState& sv = s.solver;
  if (sv.c_front != 0 && sv.c_front != 2) return;
  const auto chosen = pick(s, "FrontISTR program|*", start_folder(s, sv.install.e_front));
  if (chosen && starts_ci(file_name(*chosen), "fist")) sv.install.e_front = *chosen;
}

void E_SpoolesDblClick(Session& s) {
  solver::installed(s);
  solver::CalculixSetup& c = s.solver.calculix;
  const std::string& t = c.c_spooles;
  const bool item = t.empty() || t == "ダブルクリック ccx" || t == "ダブルクリック ccx.exe" || t == "No_use";
  // The length test guards the substr, which would throw on a text shorter than two bytes. It
  // compares the third and fourth bytes of the item.
  if (!item && !(t.size() >= 4 && t.substr(2, 2) == "先")) return;
  const auto chosen = pick(s, "CalculiX program|*", start_folder(s, c.e_spooles));
  if (chosen && program_pick(s, *chosen)) c.e_spooles = *chosen;
  calculix_version_after_pick(s, 2);
}

void E_CALDblClick(Session& s) {
  solver::installed(s);
  solver::CalculixSetup& c = s.solver.calculix;
  // Table entries 2 and 3 refuse a pick unless their text starts with "ccx" or "rea". Text outside
  // the table has index -1 and is allowed.
  if (c_cal_item(c.c_cal) > 1 && !starts_ci(c.c_cal, "ccx") && !starts_ci(c.c_cal, "rea")) return;
  const auto chosen = pick(s, "CalculiX program|*|CalculiX shell script (*.sh)|*.sh", start_folder(s, c.e_cal));
  // A name ending in "ccx.sh" is accepted by its ending alone, while program_pick refuses every
  // other ".sh". So "run_ccx.sh" passes and "start.sh" does not.
  if (chosen && (ends_ci_solver_setup(*chosen, "ccx.sh") || program_pick(s, *chosen))) c.e_cal = *chosen;
  calculix_version_after_pick(s, 1);
}

void c_calDblClick(Session& s) {
  solver::installed(s);
  if (starts_ci(s.solver.calculix.c_cal, "ccx")) E_CALDblClick(s);
}

void set_Blue_2020(Session& s, const std::string& initial) {
  solver::installed(s);
  const std::string hint = msg(s, "Click file inside blueCFD-Core-2020 folder. (Any file is OK.)",
                               "blueCFD-Core-2020 下のファイル (何でも可)  読込ませます");
  const auto chosen = pick(s, "blueCFD shell script (*.sh)|*.sh", initial);
  if (!chosen) return s.ui.notice(hint);
  for (int year = 2020; year >= 2016; --year) {
    // The result is used as the position just after the match, with 0 for no match. It is found in
    // the lower-case copy but cuts the chosen path, keeping its spelling:
    // "C:\blueCFD-Core-2020\etc\a.sh" gives the first 20 characters, "C:\blueCFD-Core-2020".
    const int end = model::bufcheck_bufje(model::lower_copy(*chosen), "bluecfd-core-" + std::to_string(year));
    if (end == 0) continue;
    solver::FoamInstall& fi = s.solver.foam_install;
    const std::string folder = chosen->substr(0, static_cast<std::size_t>(end));
    // The box takes the folder even if blue_installation then refuses it. In that case the font
    // stays 0, and the list item and background keep their earlier values.
    s.solver_pick.foam_tools_folder = folder;
    fi.blue_font = 0;
    if (solver::blue_installation(s, folder)) {
      fi.items[0] = folder;
      fi.blue_font = kBlue;
      fi.blue_bg = model::RColor(205, 205, 255);
    }
    return;
  }
  s.ui.notice(hint);
}

void set_ESI_2212(Session& s, const std::string& initial) {
  solver::installed(s);
  const std::string hint = msg(s, "Click file inside ESI-OPENCFD\\OPENFOAM\\v2306(2212) folder. (Any file is OK.)",
                               "ESI-OpenCFD\\OPENFOAM\\v2306(2212) 下のファイル (何でも可)  読込ませます。 ");
  const auto chosen = pick(s, "ESI-OPENCFD shell script (*.sh)|*.sh|OpenFOAM (bashrc)|bashrc|All files (*)|*", initial);
  if (!chosen) return s.ui.notice(hint);
  // An OpenFOAM installed on this system, of any version: its bashrc or any
  // file in it (up to three folders down) names it.
  if (const auto native = platform::to_native_path(*chosen, s.app.drive_root); native && native->is_absolute()) {
    std::filesystem::path p = *native;
    // Tests the chosen path itself and then up to three folders above it: for /opt/foam/etc/bashrc
    // these are bashrc, etc, foam and opt. The has_relative_path test stops the climb at the root,
    // whose parent is itself.
    for (int up = 0; up < 4 && p.has_relative_path(); ++up, p = p.parent_path()) {
      const auto here = solver::foam_here_at(p);
      if (!here) continue;
      const auto folder = platform::from_native_path(here->folder);
      // A folder that cannot be turned back into a program path ends the climb, and the search by
      // version number below takes over.
      if (!folder) break;
      solver::FoamInstall& fi = s.solver.foam_install;
      fi.esi_folder = *folder;
      fi.items[1] = *folder;
      solver::here_set(s);
      return;
    }
  }
  // Searched with one separator; positions stay those of the chosen path.
  std::string low = model::lower_copy(*chosen);
  for (std::size_t i = 0; i < low.size(); ++i)
    if (platform::is_separator_at(low, i)) low[i] = '\\';
  // Newest first. A version whose name matches but whose folder is no installation is passed over,
  // and the next older one is tried.
  for (int v : {2312, 2306, 2212, 2206, 2112, 2106, 2012, 2006}) {
    const std::string n = std::to_string(v);
    const int a = model::bufcheck_bufje(low, "openfoam\\v" + n);
    const int b = model::bufcheck_bufje(low, "open-cfd\\v" + n);
    // The bare "\v2212" form is searched when neither longer form was found. In each case the
    // folder ends right after the number, so "D:\ESI-OpenCFD\OpenFOAM\v2212\etc\bashrc" is cut to
    // "D:\ESI-OpenCFD\OpenFOAM\v2212".
    const int c = a == 0 && b == 0 ? model::bufcheck_bufje(low, "\\v" + n) : 0;
    const int end = a > 0 ? a : b > 0 ? b : c;
    if (end == 0) continue;
    const std::string folder = chosen->substr(0, static_cast<std::size_t>(end));
    if (!solver::esi_installation(s, folder)) continue;
    // An installation that is found but not usable ends the search with its own notice. Nothing is
    // stored, and the general hint is not shown as well.
    if (!solver::esi_usable(s, folder, n)) {
      s.ui.notice(msg(s, "Old version of ESI-OpenCFD is not acceptable.",
                      "設定用バッチファイルが存在しません。　また、旧版は、利用できません  "));
      return;
    }
    solver::FoamInstall& fi = s.solver.foam_install;
    fi.esi_folder = folder;
    fi.items[1] = folder;
    fi.esi_font = kGreen;
    fi.esi_bg = model::RColor(205, 255, 205);
    return;
  }
  s.ui.notice(hint);
}

// The box's own folder starts the dialog when it exists (always, from the
// blueCFD choice box).
void E_BlueDblClick(Session& s) {
  solver::installed(s);
  const std::string& box = s.solver_pick.foam_tools_folder;
  if (s.solver.foam_install.c_blue != 0) return;
  set_Blue_2020(s, solver::folder_exists(s, box) ? start_folder(s, box) : std::string());
}

void C_BlueDblClick(Session& s) {
  solver::installed(s);
  if (s.solver.foam_install.c_blue == 0) set_Blue_2020(s, start_folder(s, s.solver_pick.foam_tools_folder));
}

void E_ESIDblClick(Session& s) {
  solver::installed(s);
  const std::string& box = s.solver.foam_install.esi_folder;
  if (s.solver.foam_install.c_esi != 0) return;
  set_ESI_2212(s, solver::folder_exists(s, box) ? start_folder(s, box) : std::string());
}

void C_ESIDblClick(Session& s) { E_ESIDblClick(s); }

// Choices.

void c_calClick(Session& s) {
  solver::installed(s);
  solver::CalculixSetup& c = s.solver.calculix;
  if (starts_ci(c.c_cal, "auto")) {
    // Yes empties the path before the automatic setting runs; No keeps it, but the setting and the
    // row's check run all the same. This branch leaves the radio as it was.
    if (s.ui.ask_yes_no(msg(s, "Set Automaticcally using bCconverged at Program files OK ?", "自動設定を行います　良いですか ?")))
      c.e_cal.clear();
    solver::Cal_Set_SPooles(s, true, 1);
    solver::calc_2_8_check(s, 1);
    return;
  }
  s.solver_pick.radio = SolverRadio::Calculix;
  solver::solve_set(s);
  const std::string& d = s.solver.d_cal;
  // The two digits are tested before std::stoi, which throws on text without a number. An entry
  // starting "04" or "08" gives the notice, "02" does not, and a lone "4" is too short to count.
  if (d.size() >= 2 && d[0] >= '0' && d[0] <= '9' && d[1] >= '0' && d[1] <= '9' && std::stoi(d.substr(0, 2)) >= 4)
    s.ui.notice(msg(s, "Multi Core on Win7 is sumtimes unstable.", "Win7 マルチコアは、機種により落ちやすく、注意を要します"));
}

void C_SpoolesClick(Session& s) {
  solver::installed(s);
  solver::CalculixSetup& c = s.solver.calculix;
  if (!starts_ci(c.c_spooles, "auto")) return;
  if (s.ui.ask_yes_no(msg(s, "Set Automaticcally OK ?", "自動設定を行います　良いですか ?"))) c.e_spooles.clear();
  solver::Cal_Set_SPooles(s, true, 2);
  solver::calc_2_8_check(s, 2);
}

void set_copy_wait(Session& s, int index) {
  // An index outside the list goes to the nearest end: -1 becomes 0. The list must have at least
  // one entry, since clamp needs its lower bound not above the upper one.
  index = std::clamp(index, 0, static_cast<int>(model::kCopyWaitItems.size()) - 1);
  std::string text(model::kCopyWaitItems[static_cast<std::size_t>(index)]);
  // The English table replaces the built-in text where it has a row for this item; without one the
  // built-in text stays.
  if (s.app.eng_mode)
    for (const EnglishRow& r : english_text_table())
      if (r.control == Ctl::bch_wait && r.kind == TextKind::Item && r.item == index) text = r.text;
  s.solver.bch_wait = index;
  s.solver.bch_wait_text = text;
  s.app.settings.bch_wait = index;
}

void C_QLArinClick(Session& s) {
  if (s.solver.panel.c_qlarin != 1) return;
  s.ui.notice(msg(s, "Start Automatic Setting.", "自動設定を実行します"));
  solver::QLA_set_b(s);
}

void c_elfClick(Session& s) {
  solver::installed(s);
  if (s.solver.panel.c_elf != 1) return;
  s.ui.notice(platform::worded(s.app.eng_mode, "自動設定を実行します 探索箇所=%1", {search_places(s)}));
  solver::elf_set_m(s);
}

// Check buttons.

void P_NEiClick(Session& s) {
  solver::installed(s);
  // A named object that lives until the handler returns, so auto mode also covers the notices and
  // is left on every path out.
  AutoMode on(s);
  check_radio(s, SolverRadio::Nei);
  // File names are appended directly to d, so it has to end with a separator. nastrancmd.exe is
  // tried first, and nastran.exe is looked at when that one is not there.
  const std::string d = solver::define_nas_direc(s);
  if (!d.empty() && solver::executable_file(s, d + "nastrancmd.exe")) {
    start_once(s, d + "nastrancmd.exe");
    press(s, "P_NEi");
    s.ui.notice("OK _NastranCMD_");
  } else {
    std::string note, v = "No VSS";
    if (solver::file_exists(s, d + "nastran.ini")) {
      v = solver::auto_vss_hozon(s);
      if (!v.empty() && solver::file_exists(s, d + v)) note = d + v;
      // Tested after the solver's own folder, so when both hold the file the note names the copy
      // under the work folder. Without a nastran.ini, v stays "No VSS" and the note stays empty.
      if (!v.empty() && solver::file_exists(s, s.app.work_folder + "kestrovan\\" + v)) note = s.app.work_folder + "kestrovan\\" + v;
      note = note.empty() ? platform::in_language(s.app.eng_mode, " VSS　設定なし")
                         : platform::in_language(s.app.eng_mode, " VSS　設定あり ") + note;
    }
    if (!d.empty() && solver::executable_file(s, d + "nastran.exe")) {
      start_once(s, d + "nastran.exe");
      press(s, "P_NEi");
      s.ui.notice("OK  " + note + "  VSS File =" + v);
    } else {
      s.ui.notice("Executable File " + d + "nastran.exe" + " Does not Exist.");
    }
  }
  s.solver.edit23 = "未使用";
}

void P_NisClick(Session& s) {
  AutoMode on(s);
  check_radio(s, SolverRadio::Nisa);
  // The batch item presses the button and fills the NISA path box from the batch file. Other items
  // just reset edit23.
  if (s.solver.c_nis.starts_with("バッチ")) {
    press(s, "P_Nis");
    s.solver.batch_make_file = solver::Define_Batch_Make_file(s, 0);
    s.solver.panel.e_nis = solver::batch_make_drive_text(s);
  } else {
    s.solver.edit23 = "未使用";
  }
}

void P_MarcClick(Session& s) {
  AutoMode on(s);
  check_radio(s, SolverRadio::Marc);
  s.solver.batch_make_file = solver::Define_Batch_Make_file(s, 0);
  press(s, "P_Marc");
}

void P_ABAQClick(Session& s) {
  AutoMode on(s);
  check_radio(s, SolverRadio::Abaqus);
  std::string c = s.solver.e_abaq;
  // The ending is added to a local copy, so "abq681" is started as "abq681.sh" while the box keeps
  // what was typed.
  if (starts_ci(c, "abq68") && !c.ends_with(".exe") && !c.ends_with(".sh")) c += ".sh";
  // A failed check leaves ABAQUS selected, but starts nothing and presses no button.
  if (!solver::solver_ex_check(s, 30)) return;
  start_once(s, c);
  if (s.solver.c_abaq.starts_with("バッチ")) {
    s.solver.batch_make_file = solver::Define_Batch_Make_file(s, 0);
  } else {
    press(s, "P_ABAQ");
    s.solver.edit23 = "未使用";
  }
}

void P_spoolesClick(Session& s) {
  solver::installed(s);
  AutoMode on(s);
  calculix_check_start(s, 2);
  const solver::CalculixSetup& c = s.solver.calculix;
  std::string t;
  if (solver::file_exists(s, c.e_spooles)) {
    press(s, "P_spooles");
    t = msg(s, "Setting of CalculiX-2 is OK", "OKです");
  } else {
    // A drive path in either CalculiX row is enough for the message that the application is
    // missing. The message that nothing is set needs both rows without one.
    t = solver::is_drive_path(c.e_cal) || solver::is_drive_path(c.e_spooles) ? no_application(s) : no_setting(s);
  }
  s.ui.notice("Calculix-2 " + t);
}

void p_calClick(Session& s) {
  solver::installed(s);
  AutoMode on(s);
  calculix_check_start(s, 1);
  const solver::CalculixSetup& c = s.solver.calculix;
  const bool any_path = solver::is_drive_path(c.e_cal) || solver::is_drive_path(c.e_spooles);
  std::string t;
  // When this file is missing but either row holds a drive path, t stays empty and no notice
  // appears.
  if (!solver::file_exists(s, c.e_cal)) {
    if (!any_path) t = no_setting(s);
  } else if (solver::solver_ex_check(s, 40)) {
    press(s, "p_cal");
    t = msg(s, "Setting of CalculiX-1 is OK", "OKです");
  } else {
    t = any_path ? no_application(s) : no_setting(s);
  }
  if (!t.empty()) s.ui.notice(t);
}

void p_frontClick(Session& s) {
  solver::installed(s);
  AutoMode on(s);
  check_radio(s, SolverRadio::Front);
  press(s, "p_front");
  if (solver::front_exe_check(s)) {
    start_once(s, s.solver.install.e_front);
    s.ui.notice(platform::in_language(s.app.eng_mode, "OKです"));
  } else {
    // The box now holds a hint in place of the path, and choice 0 makes E_FrontDblClick accept the
    // double click the hint asks for.
    s.solver.install.e_front = msg(s, "Double click here and read fistr1", "fistr1　を　ダブルクリックで読み込ませます");
    s.solver.c_front = 0;
  }
}

void P_ELFClick(Session& s) {
  solver::installed(s);
  AutoMode on(s);
  check_radio(s, SolverRadio::Elf);
  const std::string& w = s.app.work_folder;
  if (solver::elf_exe_check(s)) {
    press(s, "P_ELF");
    s.ui.notice(msg(s, "OK.  After the calculation  Number of CPU Core can be checked using " + w + "Ktemp.MAO",
                    "OKです。　利用コア数は、" + w + "Ktemp.MAO(Kestrovan終了で消去) にて確認可能"));
  } else {
    // The first three characters of the work folder, such as "C:\", put the example path on the
    // drive in use. Choice 0 lets E_ELFDblClick open its dialog.
    s.solver.panel.e_elf = w.substr(0, 3) + "ELF430\\bin\\magh1430_64　を　ダブルクリックで読込ませます";
    s.solver.panel.c_elf = 0;
  }
}

void p_QlarinClick(Session& s) {
  const std::string t = s.solver_pick.e_qlarin;
  // Texts of up to 11 characters are ignored without a notice. That is the length of
  // "qtorsel.exe", so the bare program name stops here.
  if (t.size() <= 11) return;
  AutoMode on(s);
  std::string name = model::lower_copy(file_name(t));
  if (name.ends_with(".exe")) name.resize(name.size() - 4);
  if (!solver::is_drive_path(t) || name != "qtorsel" || !solver::executable_file(s, t)) {
    s.ui.notice(no_application(s));
    return;
  }
  const std::string f = model::Dname_path_ya(t);
  std::string missing;
  for (const char* n : {"qorvalead.exe", "QTorsel.exe", "libiomp5md.dll", "qhx.exe"}) {
    const std::string p = f + n;
    // The executables must pass the executable test, while for the DLL it is enough that the file
    // exists. All four are expected in the folder of the chosen program.
    const bool there = ends_ci_solver_setup(p, ".exe") ? solver::executable_file(s, p).has_value() : solver::file_exists(s, p);
    if (!there) missing += " " + p;
  }
  std::string first, second;
  if (!missing.empty()) {
    first = missing + " does not exist.";
  } else {
    // Unlike the other checks, this one selects its solver after every file was found, so a failed
    // check leaves the previous solver chosen.
    check_radio(s, SolverRadio::Qlarin);
    second = msg(s, "Checking Qtorsel.exe qhx.exe qorvalead.exe libiomp5md.dll  OK. ",
                 "Qtorsel.exe qhx.exe qorvalead.exe libiomp5md.dll ファイルの存在を確認　　OK　です");
    if (s.solver.files.copy_lst == 1) first = "Save LST File not better.  Because LST File is too Large.";
  }
  if (!first.empty()) s.ui.notice(first);
  if (!second.empty()) s.ui.notice(second);
  s.solver.panel.t_qlarin = "Q-LArin";
}

void P_blueClick(Session& s) {
  solver::installed(s);
  AutoMode on(s);
  check_radio(s, SolverRadio::Blue);
  const std::string& blue = s.solver_pick.foam_tools_folder;
  // A reference, not a copy: if here_set below changes the ESI box, the list shows the new text.
  const std::string& esi = s.solver.foam_install.esi_folder;
  std::string list;
  bool blue_good = false, esi_bad = false;
  if (model::bufcheck_buf(model::lower_copy(blue), "bluecfd") && solver::folder_exists(s, blue)) {
    press(s, "P_blue");
    list += "BlueCFD ";
    blue_good = true;
  }
  // Tried before the name test, so an OpenFOAM found on this system is accepted without the
  // "esi-opencfd" and "program files" tests.
  if (solver::here_set(s)) {
    // The OpenFOAM installed on this system, named in the ESI box.
    press(s, "P_blue");
    list += "OpenFOAM " + esi + " ";
  } else if (model::bufcheck_buf(model::lower_copy(esi), "esi-opencfd") && solver::folder_exists(s, esi)) {
    press(s, "P_blue");
    if (model::bufcheck_buf(model::lower_copy(esi), "program files")) {
      esi_bad = true;
      list += " Setting ESI-OpenCFD at program files not acceptable.";
    } else {
      list += "ESI-OpenCFD ";
    }
  }
  // One ESI folder under "program files" turns the whole result into the problem notice. A usable
  // blueCFD is then confirmed in a second notice, so that it does not seem refused too.
  if (!list.empty() && !esi_bad) {
    s.ui.notice(msg(s, "Directory exists. ", "OK です ") + list);
  } else if (!list.empty()) {
    s.ui.notice(msg(s, "ESI not good. ", "ESI 版問題あり ") + list);
    if (blue_good) s.ui.notice(msg(s, "BluCFD is OK ", "BlueCFD は、問題なしです"));
  } else {
    s.ui.notice(msg(s, "No exsitence of OpenFoam Application Directory. Please install BlueCFD or ESI-OpenCFD.",
                    "フォルダが存在しません。BlueCFD または　ESI-OpenCFD インストール願います　" +
                        s.app.work_folder.substr(0, 3) + " にインストールすると　自動設定されます"));
  }
  // Both choices return to entry 0 whatever the result, the entry at which a double click opens
  // the folder pickers.
  s.solver.foam_install.c_blue = s.solver.foam_install.c_esi = 0;
}

}  // namespace kv::app
