/*
 * Builds the shell lines for meshing, conversion and solving in an OpenFOAM case and runs them as
 * one batch script. run_foam_batch writes the script, starts it and waits for the marker file. For
 * a system installation here_run_lines writes a second script with environment, case folder and
 * commands, and returns the outer lines that start it, so it must come before run_foam_batch.
 */
#include "solver/openfoam_runs.h"

#include <cctype>
#include <filesystem>

#include "common/waits.h"
#include "import/reader_state.h"
#include "model/text.h"
#include "model/waits.h"
#include "platform/codepage.h"
#include "session/session.h"
#include "solver/batch_files.h"
#include "solver/marker.h"
#include "solver/openfoam_state.h"
#include "solver/solver_files.h"
#include "solver/solver_state.h"

namespace kv::solver {

MeshApp mesh_app(const std::string& caption, bool exact) {
  const std::string c = model::lower_copy(caption);
  auto is = [&](std::string_view name) { return exact ? c == name : c.find(name) != std::string::npos; };
  if (is("fluentmeshtofoam")) return MeshApp::Fluent;
  if (is("ideasunvtofoam")) return MeshApp::Unv;
  // Tested before blockmesh, which would also match this caption in the search for a part.
  if (is("blockmesh.m4")) return MeshApp::BlockM4;
  if (is("blockmesh")) return MeshApp::Block;
  return MeshApp::None;
}

bool has_setfields(const Session& s, const std::string& case_folder) {
  return file_exists(s, case_folder + "\\system\\setFieldsDict");
}

std::vector<std::string> mesh_commands(const Session& s, MeshApp app, const std::string& case_folder,
                                       const std::string& case_name, const std::string& other) {
  const std::string name = platform::cp932_to_utf8_lossy(case_name);
  std::vector<std::string> out;
  switch (app) {
    case MeshApp::Fluent: out.push_back("fluentMeshToFoam " + sh_quote(name + ".msh")); break;
    case MeshApp::Unv: out.push_back("ideasUnvToFoam " + sh_quote(name + ".unv")); break;
    case MeshApp::Block: out.push_back("blockMesh"); break;
    case MeshApp::BlockM4:
      // The paths are relative to the case folder, and blockMesh reads the dictionary that m4 has
      // just written.
      out.push_back("m4 < system/blockMeshDict.m4 > system/blockMeshDict");
      out.push_back("blockMesh");
      break;
    case MeshApp::None:
      if (!other.empty()) out.push_back(other);
      break;
  }
  if (file_exists(s, case_folder + "\\system\\changeDictionaryDict")) out.push_back("changeDictionary");
  if (has_setfields(s, case_folder)) out.push_back("setFields");
  return out;
}

// A passing name holds no blank, quote, slash or other shell character, so it can stand in a
// command line unquoted: interFoam passes, ./run does not.
bool plain_command_name(const std::string& a) {
  if (a.empty() || a.size() > 64 || !std::isalpha(static_cast<unsigned char>(a[0]))) return false;
  for (char c : a)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.') return false;
  return true;
}

std::optional<std::string> solver_command(const Session& s) {
  const std::string& a = s.readers.foam.application;
  if (!plain_command_name(a)) return std::nullopt;
  return a;
}

std::string vtk_command(const Session& s, bool legacy) {
  const FoamRun& r = s.solver.foam_run;
  const bool last_only = r.vtk_tcombo == 0 || r.vtk_tcombo_text.starts_with("最");
  return std::string(last_only ? "foamToVTK -latestTime -ascii" : "foamToVTK -ascii") + (legacy ? " -legacy" : "");
}

// The exit after the second cd stops the script when the case cannot be entered, so the commands
// after it do not run elsewhere.
std::vector<std::string> cd_case_lines(const Session& s, const std::string& case_folder) {
  return {"cd " + sh_quote(s.app.drive_root.string()), "cd " + sh_path(s, case_folder) + " || exit 1"};
}

std::string marker_removal(const Session& s) { return "rm -f " + sh_path(s, marker_path(s)); }

std::string marker_copy(const Session& s, const std::string& from) {
  return "cp -f " + sh_path(s, from) + " " + sh_path(s, marker_path(s));
}

std::string foam_batch_path(const Session& s) { return s.app.work_folder + "kesto_bat.sh"; }

std::vector<std::string> blue_environment(const Session& s) {
  const std::string& blue = s.solver_pick.foam_tools_folder;
  const std::string of8 = blue + "\\setvars_OF8.sh";
  // The PATH line follows the sourcing, so the msys64 tools of blueCFD come before whatever the
  // set-up script put there.
  return {". " + sh_path(s, file_exists(s, of8) ? of8 : blue + "\\setvars.sh"),
          "export PATH=" + sh_path(s, blue + "\\msys64\\usr\\bin") + ":\"$PATH\""};
}

// The commands get a script of their own, so a failure ends that bash only and the outer lines
// still write the marker. The bashrc is sourced before set -e, so a failing line inside it does
// not end the run.
std::vector<std::string> here_run_lines(Session& s, const std::string& case_folder,
                                        const std::vector<std::string>& commands, bool remove_marker) {
  const FoamInstall& fi = s.solver.foam_install;
  std::vector<std::string> script;
  if (!fi.here_bashrc.empty()) {
    // The bashrc finds its installation from its own path; its noise goes to the log.
    script.push_back(". " + sh_quote(fi.here_bashrc));
  } else {
    script.push_back("export PATH=" + sh_path(s, fi.esi_folder) + ":\"$PATH\"");
  }
  // The first failing command ends the run (a solver piped into tee too),
  // and its status is the run's.
  script.push_back("set -e -o pipefail");
  for (std::string& l : cd_case_lines(s, case_folder)) script.push_back(std::move(l));
  for (const std::string& c : commands) script.push_back(c);
  const std::string foam = s.app.work_folder + "kesto_foam.sh";
  if (!write_batch_lines(s, foam, script)) return {};
  std::vector<std::string> lines;
  if (remove_marker) lines.push_back(marker_removal(s));
  // With a solver ending in 1, kv_status becomes 1, the marker is still copied and the exit gives
  // 1; after a success kv_status is unset and :-0 gives 0.
  lines.push_back("bash " + sh_path(s, foam) + " || kv_status=$?");
  lines.push_back(marker_copy(s, foam_batch_path(s)));
  lines.push_back("exit ${kv_status:-0}");
  return lines;
}

std::string here_vtk_command(const Session& s) {
  // The second command runs only when the first fails, as with a foamToVTK that does not know
  // -legacy; inside an || list the first failure does not trigger set -e.
  const std::string plain = vtk_command(s, false);
  return plain + " -legacy || " + plain;
}

RunEnd run_foam_batch(Session& s, const std::vector<std::string>& lines) {
  const std::string batch = foam_batch_path(s);
  if (!write_batch_lines(s, batch, lines)) return RunEnd::Refused;
  app::WaitTime_2(s, 0.1);
  const std::string log = s.app.work_folder + "Rireki_foam.txt";
  const int pid = start_sh(s, batch, log);
  // A pid of 0 means that nothing was started, so there is no marker to wait for.
  if (pid == 0) return RunEnd::Refused;
  return check_run(s, await_marker(s, pid), pid, log, {}, std::filesystem::file_time_type::clock::now());
}

}  // namespace kv::solver
