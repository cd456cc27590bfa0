/*
 * Prepares FrontISTR runs: the control file hecmw_ctrl.dat, which names the mesh, condition and
 * result files, and the batch file that starts the program on it. The sign of a slot's solver code
 * picks the place: at -1 or below the deck runs where it lies, otherwise on ktemp copies in the
 * work folder. The batch lines pass only the bare name hecmw_ctrl.dat, so that file must already
 * lie in the folder the batch changes to. Both batch builders store the expected result paths in
 * the slot table, the first option in column 2 and the second in column 5.
 */
#include "solver/front_files.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "model/numbers.h"
#include "model/path_names.h"
#include "model/result_kinds.h"
#include "model/text.h"
#include "session/session.h"
#include "solver/batch_files.h"
#include "solver/install_detect.h"
#include "solver/marker.h"
#include "solver/solver_files.h"
#include "solver/solver_state.h"

namespace kv::solver {
namespace {

constexpr const char* kDefaultResult = ".vis_psf.0001.inp";

// The step number of a ".vis_psf.NNNN.inp" option; 0 for any other option.
int vis_step(const std::string& option) {
  // ".vis_psf.0012.inp" gives 12. With fewer than four characters after the head, or with other
  // characters than digits there, the answer is 0, the same as for step 0000.
  static constexpr std::string_view kHead = ".vis_psf.";
  if (!option.starts_with(kHead) || option.size() < kHead.size() + 4) return 0;
  const std::string digits = option.substr(kHead.size(), 4);
  if (!model::Intcheck_s(digits)) return 0;
  return std::stoi(digits);
}

// Pads to four digits as in the result names: 7 gives "0007". Larger numbers are not cut, and the
// buffer holds any int.
std::string four_digits(int n) {
  char b[16];
  std::snprintf(b, sizeof b, "%04d", n);
  return b;
}


}  // namespace

namespace {
// Three characters or fewer, such as an empty entry or a bare "C:\", do not count as a program.
bool program_or_exe_front_files(const Session& s, const std::string& p) {
  return p.size() > 3 && (program_file_exists(s, p) || program_file_exists(s, p + ".exe"));
}
}  // namespace

bool front_exe_check(const Session& s) { return program_or_exe_front_files(s, s.solver.install.e_front); }
bool elf_exe_check(const Session& s) { return program_or_exe_front_files(s, s.solver.panel.e_elf); }

// Writes the control file into the mesh's own folder with bare names: "C:\w\job.msh" gives
// job.msh, job.cnt, job.res and job.vis. The program must therefore run in that folder. An older
// control file there is overwritten.
void Make_HECMW_CTRL(Session& s, const std::string& mesh) {
  installed(s);
  if (!front_exe_check(s)) {
    if (!s.app.batch_mode) s.ui.notice(s.app.eng_mode ? "set Solver path for FrntISTR" : "FrontISTRパス設定を実施して下さい");
    return;
  }
  const std::string folder = model::Dname_path_ya(mesh);
  if (folder.empty()) return;  // no folder: nothing sensible to name
  const std::string base = model::Aname(mesh);
  const std::vector<std::string> lines = {"#",
                                          "!MESH,NAME=fstrMSH,TYPE=HECMW-ENTIRE",
                                          model::Aname_A(mesh),
                                          "#",
                                          "!CONTROL,NAME=fstrCNT",
                                          base + ".cnt",
                                          "#",
                                          "!RESULT,NAME=fstrRES,IO=OUT",
                                          base + ".res",
                                          "!RESULT,NAME=vis_out,IO=OUT",
                                          base + ".vis"};
  std::string why;
  if (!write_crlf_lines(s, folder + "hecmw_ctrl.dat", lines, &why))
    s.ui.notice("ERROR Cannot write " + folder + "hecmw_ctrl.dat " + why);
}

// A code of 1 or more checks the work folder, any smaller one the folder of the input. The answer
// is true only when the program and the control file both exist.
bool hecmw_ex_check(Session& s, double code, const std::string& input) {
  installed(s);
  bool ok = front_exe_check(s);
  std::string text, target;
  if (ok) {
    const bool work = code >= 1.0;
    target = (work ? s.app.work_folder : model::Dname_path_ya(input)) + "hecmw_ctrl.dat";
    // A control file that is already there is kept unread, even if it names another mesh.
    if (!file_exists(s, target)) Make_HECMW_CTRL(s, work ? s.app.work_folder + "Ktemp.msh" : input);
  } else {
    text = "FrontISTR　solver (path) no Exist.";
  }
  // Make_HECMW_CTRL returns nothing, so its success is judged by looking for the file again. An
  // empty target means that the program was not found.
  if (target.empty() || !file_exists(s, target)) {
    text += "  cannot make HECMW_CTRL.DAT";
    if (!s.app.batch_mode) s.ui.notice(text);
    ok = false;
  }
  return ok;
}

void hecmw_after_save(Session& s, const std::string& saved) {
  // Only the size of the code says whether this is FrontISTR; its sign is used below to choose
  // between the saved file's folder and the work folder. A saved .msh also counts while
  // t_front_blue is set.
  const double code = s.solver_pick.solver_code[10];
  const long c = std::lround(std::fabs(code));
  const bool front = model::is_frontistr(c) || (ends_ci(saved, ".msh") && s.solver.t_front_blue);
  if (!front) return;
  Make_HECMW_CTRL(s, code < 0 ? saved : s.app.work_folder + "Ktemp.msh");
}

void Make_BatchFile_Front_Kestotemp(Session& s, int k) {
  installed(s);
  if (k < 1 || k > 8 || !front_exe_check(s)) return;
  const auto uk = static_cast<std::size_t>(k);
  // From here on the work folder is used; codes of -1 and below go to the builder that runs beside
  // the deck.
  if (s.solver_pick.solver_code[uk] <= -1) {
    Make_BatchFile_Front_Nyuuryoku(s, k);
    return;
  }
  SlotTable& st = s.solver.slot_tab;
  const std::string f = st.slot_file[uk][1];
  if (f.size() <= 3) return;
  // A reference into the slot table, so the default filled in below stays there for later readers.
  std::string& o1 = st.slot_solver_opt[uk][1];
  const std::string& o2 = st.slot_solver_opt[uk][2];
  if (o1.empty()) o1 = kDefaultResult;
  const std::string stem = f.substr(0, f.size() - 4);
  const std::string d = model::Dname_path_ya(f), n = model::Aname(f);
  const std::string& work = s.app.work_folder;
  st.slot_file[uk][2] = stem + o1;

  std::vector<std::string> out;
  out.push_back(sh_drive_line(s));
  out.push_back(sh_cd_line(s, without_trailing_separator(work)));
  out.push_back("rm -f " + sh_folder(s, work) + "ktemp.*");
  // A marker left by an earlier run would report this one as finished at once, so it goes before
  // the program starts.
  out.push_back("rm -f " + sh_quote(native_text(s, marker_path(s))));
  out.push_back(sh_copy_line(s, f, work + "ktemp.msh"));
  out.push_back(sh_copy_line(s, stem + ".cnt", work + "ktemp.cnt"));
  out.push_back("sleep 1");
  out.push_back(sh_path(s, program_path(s.solver.install.e_front)) + " hecmw_ctrl.dat");

  // The results are copied back before the marker: the run is complete
  // only once the copies beside the deck are whole.
  const int steps = std::max(vis_step(o1), vis_step(o2));
  const std::string& last = o2.empty() ? o1 : o2;
  // Without a step number just one file is copied: the second option's if it is set, otherwise the
  // first's.
  if (steps == 0) {
    out.push_back(sh_copy_line(s, work + "ktemp" + last, d + n + last));
  } else {
    for (int i = 0; i <= steps; ++i) {
      const std::string from = work + "ktemp.vis_psf." + four_digits(i) + ".inp";
      // With a single step both 0000 and 0001 are copied to 0001. 0001 comes second, so it wins
      // when both exist, and 0000 stands in when it is the only one.
      const std::string to = d + n + ".vis_psf." + four_digits(steps == 1 ? 1 : i) + ".inp";
      out.push_back(sh_if_exists(s, from, sh_copy_line(s, from, to)));
    }
  }
  // The marker line depends on the result in the work folder, so a run that leaves neither result
  // writes no marker here.
  for (int m = 1; m <= 2; ++m) {
    const std::string& option = m == 1 ? o1 : o2;
    if (option.empty()) continue;
    const std::string result = work + "ktemp" + option;
    out.push_back(sh_if_exists(s, result, sh_marker_line(s, result)));
    st.slot_file[uk][m == 1 ? 2 : 5] = stem + option;
  }
  write_batch_lines(s, s.solver.batch_file_path, out);
}

// Runs the deck in its own folder without copies. The batch file run_front.sh is written there
// too, and batch_file_path is changed to it at the end.
void Make_BatchFile_Front_Nyuuryoku(Session& s, int k) {
  installed(s);
  if (k < 1 || k > 8) return;
  const auto uk = static_cast<std::size_t>(k);
  SlotTable& st = s.solver.slot_tab;
  const std::string f = st.slot_file[uk][1];
  if (f.size() <= 3) return;
  std::string& o1 = st.slot_solver_opt[uk][1];
  const std::string& o2 = st.slot_solver_opt[uk][2];
  if (o1.empty()) o1 = kDefaultResult;
  const std::string& last = o2.empty() ? o1 : o2;
  const std::string stem = f.substr(0, f.size() - 4);
  const std::string b = model::Dname_path_ya(f) + "run_front.sh";

  std::vector<std::string> out;
  out.push_back(sh_cd_line(s, model::Dname_path_yn(f)));
  // Old results are deleted before the run, because the marker lines below take an existing result
  // file as the sign that this run produced it.
  for (const std::string* option : {&std::as_const(o1), &std::as_const(o1), &o2}) {
    if (option->empty() || same_path(s, stem + *option, f)) continue;  // never the deck itself
    out.push_back(sh_if_exists(s, stem + *option, "rm -f " + sh_path(s, stem + *option)));
  }
  out.push_back(sh_path(s, program_path(s.solver.install.e_front)) + " hecmw_ctrl.dat");
  // An empty second option is skipped, as stem + "" would name no result file.
  for (const std::string* option : {&last, &std::as_const(o1), &o2})
    if (!option->empty()) out.push_back(sh_if_exists(s, stem + *option, sh_marker_line(s, stem + *option)));
  write_batch_lines(s, b, out);
  st.slot_file[uk][2] = stem + o1;
  if (!o2.empty()) st.slot_file[uk][5] = stem + o2;
  s.solver.batch_file_path = b;
}

}  // namespace kv::solver
