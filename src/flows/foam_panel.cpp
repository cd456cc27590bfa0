/*
 * Runs an OpenFOAM case from the main window: meshing, solving, VTK output, the reset of time
 * folders, reading results, and editing the control file. The handlers that start a run take an
 * Action, check the installation and the case, and call MBF_start_Blockmesh or MBF_start_Vtk.
 * These gather shell lines for the ESI, system or blueCFD installation, pass them to run_foam and
 * finish in run_end. The case text may name a folder or a mesh file in it, so the functions first
 * work out the case folder. FoamRun holds the running flag, the drag offsets and the button
 * colours, which double as memory.
 */
#include "flows/foam_panel.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "commands/selection/selection_state.h"
#include "common/editor_state.h"
#include "common/params_state.h"
#include "common/settings_record.h"
#include "common/waits.h"
#include "editor/script_files.h"
#include "flows/import_command.h"
#include "flows/main_memo.h"
#include "flows/result_read.h"
#include "formats/openfoam/foam_case.h"
#include "formats/openfoam/foam_common.h"
#include "formats/openfoam/foam_dicts.h"
#include "import/deck_state.h"
#include "import/reader_state.h"
#include "main_window/main_form.h"
#include "main_window/window_calls.h"
#include "model/numbers.h"
#include "model/path_names.h"
#include "model/text.h"
#include "model/waits.h"
#include "platform/codepage.h"
#include "platform/english_words.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "results/contour_state.h"
#include "script/literals.h"
#include "script/messages.h"
#include "session/session.h"
#include "solver/batch_files.h"
#include "solver/install_detect.h"
#include "solver/marker.h"
#include "solver/openfoam_env.h"
#include "solver/openfoam_install.h"
#include "solver/openfoam_runs.h"
#include "solver/solver_files.h"
#include "solver/solver_state.h"

namespace kv::app {
namespace {

namespace fs = std::filesystem;
using import::case_file_exists;
using import::case_folder_exists;

const int kRed = model::RColor(255, 0, 0);
const int kWhiteFoamPanel = model::RColor(255, 255, 255);

std::string msg(const Session& s, const std::string& en, const std::string& ja) { return s.app.eng_mode ? en : ja; }

bool ends_ci(std::string_view t, std::string_view e) {
  // The length test must come first: with a shorter text the unsigned subtraction would wrap and
  // substr would throw.
  return t.size() >= e.size() && model::equal_ignoring_case(t.substr(t.size() - e.size()), e);
}

bool absolute(std::string_view p) { return platform::is_absolute_path(p); }

std::string case_text(const Session& s) { return import::case_path_text(s.readers.foam.case_path); }

// The case's controlDict: a universal-file case keeps it beside the file, so
// the text panel saves back to the file the ControlDict button opened.
std::string control_dict_path(const Session& s) {
  const std::string path = case_text(s);
  return (ends_ci(path, ".unv") ? import::folder_of(path) : path) + "\\System\\controldict";
}

// One action at a time: a second refuses while the first waits for its
// run; a stop left from an earlier run does not end this one.
class Action {
 public:
  // On refusal nothing is changed and the object tests false, so handlers must check it before
  // doing anything else.
  explicit Action(Session& s) : s_(s) {
    solver::FoamRun& r = s.solver.foam_run;
    if (r.running || window_busy(s)) return;
    ok_ = true;
    r.running = true;
    s.app.stop_flag = false;
  }
  ~Action() {
    // Only the Action that raised the flag lowers it. A refused one is destroyed while the first
    // still runs and must not open the way for a third.
    if (ok_) s_.solver.foam_run.running = false;
  }
  // A copy would lower the running flag when it is destroyed, while the original is still at work.
  Action(const Action&) = delete;
  Action& operator=(const Action&) = delete;
  explicit operator bool() const { return ok_; }

