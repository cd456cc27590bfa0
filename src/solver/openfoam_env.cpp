/*
 * Makes work-folder variants of two scripts of an ESI OpenFOAM installation, so that its prompt
 * carries out one meshing, solving or VTK run. ESI_batch_setenv reads the kind of run from a
 * five-character prefix, checks the installation, gathers the commands and inserts them after the
 * path line of the environment script. It then copies the prompt script, with prompt_variant_line
 * turning the reference to the environment script towards the new variant. The installed scripts
 * are only read. A false return means that a check or a write failed.
 */
#include "solver/openfoam_env.h"

#include <vector>

#include "import/reader_state.h"
#include "model/text.h"
#include "platform/codepage.h"
#include "platform/english_words.h"
#include "platform/paths.h"
#include "script/messages.h"
#include "session/session.h"
#include "solver/batch_files.h"
#include "solver/install_detect.h"
#include "solver/openfoam_runs.h"
#include "solver/solver_files.h"
#include "solver/solver_state.h"

namespace kv::solver {
namespace {

// None stands for a prefix that was not recognised and is refused before anything is written.
enum class KindOpenfoamEnv { None, Mesh, Solve, Vtk };

// The line that starts the copy: "title ..." as the prompt scripts have it,
// or the same as a comment, which keeps the script valid sh.
bool title_line(std::string_view l) {
  // Accepts "title x", "TITLE x" and "# title x". p may reach the end of the line, where substr
  // still gives an empty text.
  std::size_t p = 0;
  if (!l.empty() && l[0] == '#') {
    p = 1;
    while (p < l.size() && (l[p] == ' ' || l[p] == '\t')) ++p;
  }
  return model::lower_copy(l.substr(p, 5)) == "title";
}

// Twelve characters are compared in any case, with exactly one blank after "export".
bool path_line(std::string_view l) { return model::lower_copy(l.substr(0, 12)) == "export path="; }

bool all_digits(const std::string& v) {
  if (v.empty()) return false;
  for (char c : v)
    if (c < '0' || c > '9') return false;
  return true;
}

// A prompt line ending in ".sh" (lower case; a closing quote may follow)
// names the environment script: it becomes the work folder's variant of it.
std::string prompt_variant_line(const Session& s, const std::string& line, const std::string& suffix) {
  // With suffix "-MESH", a line ending in "D:\foam\setEnvVariables-v2012.sh" within double quotes
  // gets q = the quote and end on the closing one. The stem is "setEnvVariables-v2012", and the
  // path becomes the work folder's "setEnvVariables-v2012-MESH.sh". Text before the opening quote
  // is kept, while both old quotes go because sh_path writes the new path.
  std::size_t end = line.size();
  char q = 0;
  if (end >= 4 && (line.back() == '\'' || line.back() == '"') && line.compare(end - 4, 3, ".sh") == 0) {
    q = line.back();
    end -= 1;
  } else if (end < 3 || line.compare(end - 3, 3, ".sh") != 0) {
    return line;
  }
  std::size_t start = 0;
  if (q) {
    const std::size_t open = end >= 2 ? line.rfind(q, end - 1) : std::string::npos;
    // A closing quote without a partner leaves the path's start unknown, so the line stays as it
    // is.
    if (open == std::string::npos) return line;
    start = open;
  } else {
    // Without quotes the path starts after the last blank, or at the start of the line if there is
    // none.
    const std::size_t blank = line.find_last_of(" \t", end - 1);
    start = blank == std::string::npos ? 0 : blank + 1;
  }
  const std::size_t inner = start + (q ? 1 : 0);
  const std::string path = line.substr(inner, end - inner);
  const std::size_t sep = path.find_last_of("/\\");
  const std::string name = sep == std::string::npos ? path : path.substr(sep + 1);
  const std::string stem = platform::utf8_to_cp932_lossy(name.substr(0, name.size() - 3));
  return line.substr(0, start) + sh_path(s, s.app.work_folder + stem + suffix + ".sh");
}

}  // namespace

bool ESI_batch_setenv(Session& s, const std::string& case_folder, const std::string& run) {
  installed(s);
  const std::string esi = s.solver.foam_install.esi_folder;
  // The last four characters of the folder name: "C:\OpenFOAM\v2012" gives "2012", which
  // all_digits checks further down.
  const std::string version = esi.size() >= 4 ? esi.substr(esi.size() - 4) : esi;
  if (model::bufcheck_buf(esi, "program")) {
    s.ui.notice(platform::worded(
        s.app.eng_mode, "ESI版は、Program Files へのインストールでは実行不可。　フォルダ v%1内にて、環境設定用ファイル記述必須なため",
        {version}));
    return false;
  }
  // "*pre*case1" splits into the kind Mesh and the case name "case1"; the prefix may be in either
  // case, and the name keeps its spelling.
  const std::string prefix = model::lower_copy(std::string_view(run).substr(0, 5));
  const std::string case_name = run.size() > 5 ? run.substr(5) : "";
  KindOpenfoamEnv kind = KindOpenfoamEnv::None;
  std::string suffix;
  if (prefix == "*pre*") kind = KindOpenfoamEnv::Mesh, suffix = "-MESH";
  else if (prefix == "*sol*") kind = KindOpenfoamEnv::Solve, suffix = "-SOLV";
  else if (prefix == "*vtk*") kind = KindOpenfoamEnv::Vtk, suffix = "-VTK";
  const std::string& caption = s.readers.foam.mesh_tool;
  const MeshApp app = mesh_app(caption, true);
  const bool valid = kind == KindOpenfoamEnv::Solve || kind == KindOpenfoamEnv::Vtk || (kind == KindOpenfoamEnv::Mesh && app != MeshApp::None);

  const std::string env = esi + "\\setEnvVariables-v" + version + ".sh";
  const std::string prompt = esi + "\\OpenFOAM-MS-DOSPrompt.sh";
  const bool env_ok = file_exists(s, env), prompt_ok = file_exists(s, prompt), digits = all_digits(version);
  // The causes are reported one by one before leaving, so several missing pieces show up in a
  // single try.
  if (!env_ok || !prompt_ok || !digits || !valid) {
    if (kind == KindOpenfoamEnv::Mesh && app == MeshApp::None)
      script::Write_Message(s, 0, "ERROR. " + caption + "Application for Mesh construction is not correct.");
    if (!digits) script::Write_Message(s, 0, "ERROR. " + esi + " File(folder) Name is not correct.");
    if (!env_ok) script::Write_Message(s, 0, "ERROR. " + env + " does not Exist.");
    if (!prompt_ok) script::Write_Message(s, 0, "ERROR. " + prompt + " does not Exist.");
    return false;
  }

  // The commands of the run; the solver's name comes from the case, so it
  // must be a plain application name.
  std::vector<std::string> commands;
  if (kind == KindOpenfoamEnv::Mesh) {
    commands = mesh_commands(s, app, case_folder, case_name);
  } else if (kind == KindOpenfoamEnv::Solve) {
    const auto solver = solver_command(s);
    if (!solver) {
      script::Write_Message(s, 0, "ERROR. " + s.readers.foam.application + " Application name is not correct.");
      return false;
    }
    // setFields has to run before the solver, because it writes the initial field values the
    // solver starts from.
    if (has_setfields(s, case_folder)) commands.push_back("setFields");
    commands.push_back(*solver);
  } else {
    commands.push_back(vtk_command(s, true));
  }

  // The order matters: the old marker goes before the commands, the new one is made after them,
  // and "exit" ends the shell so that the rest of the environment script is not run.
  std::vector<std::string> block{"export PATH=" + sh_path(s, case_folder) + ":\"$PATH\"", marker_removal(s)};
  for (std::string& l : cd_case_lines(s, case_folder)) block.push_back(std::move(l));
  for (std::string& l : commands) block.push_back(std::move(l));
  block.push_back(marker_copy(s, prompt));
  block.push_back("exit");

  std::vector<std::string> lines;
  bool copying = false;
  for (const std::string& l : read_lines(s, env)) {
    // Short lines go before the title test, so "title foam" (10 bytes) can start the copy but
    // "title abc" (9) cannot.
    if (l.size() < 10) continue;
    // The count includes the inserted block and is tested before a line is added, so the block
    // itself may take it past 30.
    if (lines.size() >= 30) {
      script::Write_Message(s, 0, env + "  Too many Lines.");
      break;
    }
    if (!copying && title_line(l)) copying = true;
    if (!copying) continue;
    lines.push_back(l);
    if (path_line(l)) lines.insert(lines.end(), block.begin(), block.end());
  }

  // This name must agree with the one prompt_variant_line builds from stem and suffix, or the
  // prompt would call a script that is not there.
  const std::string variant = s.app.work_folder + "setEnvVariables-v" + version + suffix + ".sh";
  // The block depends on the case, so the contents are compared, and the file is written only when
  // they differ.
  if (!file_exists(s, variant) || read_lines(s, variant) != lines)
    if (!write_batch_lines(s, variant, lines)) return false;

  const std::string prompt_variant = s.app.work_folder + "OpenFOAM-MS-DOSPrompt" + suffix + ".sh";
  if (!file_exists(s, prompt_variant)) {
    std::vector<std::string> out;
    bool started = false;
    for (const std::string& l : read_lines(s, prompt)) {
      if (l.size() < 5) continue;
      if (!started && title_line(l)) started = true;
      // The title line and those after it pass through the rewrite, which returns lines not ending
      // in ".sh" unchanged.
      if (started) out.push_back(prompt_variant_line(s, l, suffix));
    }
    if (!write_batch_lines(s, prompt_variant, out)) return false;
  }
  return true;
}

}  // namespace kv::solver
