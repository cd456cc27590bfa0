/*
 * Turns the Nastran install path held in the solver state into a run command and writes sh batch
 * files around it. define_nas_direc checks the path against the disk and sets the program choice;
 * define_buf6ft builds the command from both and marks success with a leading "*", which the batch
 * writers strip. auto_vss_hozon and vssn_hozon make edited copies of nastran.ini, and
 * define_buf6ft uses a copy only if it is already on disk, so the copies must come first.
 * Make_BatchFile_NEi deletes the script that Make_BatchFile2_Nei writes, so the first stage has to
 * be written before the second.
 */
#include "solver/nastran_setup.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include "common/waits.h"
#include "model/numbers.h"
#include "model/path_names.h"
#include "model/solver_codes.h"
#include "model/text.h"
#include "model/waits.h"
#include "platform/english_words.h"
#include "platform/gcc12.h"
#include "platform/paths.h"
#include "common/window_asks.h"
#include "session/session.h"
#include "solver/batch_files.h"
#include "solver/install_detect.h"
#include "solver/marker.h"
#include "solver/solver_files.h"
#include "solver/solver_state.h"

namespace kv::solver {
namespace {

namespace fs = std::filesystem;

// Needs the backslash after the colon, so "C:" and "C:/x" fail, and so does an empty string;
// callers rely on that to reject names that could not be formed.
bool drive_path_nastran_setup(std::string_view t) { return t.size() >= 3 && t[1] == ':' && t[2] == '\\'; }

std::string nastrancmd_text(const Session& s) { return s.solver.nastrancmd_index == "1" ? "NASTRANCMD" : "NASTRAN"; }

// The tag already carries its extension: for "C:\NEI_V100\nastran.ini" and kind "vsn" the name is
// the temporary root plus "kestrovan\nastran_vsn_v100.ini". Installs whose folders have the same
// tag share one copy.
std::string copy_name(Session& s, const std::string& mfile, const char* kind) {
  const std::string tag = define_V(model::Dname_path_ya(mfile));
  if (tag.empty()) {
    if (s.app.edition == Edition::RNVetch && !s.app.batch_mode)
      s.ui.notice(
          platform::in_language(s.app.eng_mode,
                                "NEIは規定インスト推奨です。 ProgramFiles以外へのNastranインスト時　NASTRANインストフォルダは　_V100 "
                                "_V92　等で終わる名前に設定願います　C:\\NEI_V100 等"));
    return "";
  }
  return s.app.temp_root + "kestrovan\\nastran_" + kind + "_" + tag;
}

// One ini line in a copy: from any of the first ten positions the
// decomposition key (VSS copy only) cuts the line, the data format key
// replaces it.
std::string copy_line_of(const std::string& line, bool vss) {
  for (std::size_t p = 0; p < 10 && p < line.size(); ++p) {
    // Both keys are 16 characters long, the length compared, and whatever follows is dropped: "
    // DECOMPMETHOD=AUTO" gives "  DECOMPMETHOD=VSS", without the final O.
    if (vss && line.compare(p, 16, "DECOMPMETHOD=AUT") == 0) return line.substr(0, p) + "DECOMPMETHOD=VSS";
    // Unlike the decomposition key, the text before this key is not kept: an indented line comes
    // back starting at the key.
    if (line.compare(p, 16, "MODLDATAFORMAT=3") == 0) return "MODLDATAFORMAT=1";
  }
  return line;
}

void remove_file_nastran_setup(const Session& s, const std::string& path) {
  if (auto f = existing_file(s, path)) {
    std::error_code ec;
    fs::remove(*f, ec);
  }
}

}  // namespace

// e_nei may name the program or its folder; both are brought down to the folder with a trailing
// separator. The folder is returned if it exists, even when neither program is in it, so callers
// still have to look for the executable.
std::string define_nas_direc(Session& s) {
  SolverState& sv = installed(s);
  const std::string& t = sv.install.e_nei;
  std::string result;
  bool plain = false, cmd = false;
  if (t.size() >= 5 && drive_path_nastran_setup(t)) {
    const std::string e4 = model::lower_copy(std::string_view(t).substr(t.size() - 4));
    // "...\nastran" or "...\nastrancmd" names the program, unless it is a
    // folder ("C:\Autodesk Nastran").
    const bool program = e4 == ".exe" || ((e4 == "tran" || e4 == "ncmd") && !folder_exists(s, t));
    std::string folder = program ? model::Dname_path_ya(t) : t;
    if (folder.empty() || !platform::is_path_separator(folder.back())) folder += '\\';
    plain = file_exists(s, folder + "nastran.exe");
    cmd = file_exists(s, folder + "nastrancmd.exe");
    // The nastrancmd test runs second and so wins when both programs are there; with neither, the
    // earlier choice stays.
    if (plain) sv.nastrancmd_index = "0";
    KV_GCC12_FALSE_RESTRICT(if (cmd) sv.nastrancmd_index = "1";)
    if (folder_exists(s, without_trailing_separator(folder))) result = folder;
  }
  // Set on every path through the method, so a rejected install path also withdraws the offer.
  sv.files.nastrancmd_enabled = plain && cmd;
  return result;
}

// A "v" followed by one to three digits at the end of the name is tried first, and a year only if
// that fails. In "C:\NEI_V100\" (12 characters) i = 4 gives at = 7, the "V", and digits "100", so
// the tag is "v100.ini".
std::string define_V(const std::string& folda) {
  const std::size_t l = folda.size();
  std::string tag;
  // Positions count from 1 as in the folder's name: L - i is index L - i - 1.
  for (std::size_t i = 2; i <= 4; ++i) {
    // Without this, at would wrap below zero for a name shorter than the pattern.
    if (l < i + 1) break;
    const std::size_t at = l - i - 1;
    const std::string digits = folda.substr(at + 1, i - 1);
    if (std::tolower(static_cast<unsigned char>(folda[at])) == 'v' && model::Intcheck_s(digits)) tag = "v" + digits + ".ini";
  }
  if (!tag.empty()) return tag;
  // i sets how far the year stands from the end: 4 puts it right before the separator
  // ("...2019\"), 5 allows one character between them, and 3 fits a folder given without a
  // separator.
  KV_GCC12_FALSE_RESTRICT(for (int y = 2018; y <= 2027; ++y)
    for (std::size_t i = 3; i <= 5; ++i)
      if (l >= i + 1 && folda.compare(l - i - 1, 4, std::to_string(y)) == 0) tag = "y" + std::to_string(y) + ".ini";)
  return tag;
}

std::string Define_VSN_Name(Session& s, const std::string& mfile) { return copy_name(s, mfile, "vsn"); }
std::string Define_VSS_Name(Session& s, const std::string& mfile) { return copy_name(s, mfile, "vss"); }

std::string auto_vss_hozon(Session& s) {
  installed(s);
  const std::string f = define_nas_direc(s);
  if (!drive_path_nastran_setup(f)) return "";
  // The copies serve nastran.exe only: define_buf6ft passes none when nastrancmd.exe is in the
  // folder, so none are made here.
  if (file_exists(s, f + "nastrancmd.exe")) return "NastranCMD  VSS 設定なし";
  if (!file_exists(s, f + "nastran.ini")) return "Nastran VSS 設定なし";
  if (Define_VSS_Name(s, f).empty()) {
    if (s.app.edition == Edition::RNVetch && !s.app.batch_mode)
      s.ui.notice(platform::in_language(s.app.eng_mode,
                                        "ProgramFiles以外へのNastranインスト時　NASTRANインストールフォルダは　_V100 "
                                        "_V92　等で終わる名前に設定願います　C:\\NEI_V100 等  (後からフォルダ名変更でも行ける気配です))"));
    return "";
  }
  if (file_exists(s, f + "nastran.exe") && drive_path_nastran_setup(s.solver.install.e_nei)) return vssn_hozon(s, f);
  return "";
}

std::string vssn_hozon(Session& s, const std::string& pfolda) {
  if (pfolda.empty() || pfolda.back() != '\\' || !file_exists(s, pfolda + "nastran.ini")) return "";
  const std::string ini = pfolda + "nastran.ini";
  const std::string vss = Define_VSS_Name(s, ini), vsn = Define_VSN_Name(s, ini);
  // Empty names, which come from a folder without a tag, fail this test too, so nothing is written
  // under them.
  if (!drive_path_nastran_setup(vss) || !drive_path_nastran_setup(vsn)) return vss;
  const bool have_vss = file_exists(s, vss), have_vsn = file_exists(s, vsn);
  // Copies already on disk are kept as they are, so a later change in nastran.ini reaches them
  // only after they are deleted.
  if (have_vss && have_vsn) return vss;
  // The main window's text panel loads the settings file and keeps showing it.
  s.script.display = read_lines(s, ini);
  // This is a reference to the panel's text, not a copy of it: a change to display before both
  // files are written would end up in them.
  const std::vector<std::string>& lines = s.script.display;
  // The copies go into the settings folder under the temporary root.
  if (auto root = native_path(s, s.app.temp_root)) {
    // The error is dropped here because a copy that cannot be written is reported by write_copy.
    std::error_code ec;
    fs::create_directories(*root / "kestrovan", ec);
  }
  auto write_copy = [&](const std::string& name, bool with_vss) {
    std::vector<std::string> out;
    out.reserve(lines.size());
    for (const std::string& l : lines) out.push_back(copy_line_of(l, with_vss));
    std::string why;
    if (!write_crlf_lines(s, name, out, &why)) s.ui.notice("ERROR Cannot write " + name + " " + why);
  };
  if (!have_vss) {
    write_copy(vss, true);
    app::WaitTime_2(s, -0.25);
  }
  if (!have_vsn) {
    write_copy(vsn, false);
    app::WaitTime_2(s, -0.15);
  }
  app::ask_main_window(s, &app::WindowAsks::disable_text_save);
  app::WaitTime(s, -0.9);
  const std::string report = s.app.eng_mode ? vss + " and " + vsn + "　has saved" : vss + " と " + vsn + "　を保存しました。";
  s.status.status_bar4_panel0 = report;
  if (!s.app.batch_mode) s.ui.notice(report);
  return vss;
}

// The line has the form "*program [ini] ktemp.nas". The star only tells the caller that a program
// was found, and it must be removed before the line goes into a script.
std::string define_buf6ft(Session& s, int ki) {
  installed(s);
  const RunFilesState& fs_ = s.solver.files;
  const std::string dir = define_nas_direc(s);
  // Must follow define_nas_direc, which may just have changed the index read here.
  const std::string name = nastrancmd_text(s);
  const std::string ktemp = sh_path(s, s.app.work_folder + "ktemp.nas");
  std::string cmd;
  if (!dir.empty() && (program_file_exists(s, dir + name + ".exe") || program_file_exists(s, dir + name))) {
    KV_GCC12_FALSE_RESTRICT(cmd = "*" + sh_path(s, dir + name);)
    KV_GCC12_FALSE_RESTRICT(if (file_exists(s, dir + name + ".ini") && s.solver.nastrancmd_index != "1") cmd += " " + sh_path(s, dir + name + ".ini");)
    cmd += " " + ktemp;
  }
  // A copy takes the place of the install folder's own ini by rebuilding the whole line. If a
  // condition fails or the copy is not on disk, the line built above stands, which may be empty.
  if (fs_.vsn_use_index != 1 && !model::bufcheck_buf(fs_.vsn_use, "no") && !dir.empty() &&
      !file_exists(s, dir + "nastrancmd.exe") && model::is_nastran(ki)) {
    const std::string vsn = Define_VSN_Name(s, dir), vss = Define_VSS_Name(s, dir);
    const std::string& v = model::is_solver(ki, model::Solver::Nastran) ? vsn : vss;
    if (drive_path_nastran_setup(s.solver.install.e_nei) && !v.empty() && file_exists(s, v))
      cmd = "*" + sh_path(s, dir + "nastran") + " " + sh_path(s, v) + " " + ktemp;
  }
  return cmd;
}

void Make_BatchFile_NEi(Session& s, int k) {
  if (k < 1 || k > 8) return;
  const auto uk = static_cast<std::size_t>(k);
  SlotTable& st = s.solver.slot_tab;
  const std::string f = st.slot_file[uk][1];
  // Guarantees at least four characters, so cutting the extension off with size() - 4 cannot wrap.
  if (f.size() <= 3) return;
  const int c = static_cast<int>(model::solver_number(s.solver_pick.solver_code[uk]));
  const std::string& work = s.app.work_folder;
  remove_file_nastran_setup(s, work + "kesto_bat2.sh");
  std::string cmd = define_buf6ft(s, c);
  const bool found = cmd.starts_with("*");
  if (found) cmd.erase(0, 1);
  SlotRow& row = st.rows[uk];
  row.name_font = row.size_font = found ? model::RColor(0, 0, 255) : kBlack;
  const std::string stem = f.substr(0, f.size() - 4);
  // For the deck "beam.nas" the result is "beam.out" with the plain Nastran code and
  // "beam_NEiH.out" otherwise, so the two kinds of run on one deck keep separate results.
  const std::string e = model::is_solver(c, model::Solver::Nastran) ? ".out" : "_NEiH.out";
  st.slot_file[uk][2] = stem + e;
  std::vector<std::string> out;
  out.push_back(sh_drive_line(s));
  out.push_back(sh_cd_line(s, without_trailing_separator(work)));
  out.push_back("rm -f " + sh_path(s, work + "ktemp.nas"));
  // An old ktemp.out would be copied as this run's result if the solver wrote none, and an old
  // marker would report the end too early.
  out.push_back("rm -f " + sh_path(s, work + "ktemp.out"));
  out.push_back("rm -f " + sh_quote(native_text(s, marker_path(s))));
  out.push_back(sh_copy_line(s, f, work + "ktemp.nas"));
  out.push_back("sleep 1");
  // When no program was found this is an empty line; the batch is still written, and the row's
  // black font shows the difference.
  out.push_back(cmd);
  out.push_back("sleep 1");
  if (!same_path(s, stem + e, f)) out.push_back(sh_copy_line(s, work + "ktemp.out", stem + e));  // never over the deck
  out.push_back("sleep 1");
  // Has to come after the result copy, since the marker is taken as the sign that the run is
  // finished.
  out.push_back(sh_marker_line(s, stem + e, false));
  out.push_back("rm -f *.tmp");
  write_batch_lines(s, s.solver.batch_file_path, out);
}

// The stress stage reads its deck from column 3 and puts its result in column 4, where the first
// stage uses 1 and 2. It always asks for the plain Nastran code, hence the VSN copy.
void Make_BatchFile2_Nei(Session& s, int k) {
  if (k < 1 || k > 8) return;
  const auto uk = static_cast<std::size_t>(k);
  SlotTable& st = s.solver.slot_tab;
  if (st.slot_file[uk][1].size() <= 3) return;
  const std::string g = st.slot_file[uk][3];
  std::string cmd = define_buf6ft(s, model::code_of(model::Solver::Nastran));
  const bool found = cmd.starts_with("*");
  if (found) cmd.erase(0, 1);
  st.rows[uk].make_font = found ? model::RColor(0, 0, 255) : kBlack;
  // The check above covers column 1 only, so g may be shorter than an extension and its length is
  // tested here.
  const std::string result = (g.size() >= 4 ? g.substr(0, g.size() - 4) : g) + ".out";
  st.slot_file[uk][4] = result;
  const std::string& work = s.app.work_folder;
  std::vector<std::string> out;
  out.push_back(sh_drive_line(s));
  out.push_back(sh_cd_line(s, without_trailing_separator(work)));
  out.push_back("rm -f *.PCE");
  out.push_back("rm -f " + sh_path(s, work + "ktemp.nas"));
  out.push_back("rm -f " + sh_path(s, work + "ktemp.out"));
  out.push_back("rm -f " + sh_quote(native_text(s, marker_path(s))));
  out.push_back(sh_copy_line(s, g, work + "ktemp.nas"));
  out.push_back(cmd);
  out.push_back("sleep 1");
  if (!same_path(s, result, g)) out.push_back(sh_copy_line(s, work + "ktemp.out", result));
  out.push_back(sh_marker_line(s, result, false));
  out.push_back("rm -f dsp*.ses");
  out.push_back("rm -f dsp*.dbs");
  out.push_back("rm -f *.TMP");
  write_batch_lines(s, work + "kesto_bat2.sh", out);
}

}  // namespace kv::solver