 private:
  Session& s_;
  bool ok_ = false;
};

// Where only blueCFD is asked for (case registration, result read), the
// OpenFOAM installed on this system stands for it.
bool blue_or_here(Session& s) {
  if (solver::installed(s).foam_install.here && solver::ESI_set(s) == solver::kFoamHere) return true;
  return solver::blue_check(s);
}

// blueCFD is asked first, and ESI_check is not called when that succeeds. A shown stop button
// means that a run has not ended, which refuses a new one.
bool installation_ready(Session& s) {
  return (solver::blue_check(s) || solver::ESI_check(s)) && !s.status.stop_button_shown;
}

// Besides the status texts this sets batch_file_path for the run about to start.
void start_status(Session& s, const std::string& what) {
  const std::string batch = solver::foam_batch_path(s);
  s.solver.batch_file_path = batch;
  // The user's own path, not the drive form the program keeps.
  s.status.status_bar3_panel1 = msg(s, " Batch file =", " バッチファイル =") + platform::shown_path(batch, s.app.drive_root);
  s.status.status_bar3_panel0 = what;
}

// What every run leaves on the panel at its end.
void run_end(Session& s, bool esi) {
  solver::installed(s);
  s.readers.foam.panel_shown = true;
  show_foam_mesh_panel(s, true);
  s.status.stop_button_shown = false;
  s.solver.foam_install.chosen = esi ? 1 : 0;
}

// The suffix picks the generated script: "-SOLV" gives OpenFOAM-MS-DOSPrompt-SOLV.sh in the work
// folder. Callers have ESI_batch_setenv succeed for the same job first.
std::vector<std::string> esi_run_lines(Session& s, const std::string& suffix, bool remove_marker) {
  const std::string& esi = solver::installed(s).foam_install.esi_folder;
  std::vector<std::string> lines{"cd " + solver::sh_quote(s.app.drive_root.string()),
                                 "cd " + solver::sh_path(s, esi) + " || exit 1"};
  // The removal comes before the script starts, so a marker left by an earlier run is gone while
  // this one works.
  if (remove_marker) lines.push_back(solver::marker_removal(s));
  // OpenFOAM's environment is a bash script (etc/bashrc), so bash runs it.
  lines.push_back("bash " + solver::sh_path(s, s.app.work_folder + "OpenFOAM-MS-DOSPrompt" + suffix + ".sh"));
  return lines;
}

void append(std::vector<std::string>& to, std::vector<std::string> from) {
  for (std::string& l : from) to.push_back(std::move(l));
}

// One missing file of the five is enough to make the mesh incomplete.
bool polymesh_complete(const Session& s, const std::string& case_folder) {
  for (const char* f : {"boundary", "faces", "neighbour", "owner", "points"})
    if (!case_file_exists(s, case_folder + "\\constant\\polyMesh\\" + f)) return false;
  return true;
}

// A failed run says so at once, with OpenFOAM's own error: the message
// line is out of sight while the panel is shown.
solver::RunEnd run_foam(Session& s, const std::vector<std::string>& lines) {
  const solver::RunEnd end = solver::run_foam_batch(s, lines);
  if (end == solver::RunEnd::Failed) {
    s.status.status_bar3_panel0 = msg(s, " The run has failed.", " 実行に失敗しました。");
    s.ui.notice(model::buf_shortef(s.status.status_bar3_panel1));
  }
  return end;
}

// k matters here only as -1, which asks for a setFieldsDict on the path that builds its own
// command list. esi is an output: it stays false until the installation is chosen, and run_end
// uses it even when this function returns early.
void mesh_run(Session& s, int k, bool& esi) {
  solver::FoamRun& r = s.solver.foam_run;
  r.drag_dx = r.drag_dy = 0;
  start_status(s, msg(s, " Start Mesh construction.", " メッシュ作成を開始しました。"));
  solver::Delete_KTDir(s);
  const std::string text = case_text(s);
  std::string folder;
  // A mesh file is meshed in the folder that holds it; otherwise the text itself must be an
  // existing folder. Both forms must be absolute paths.
  if (ends_ci(text, ".unv") || ends_ci(text, ".msh")) {
    folder = import::folder_of(text);
    if (!case_file_exists(s, text) || !absolute(text)) {
      s.ui.notice("Universal or Fluent file has not set.");
      return;
    }
  } else {
    folder = text;
    if (!case_folder_exists(s, folder) || !absolute(folder)) {
      s.ui.notice("Cannot make BlockMesh");
      return;
    }
  }
  const std::string name = import::name_of(folder);
  esi = solver::esi_for_run(s);
  // 0 stands for "not ESI". kFoamHere marks the OpenFOAM installed on the system, which has to be
  // told apart before the version number is compared.
  const int esi_version = esi ? solver::ESI_set(s) : 0;
  const bool here = esi_version == solver::kFoamHere;
  std::vector<std::string> lines;
  if (esi_version >= 1800 && !here) {
    // The prefix tells the kind of job, followed by the case name: "*pre*cavity" for meshing,
    // where vtk_run passes "*sol*" or "*vtk*".
    if (!solver::ESI_batch_setenv(s, folder, "*pre*" + name)) return;
    lines = esi_run_lines(s, "-MESH", false);
  } else {
    const std::string& caption = s.readers.foam.mesh_tool;
    const solver::MeshApp app = solver::mesh_app(caption, false);
    // Another application runs under its own name, but only a plain command
    // name: the caption may come from the case's Allrun.
    const std::string other = app == solver::MeshApp::None && solver::plain_command_name(caption) ? caption : "";
    if (app == solver::MeshApp::None && other.empty()) {
      script::Write_Message(s, 0, "ERROR. " + caption + "Application for Mesh construction is not correct.");
      return;
    }
    if (k == -1 && !solver::has_setfields(s, folder)) {
      s.ui.notice(platform::in_language(s.app.eng_mode, "･･･\\system\\setFieldsDict　 存在しません"));
      return;
    }
    if (here) {
      lines = solver::here_run_lines(s, folder, solver::mesh_commands(s, app, folder, name, other), false);
      // An empty list means there is nothing to run, so this returns before the stop button is
      // shown.
      if (lines.empty()) return;
    } else {
      // The order of the lines matters: the environment must be set before the commands are
      // called, the commands need the case folder, and the marker copy comes last, after the work.
      lines = solver::blue_environment(s);
      append(lines, solver::cd_case_lines(s, folder));
      append(lines, solver::mesh_commands(s, app, folder, name, other));
      lines.push_back(solver::marker_copy(s, solver::foam_batch_path(s)));
    }
  }
  // Shown only once the lines are ready, so the refusals above never flash it.
  s.status.stop_button_shown = true;
  if (run_foam(s, lines) != solver::RunEnd::Finished) return;
  app::WaitTime_2(s, 0.1);
  // A run can finish without having written a mesh, so completion is reported only when all five
  // files are there.
  if (polymesh_complete(s, folder)) s.status.status_bar3_panel0 = msg(s, " Mesh construction has finished.", " メッシュ作成を完了しました。");
  import::check_polymesh(s, folder + "\\constant\\polyMesh\\");
  if (!solver::has_setfields(s, folder)) s.readers.foam.setfields_enabled = false;
}

// k of 1 or more runs the solver, anything lower only makes the VTK data. esi is an output for
// run_end, as in mesh_run.
void vtk_run(Session& s, int k, bool& esi) {
  solver::FoamRun& r = s.solver.foam_run;
  r.drag_dx = r.drag_dy = 0;
  solver::Delete_KTDir(s);
  const bool solve = k >= 1;
  const std::string text = case_text(s);
  if (!absolute(text)) return;
  std::string folder = text;
  // A dot four characters from the end marks the text as a file: "flow.unv" has it at index 4 of
  // 8. Other texts must name an existing folder.
  if (text.size() < 4 || text[text.size() - 4] != '.') {
    if (!case_folder_exists(s, text)) {
      s.ui.notice("Folder " + import::name_of(text) + " does not Exist.");
      return;
    }
  } else {
    if (!case_file_exists(s, text)) {
      s.ui.notice("File " + import::name_of(text) + " does not Exist.");
      return;
    }
    if (ends_ci(text, ".unv")) folder = import::folder_of(text);
  }
  s.params.edit_boxes_shown = false;
  if (solve) {
    s.status.stop_button_shown = true;
    app::WaitTime_2(s, 0.1);
  }
  esi = solver::esi_for_run(s);
  const std::string dict = folder + "\\system\\controlDict";
  // The dictionary is read just after this test, before the command is chosen, so that the run
  // goes by the file as it now stands.
  if (!case_file_exists(s, dict)) {
    s.ui.notice(dict + " does not exist");
    return;
  }
  import::Read_controlDict(s, dict);
  start_status(s, solve ? msg(s, " Start Calculation.", " 計算を開始しました。") : msg(s, "Make VTK Data File.", " VTK データを作成します。"));
  const std::string name = import::name_of(folder);
  std::vector<std::string> lines;
  const int esi_version = esi ? solver::ESI_set(s) : 0;
  const bool here = esi_version == solver::kFoamHere;
  if (esi && !here) {
    // An ESI installation not confirmed for the run has nothing to run.
    if (esi_version < 1800 || !solver::ESI_batch_setenv(s, folder, (solve ? "*sol*" : "*vtk*") + name)) return;
    lines = esi_run_lines(s, solve ? "-SOLV" : "-VTK", true);
  } else {
    // Starts as the VTK command and is replaced below when solving.
    std::string command = here ? solver::here_vtk_command(s) : solver::vtk_command(s);
    if (solve) {
      // No command means that the application name is not accepted. The run then ends with a
      // message before any line is put together.
      const auto app = solver::solver_command(s);
      if (!app) {
        script::Write_Message(s, 0, "ERROR. " + s.readers.foam.application + " Application name is not correct.");
        return;
      }
      // tee shows the solver's output and also writes it to keisanlog.txt in the folder where the
      // command runs.
      command = *app + " | tee keisanlog.txt";
    }
    if (here) {
      std::vector<std::string> commands;
      // setFields writes the initial field values that the solver starts from, so it goes in
      // front, and only for a calculation.
      if (solve && solver::has_setfields(s, folder)) commands.push_back("setFields");
      commands.push_back(command);
      lines = solver::here_run_lines(s, folder, commands, true);
      if (lines.empty()) return;
      run_foam(s, lines);
      return;
    }
    lines = solver::blue_environment(s);
    lines.push_back(solver::marker_removal(s));
    append(lines, solver::cd_case_lines(s, folder));
    if (solve && solver::has_setfields(s, folder)) {
      lines.push_back("setFields");
      // The lines for the case folder are repeated so that the solver starts there wherever the
      // shell stands after setFields.
      append(lines, solver::cd_case_lines(s, folder));
    }
    lines.push_back(command);
    lines.push_back(solver::marker_copy(s, solver::foam_batch_path(s)));
  }
  // The result can be dropped because run_foam reports a failure itself.
  run_foam(s, lines);
}

// The case folder of the reset and whether the case text is sound.
struct ResetCase {
  std::string folder;
  bool correct = false;
};

// Uses the same dot test as vtk_run. For a file, correct speaks of the file, while folder becomes
// the one holding it when it ends in ".unv"; for a folder both speak of the folder.
ResetCase reset_case(const Session& s) {
  const std::string text = case_text(s);
  ResetCase c{text, false};
  if (text.size() >= 4 && text[text.size() - 4] == '.') {
    c.correct = case_file_exists(s, text) && absolute(text);
    if (ends_ci(text, ".unv")) c.folder = import::folder_of(text);
  } else {
    c.correct = case_folder_exists(s, text) && absolute(text);
  }
  return c;
}

// Time folders of the case from time t on, directly in it; a linked one
// counts as its link.
std::vector<std::string> reset_targets(const Session& s, const fs::path& case_dir, double threshold) {
  const import::FoamTimes& ft = s.readers.foam_times;
  // Names are worked out from the control file's times, not listed from the disk. Start 0, end 1
  // and interval 0.1 give 10 + 200 = 210 steps; the extra 200 reach folders written beyond the
  // present end time, and the cap bounds the loop. The caller makes sure that the interval is
  // above zero, since it divides here.
  const double n = std::min(model::round_half_even((ft.end - ft.start) / ft.write_interval) + 200, 10000.0);
  std::vector<std::string> out;
  // Counting from 1 leaves out the start time, so with a start of 0 the folder 0 is never a
  // target.
  for (int j = 1; j <= static_cast<int>(n); ++j) {
    const double t = ft.start + j * ft.write_interval;
    // The small margin keeps a time that rounding has put a hair below the threshold.
    if (t < threshold - 1e-10) continue;
    const std::string name = import::time_text(t);
    std::error_code ec;
    const fs::file_type type = fs::symlink_status(case_dir / name, ec).type();
    if (type == fs::file_type::directory || (type == fs::file_type::symlink && fs::is_directory(case_dir / name, ec)))
      out.push_back(name);
  }
  return out;
}

void reset(Session& s, const ResetCase& c) {
  const std::string dict = c.folder + "\\system\\controlDict";
  // Each later test overwrites the one before, so a single notice names the most basic problem: an
  // unsound case text before a missing folder, and that before a missing file.
  std::string problem;
  if (!case_file_exists(s, dict)) problem = "File " + dict + " does not exist";
  if (!case_folder_exists(s, c.folder)) problem = "Folder " + c.folder + " does not exist";
  if (!c.correct) problem = case_text(s) + " data is not correct";
  if (!problem.empty()) {
    s.ui.notice(problem);
    return;
  }
  const auto& panel = s.readers.foam;
  // The time chosen in the panel is the threshold. An index outside the list gives an empty text
  // instead of reading past its end.
  const std::string threshold_text =
      panel.time_index >= 0 && panel.time_index < static_cast<int>(panel.times.size())
          ? panel.times[static_cast<std::size_t>(panel.time_index)]
          : "";
  double threshold = 0;
  const double result = import::Read_controlDict(s, dict);
  // These tests must pass before reset_targets is called, which divides by the write interval.
  if (!script::to_real(threshold_text, threshold) || result <= 0 || s.readers.foam_times.write_interval <= 0) {
    s.ui.notice("Cannot Reset data");
    return;
  }
  const fs::path case_dir = import::case_native(s, c.folder);
  const std::vector<std::string> targets = reset_targets(s, case_dir, threshold);
  if (targets.empty()) {
    s.ui.notice(msg(s, "Skip Delete data folder. Because no data.", "消去対象のデータがありません"));
    return;
  }
  solver::FoamRun& r = s.solver.foam_run;
  // The red font remembers that the explanation has been given, so it appears once and not at each
  // reset. Save_macro_2Con reads the same colour.
  if (r.retry_font != kRed) {
    s.ui.notice(msg(s, "Delete folder greater than " + threshold_text + " zero folder does not remove.",
                    "数値 " + threshold_text + " 以上のフォルダ除去します  ( 0 の場合、フォルダ 0 は残る )"));
    r.retry_font = kRed;
  }
  std::string list;
  for (const std::string& t : targets) list += " " + t;
  const std::string count = std::to_string(targets.size());
  // Nothing has been removed up to this point, and the question names every folder that would go.
  if (!s.ui.ask_yes_no(msg(s, "Delete Folder " + list + " Num=" + count, "データ削除します " + list + " 除去デ-タ数=" + count))) {
    s.ui.notice(msg(s, "Delete data folder has canseled.", "データ削除は、キャンセルされました"));
    return;
  }
  // Removed here; a link goes as a link, so nothing outside the case goes.
  int removed = 0;
  for (const std::string& t : targets) {
    std::error_code ec;
    // With the error_code form one folder that cannot be removed is reported and the loop goes on
    // to the next. The final count holds only those removed without an error.
    fs::remove_all(case_dir / t, ec);
    if (ec) s.ui.notice("ERROR Folder " + c.folder + "\\" + t + " cannot be removed. " + platform::utf8_to_cp932_lossy(ec.message()));
    else ++removed;
  }
  const std::string n = std::to_string(removed);
  s.ui.notice(msg(s, "Data has deleted.   Num. of deleted Folder=" + n, "データ削除完了　データフォルダ " + n + " 個を消去しました"));
  import::Read_controlDict(s, dict);
}

}  // namespace

void MBF_start_Blockmesh(Session& s, int k) {
  bool esi = false;
  mesh_run(s, k, esi);
  // mesh_run returns from many places; calling run_end here, outside it, covers them all.
  run_end(s, esi);
}

void MBF_start_Vtk(Session& s, int k) {
  bool esi = false;
  vtk_run(s, k, esi);
  import::show_vtk_button(s);
  run_end(s, esi);
}

void Foam_mesh_makeBClick(Session& s) {
  // Must be a named object: a temporary would release the running flag at the end of this line
  // instead of at the end of the click.
  Action action(s);
  if (!action || !installation_ready(s)) return;
  import::FoamPanel& p = s.readers.foam;
  if (p.mesh_tool.starts_with("*")) return;
  s.solver.foam_run.mesh_change_enabled = false;
  const std::string tool = model::lower_copy(p.mesh_tool);
  std::string folder;
  // -2 means undecided, 0 a mesh file, 1 blockMesh and 2 its m4 form.
  int k = -2;
  // A mesh file found beside the case becomes the case text; a few rounds
  // settle it.
  for (int round = 0; round < 4 && k == -2; ++round) {
    // Say the case text is D:\flow and D:\flow\flow.unv exists. The first round makes that file
    // the case text, and the second finds it, sets k to 0 and keeps D:\flow as the folder. The
    // panel keeps the new case text after the click.
    const std::string text = case_text(s);
    folder = text;
    if (tool == "blockmesh") k = 1;
    else if (tool == "blockmesh.m4") k = 2;
    if (k != -2) break;
    // When the named mesh file is missing, the search goes on in its folder for a file named after
    // that folder.
    if (ends_ci(text, ".msh") || ends_ci(text, ".unv")) {
      folder = import::folder_of(text);
      if (case_file_exists(s, text) && absolute(text)) {
        k = 0;
        break;
      }
    }
    const std::string name = import::name_of(folder);
    // A ".unv" file is preferred when both kinds are present.
    if (case_file_exists(s, folder + "\\" + name + ".unv")) p.case_path = folder + "\\" + name + ".unv";
    else if (case_file_exists(s, folder + "\\" + name + ".msh")) p.case_path = folder + "\\" + name + ".msh";
    else break;
  }
  if (k == -2) {
    s.ui.notice(msg(s, "file does not exist.", "メッシュ作成用ファイルが設定されていません"));
    return;
  }
  // Cleared before the run, so that a text found in it afterwards belongs to this run and the
  // boundary notice is left out.
  s.solver.run_failure.clear();
  MBF_start_Blockmesh(s, k);
  app::WaitTime(s, 0.5);
  // A failed run has shown OpenFOAM's own error.
  const std::string boundary = folder + "\\constant\\polymesh\\boundary";
  if (s.solver.run_failure.empty() && !case_file_exists(s, boundary)) s.ui.notice(boundary + " does not exist");
}

void setfieldsClick(Session& s) {
  Action action(s);
  if (!action || s.readers.foam.mesh_tool.starts_with("*")) return;
  // Goes through the mesh run, since the mesh tool decides the commands there too.
  MBF_start_Blockmesh(s, -1);
}

void foam_sClick(Session& s) {
  Action action(s);
  if (!action || !installation_ready(s)) return;
  const std::string text = case_text(s);
  const std::string folder = ends_ci(text, ".unv") ? import::folder_of(text) : text;
  // The wall check comes first, and its failure skips the check of the six files. Both must pass
  // before a calculation starts.
  if (!import::check_polymesh_wall(s, folder + "\\constant\\polymesh\\boundary") || !import::check_6files(s)) return;
  MBF_start_Vtk(s, 1);
  import::show_vtk_button(s);
  if (s.readers.foam.vtk_read_shown) s.solver.foam_run.vtk_combo = 1;
}

void VTK_SClick(Session& s) {
  Action action(s);
  if (!action || !installation_ready(s) || !import::check_6files(s)) return;
  MBF_start_Vtk(s, 0);
  import::show_vtk_button(s);
}

void touroku_foam(Session& s) {
  Action action(s);
  if (!action) return;
  s.solver.foam_run.drag_dx = s.solver.foam_run.drag_dy = 0;
  if (!blue_or_here(s) || s.status.stop_button_shown) return;
  import::FoamPanel& p = s.readers.foam;
  // Raised for this one call. Foam_mesh_ReadBClick makes the same call without it, so the flag has
  // to come down again afterwards.
  p.read_foam_checked = true;
  p.times_black = false;
  s.deck.import_node_offset = 0;
  read_nisa_nas_rr(s, ".**");
  p.read_foam_checked = false;
  import::show_vtk_button(s);
}

void foam_mesh_changeClick(Session& s) {
  Action action(s);
  if (!action) return;
  const std::string boundary = model::Dname_path_ya(case_text(s)) + "constant\\polymesh\\boundary";
  if (!case_file_exists(s, boundary)) {
    s.ui.notice(boundary + " not exist.  need mesh construction");
    return;
  }
  // A mesh that already passes is left untouched. Otherwise it is changed and checked a second
  // time.
  if (import::check_polymesh_wall(s, boundary)) return;
  import::change_polymesh(s, boundary);
  import::check_polymesh_wall(s, boundary);
}

void RetryClick(Session& s) {
  Action action(s);
  if (!action) return;
  // The case is settled before the reset and its folder is used again afterwards: the mesh check
  // below runs even when the reset was refused or cancelled.
  const ResetCase c = reset_case(s);
  reset(s, c);
  import::check_polymesh(s, c.folder + "\\constant\\polyMesh\\");
}

bool Save_macro_2Con(Session& s, const std::string& path_in) {
  std::string path = path_in;
  // foam_memo_save adds a "*" to the path; it is not part of the file name.
  if (!path.empty() && path.back() == '*') path.pop_back();
  std::vector<std::string> lines;
  for (std::string_view l : s.script.display) {
    // Shortens only the view. The displayed line keeps its number, and the copy that goes to the
    // file has none.
    if (s.editor.line_numbers_shown) l.remove_prefix(editor::number_prefix_length(l));
    lines.emplace_back(l);
  }
  // Finds the last line of two or more bytes. Shorter lines after it are not written, while those
  // in between stay.
  int last = -1;
  for (int i = 0; i < static_cast<int>(lines.size()); ++i)
    if (lines[static_cast<std::size_t>(i)].size() >= 2) last = i;
  if (last < 0) return false;  // nothing to save: the file stays as it is
  lines.resize(static_cast<std::size_t>(last) + 1);
  // The reset button's colour decides where the next calculation starts: white asks for startTime,
  // any other colour for latestTime.
  const bool back_to_start = s.solver.foam_run.retry_font == kWhiteFoamPanel;
  int switched = -1;
  for (int i = 0; i <= last; ++i) {
    std::string& l = lines[static_cast<std::size_t>(i)];
    // The keyword must stand at the very start of the line, in any letter case. Taking nine
    // characters is fine for shorter lines too, as substr stops at the end.
    if (model::lower_copy(std::string_view(l).substr(0, 9)) != "startfrom") continue;
    std::string to;
    // With a white button "startFrom latestTime;" becomes "startFrom       startTime;". A line
    // that already has the wanted value leaves to empty and is not touched. The whole line is
    // replaced, including anything after the semicolon.
    if (back_to_start && model::bufcheck_buf(l, "latestTime")) to = "startFrom       startTime;";
    if (!back_to_start && model::bufcheck_buf(l, "startTime")) to = "startFrom       latestTime;";
    if (to.empty()) continue;
    l = to;
    switched = i;
    s.status.status_bar3_panel1 =
        msg(s, " ControlDict startFrom has changed.   " + to, " ControlDict startFrom を変更しました    " + to);
  }
  std::string bytes;
  for (const std::string& l : lines) bytes += l + "\n";
  const auto native = platform::to_native_path(path, s.app.drive_root);
  // Stays as the reason when the path cannot be converted, because the write that would fill it is
  // then never called. The case-insensitive lookup lets a path spelled "System\controldict" reach
  // an existing file written with other capitals.
  std::string why = "the name is no valid path";
  if (!native || native->empty() ||
      !platform::write_file_atomic(platform::resolve_case_insensitive(*native, s.app.folder_listings), bytes, &why)) {
    s.ui.notice("ERROR File " + path + " cannot be written. " + platform::utf8_to_cp932_lossy(why));
    return false;
  }
  if (switched > 9) {
    app::WaitTime_2(s, 0.1);
    if (script_panel_shown(s)) {
      app::WaitTime_2(s, 0.2);
      s.script.display = lines;
    }
  }
  return true;
}

// True means that the shown text was taken as the control file's, even if the write failed or
// there was nothing to write. The save buttons then stop and do not write it to a script as well.
bool foam_memo_save(Session& s) {
  const std::string dict = control_dict_path(s);
  if (!s.readers.foam.panel_shown || !case_file_exists(s, dict)) return false;
  Save_macro_2Con(s, dict + "*");
  return true;
}

// With msh false a ".msh" text is returned unchanged; ".unv" leads to its folder either way.
std::string foam_case_folder(const std::string& text, bool msh) {
  return ends_ci(text, ".unv") || (msh && ends_ci(text, ".msh")) ? import::folder_of(text) : text;
}

void SVTKClick(Session& s) {
  if (s.readers.foam.panel_shown || s.status.stop_button_shown) return;
  if (style_panel_shown(s)) {
    s.ui.notice(msg(s, "Please Finish Setting Button width Etc.", "ボタン寸法設定を終了願います"));
    return;
  }
  if (script_editing_checked(s)) {
    s.ui.notice(msg(s, "Please Finish Setting", "設定を終了願います"));
    return;
  }
  // The mesh panel is placed beside it by the layout below.
  const Place& panel = vtk_panel(s);
  move_vtk_panel(s, 10, 130);
  solver::SolverPanel& a = s.solver.panel;
  // When the panel ends above the solver panel, both move up and the solver panel closes to 4
  // below it.
  if (panel.top + panel.height < a.top) {
    move_vtk_panel(s, 10, 60);
    a.top = panel.top + panel.height + 4;
  }
  vtk_wset(s);
  // A mesh panel laid under the OpenFOAM panel pushes the solver panel down.
  if (const Place& mesh = foam_mesh_panel(s); mesh.top > panel.top && a.top < mesh.top + mesh.height + 4)
    a.top = mesh.top + mesh.height + 4;
  s.readers.foam.panel_shown = true;
  show_vtk_panel(s, true);
  show_foam_mesh_panel(s, true);
}

void vtk_wset(Session& s) {
  lay_out_vtk_panel(s, s.app.screen_width > 1280, s.readers.foam.retry_shown);
  // The installation in use when none is chosen: blueCFD before ESI.
  solver::FoamInstall& fi = solver::installed(s).foam_install;
  // Only 0 and 1 are valid choices, and an earlier one is kept. With neither installation found
  // the value stays outside them, and the next layout tries again.
  if (fi.chosen != 0 && fi.chosen != 1) {
    if (fi.blue_font != 0) fi.chosen = 0;
    else if (fi.esi_font != 0) fi.chosen = 1;
  }
  import::show_vtk_button(s);
}

void ControlDict_BClick(Session& s) {
  if (s.status.stop_button_shown) return;
  const std::string p = control_dict_path(s);
  if (!case_file_exists(s, p)) return;
  show_script_panel(s, true);
  List_renzoku_show(s, false);
  enable_script_overwrite_button(s, true);
  enable_text_save_button(s, false);
  // display_file is not set here. On saving, foam_memo_save finds the file again through
  // control_dict_path, which is why overwriting is enabled and saving elsewhere is not.
  s.script.display = solver::read_lines(s, p);
  s.status.status_bar4_panel0 = p;
  check_script_editing(s, true);
}

void Foam_mesh_ReadBClick(Session& s) {
  solver::FoamRun& r = s.solver.foam_run;
  r.drag_dx = r.drag_dy = 0;
  const std::string c = foam_case_folder(case_text(s), true);
  const std::string m = c + "\\constant\\polyMesh";
  const bool have_case = case_folder_exists(s, c);
  if (!case_folder_exists(s, m) && have_case) s.ui.notice(msg(s, "Grid File does not exist", "メッシュファイルが存在しません"));
  if (!case_folder_exists(s, m) || !have_case) return;
  std::string& input = s.app.settings.input_folder;
  // The reader is pointed at polyMesh by swapping the input folder for the length of the call; the
  // user's own folder is put back afterwards. input refers to the setting itself.
  const std::string remembered = input;
  input = m;
  s.deck.import_node_offset = 0;
  if (!r.mesh_read_red) s.ui.notice(msg(s, "Click   constant\\polyMesh\\boundary", "constant\\polyMesh\\boundary をクリック願います"));
  read_nisa_nas_rr(s, ".**");
  input = remembered;
  r.mesh_read_red = true;
}

void Foa_sol_paneLClick(Session& s) {
  if (!blue_or_here(s) || s.status.stop_button_shown) return;
  const std::string c = foam_case_folder(case_text(s), true);
  if (!case_folder_exists(s, c)) return;
  solver::FoamRun& r = s.solver.foam_run;
  // The hint is shown once; the red mark then suppresses it on later clicks.
  if (!r.result_read_red)
    s.ui.notice(msg(s, "Please Click  Vtk.data.　inside the VTK folder.", " VTK フォルダ内のファイルを、クリック願います."));
  r.result_read_red = true;
  // Unlike the input folder in Foam_mesh_ReadBClick, this setting is not put back after the read.
  s.app.settings.result_folder = c;
  s.solver_pick.radio = solver::SolverRadio::Blue;
  Dread_click_1(s, 0);
  // A case's six items: the panel shows the last one, as chosen, not drawn.
  auto& box = s.sel.post;
  if (s.contour.panel_shown && box.post_items.size() == 6) box.post_item = box.post_items[5];
}

// The mesh panel hands its mouse events to the VTK panel's handlers. Its coordinates have another
// origin, which cancels out because only the distance from the press point is used.
void foam_mesh_panelMouseDown(Session& s, int x, int y) {
  VTK_PANELMouseDown(s, x, y);
  s.readers.foam.panel_shown = true;
  show_vtk_panel(s, true);
}

void foam_mesh_panelMouseMove(Session& s, int x, int y) { VTK_PANELMouseMove(s, x, y); }

void foam_mesh_panelMouseUp(Session& s) { VTK_PANELMouseUp(s); }

void VTK_PANELMouseDown(Session& s, int x, int y) {
  solver::FoamRun& r = s.solver.foam_run;
  // The press point is stored negated: a press at 12, 8 gives -12, -8. A sum of 0 means no drag
  // and a negative sum means one is under way, so a press at 0, 0 starts none, and a second press
  // changes nothing until release.
  if (r.drag_dx + r.drag_dy == 0) r.drag_dx = -x, r.drag_dy = -y;
}

void VTK_PANELMouseMove(Session& s, int x, int y) {
  solver::FoamRun& r = s.solver.foam_run;
  if (r.drag_dx + r.drag_dy >= 0) return;
  const Place& panel = vtk_panel(s);
  const Place& mesh = foam_mesh_panel(s);
  // Leaves room for the mesh panel as well: a client width of 1200 with panels of 300 and 200
  // allows 698.
  const int max_left = window_client_width(s) - panel.width - mesh.width - 2;
  const int max_top = macro_panel(s).top - panel.height - 6;
  // Adding the negated press point gives the travel: left 100, pressed at 12, now at 20 gives 108.
  // The lower bounds are applied last, so they win when the window is too small, and the panel may
  // go 32 past the left edge.
  move_vtk_panel(s, std::max(std::min(panel.left + x + r.drag_dx, max_left), -32),
                 std::max(std::min(panel.top + y + r.drag_dy, max_top), 26));
}

void VTK_PANELMouseUp(Session& s) { s.solver.foam_run.drag_dx = s.solver.foam_run.drag_dy = 0; }

}  // namespace kv::app
