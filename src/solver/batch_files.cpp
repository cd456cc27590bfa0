/*
 * Turns the input deck of a run slot into an sh script and records the result file the run is to
 * leave. Make_BatchFile first settles the script's path in the session, because hozon_batch and
 * the built-in writers read it from there, and then picks one of them by template, solver code and
 * chosen options. The built-in writers here take the deck from entry 1 of the slot's files and put
 * the result's name in entry 2. When they write a script, they list its lines in the order sh runs
 * them, marker last, and pass the list to write_batch_lines.
 */
#include "solver/batch_files.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include "model/numbers.h"
#include "model/path_names.h"
#include "model/solver_codes.h"
#include "model/text.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "script/output_plan.h"
#include "session/session.h"
#include "solver/batch_make.h"
#include "solver/calculix_setup.h"
#include "solver/install_detect.h"
#include "solver/marker.h"
#include "solver/run_files.h"
#include "solver/sh_lines.h"
#include "solver/solver_files.h"
#include "solver/solver_state.h"

namespace kv::solver {
namespace {

namespace fs = std::filesystem;

// The sh pieces under their short local names.
std::string quote(std::string_view utf8) { return sh_quote(utf8); }
std::string native(const Session& s, std::string_view p) { return native_text(s, p); }
std::string folder_word(const Session& s, std::string_view f) { return sh_folder(s, f); }
std::string drive_line(const Session& s) { return sh_drive_line(s); }
std::string cd_line(const Session& s, std::string_view f) { return sh_cd_line(s, f); }
std::string copy_line(const Session& s, std::string_view a, std::string_view b) { return sh_copy_line(s, a, b); }
// The ABAQUS writer passes false for blank; the CalculiX and Marc writers keep the default.
std::string marker_line(const Session& s, std::string_view r, bool blank = true) { return sh_marker_line(s, r, blank); }


// Looks at the first two letters in either case, so "No" and "not used" both count as off, while
// an empty text counts as on.
bool switched_off(const std::string& combo) { return model::lower_copy(std::string_view(combo).substr(0, 2)) == "no"; }

}  // namespace

bool write_batch_lines(Session& s, const std::string& batch_path, const std::vector<std::string>& lines) {
  // sh reads a CR into the last word, so LF only; UTF-8 for the shell.
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  auto path = platform::to_native_path(batch_path, s.app.drive_root);
  std::string why;
  if (!path || path->empty()) {
    s.ui.notice("ERROR Cannot write the batch file " + batch_path);
    return false;
  }
  // The given path may differ from the file on disk in letter case; resolving it first lets the
  // write replace an existing script instead of adding a second one beside it.
  const fs::path target = platform::resolve_case_insensitive(*path, s.app.folder_listings);
  if (!platform::write_file_atomic(target, text, &why, true)) {
    s.ui.notice("ERROR Cannot write the batch file " + batch_path + " " + why);
    return false;
  }
  std::error_code ec;
  // Set once the file is in place: replace drops the other bits and leaves read, write and execute
  // for the owner alone. The error_code form keeps a failure from throwing.
  fs::permissions(target, fs::perms::owner_all, fs::perm_options::replace, ec);
  return true;
}

void Make_BatchFile(Session& s, int k) {
  if (k < 1 || k > 8) return;
  SolverState& sv = installed(s);
  const auto uk = static_cast<std::size_t>(k);
  // A reference, not a copy: hozon_batch may put another path into this field, and the label set
  // at the end must show that one.
  std::string& batch_file_path = s.solver.batch_file_path;
  sv.batch_folder = s.app.temp_root;
  // The path in edit25, which Define_Work_Folda and hozon_batch fill, wins over the default name
  // in the work folder.
  batch_file_path = sv.edit25.empty() ? s.app.work_folder + "kesto_bat.sh" : sv.edit25;
  const std::string& t = sv.slot_tab.slot_batch_make[uk];
  // The sign of the code plays no part. The template test below compares the exact value, while
  // the switch rounds it: 40.4 becomes 40 and reaches the CalculiX writer.
  const double c = std::fabs(s.solver_pick.solver_code[uk]);
  const bool usable = t.size() >= 25 && ends_ci(t, ".txt") && file_exists(s, t);
  const bool by_template =
      c == model::code_of(model::Solver::Qlarin) || c == model::code_of(model::Solver::Marc) || c == model::code_of(model::Solver::Other) || (s.solver_pick.radio == SolverRadio::Front && sv.c_front == 2) ||
      s.solver_pick.radio == SolverRadio::Marc || s.solver_pick.radio == SolverRadio::Other ||
      (s.solver_pick.radio == SolverRadio::Calculix && switched_off(sv.calculix.c_cal) && switched_off(sv.calculix.c_spooles));
  // Both must hold, so a slot whose template file is missing falls back to a built-in writer even
  // when its solver normally goes by template.
  if (usable && by_template) {
    hozon_batch(s, k);
  } else {
    sv.slot_tab.slot_file[uk][5].clear();
    switch (static_cast<int>(std::lround(c))) {
      case 20: Make_BatchFile_Marc(s, k); break;
      case 30: Make_BatchFile_ABAQ(s, k); break;
      case 40: Make_BatchFile_CalculiX(s, k); break;
      default: Make_BatchFile_Other(s, k); break;  // FrontISTR, NEi Nastran, ELF, the sibling chain
    }
  }
  sv.batch_label_b = batch_file_path;
  sv.batch_label_shown = true;
}

CalculixLines calculix_lines(const Session& s, const std::string& p, double code, const std::string& frd) {
  const SolverState& sv = s.solver;
  CalculixLines cl;
  // The environment and result conversion of the "CalculiX-ge-oss-" build.
  if (model::bufcheck_buf(p, "CalculiX-ge-oss-")) {
    cl.ge_oss = true;
    const std::size_t at = model::lower_copy(p).find("-x64\\");
    // The + 5 covers "-x64\", so base keeps its closing backslash:
    // "D:\CalculiX-ge-oss-1-x64\bin\ccx.exe" gives "D:\CalculiX-ge-oss-1-x64\". Without such a
    // folder in the path env and conv stay empty, and the caller leaves their lines out.
    if (at != std::string::npos) {
      const std::string base = p.substr(0, at + 5);
      cl.env = sh_path(s, base + "etc\\CalculiXWindowsEnvironment");
      cl.conv = sh_path(s, base + "utils\\unix2dos") + " " + sh_path(s, frd);
    }
  }
  cl.head.push_back(sh_export_line("HOME", native(s, without_trailing_separator(s.app.work_folder))));
  if (cl.ge_oss) cl.head.push_back("export PRINTF_EXPONENT_DIGITS=2");
  const std::string& cores = sv.d_cal;
  // The thread count is in the first two characters, less a leading zero: "08" gives "8", "12"
  // stays "12". A text that Intcheck_s refuses exports no count.
  const std::string n = !cores.empty() && cores[0] == '0' ? cores.substr(1, 1) : cores.substr(0, std::min<std::size_t>(2, cores.size()));
  if (model::Intcheck_s(n)) cl.head.push_back(sh_export_line("OMP_NUM_THREADS", n));
  // True for a code with the fraction .4: 40.4 - 40 - 0.4 is about 0, while 40 gives -0.4. The
  // tolerance is needed because 40.4 has no exact binary form.
  if (std::fabs(code - std::round(code) - 0.4) <= 0.001) {
    cl.head.push_back("export OPENBLAS_NUM_THREADS=1");
    cl.head.push_back("export PASTIX_MIXED_PRECISION=1");
  }
  cl.pardiso = pardiso_build(p);
  if (cl.pardiso) {
    cl.head.push_back("export CCX_NPROC_RESULTS=1");
    cl.head.push_back("export CCX_NPROC_STIFFNESS=1");
  }
  return cl;
}

// Builds the run in one of two forms: in the deck's own folder, or on a copy named ktemp in the
// work folder whose results are copied back under the deck's name. Mismatches between option and
// program are collected in msg, where a later check replaces an earlier text, so one of them at
// most is told.
void Make_BatchFile_CalculiX(Session& s, int k) {
  if (k < 1 || k > 8) return;
  SolverState& sv = installed(s);
  const auto uk = static_cast<std::size_t>(k);
  const bool eng = s.app.eng_mode;
  bool copy = model::cal_copy(sv.bch_wait, sv.bch_wait_text);
  std::string msg;
  const double code = s.solver_pick.solver_code[uk];
  const std::string f = sv.slot_tab.slot_file[uk][1];
  // Drops four characters as the extension: "D:\w\case1.inp" gives "D:\w\case1" and the result
  // "D:\w\case1.frd". A name shorter than that is kept whole, since the subtraction would wrap.
  const std::string stem = f.size() >= 4 ? f.substr(0, f.size() - 4) : f;
  sv.slot_tab.slot_file[uk][2] = stem + ".frd";
  if (switched_off(sv.calculix.c_cal) && switched_off(sv.calculix.c_spooles)) {
    Make_BatchFile_Marc(s, k);
    return;
  }
  const std::string& work = s.app.work_folder;
  const std::string b = s.output.save_flag[0] ? temp_batch_name(s.solver.batch_file_path)
                                               : s.solver.batch_file_path;
  const std::string p = define_bexe(s);
  if (p.starts_with("*")) msg = eng ? "seting of calculix Solvers are not correct." : "Calculix　ソルバー設定が 不適切です";
  const std::string x = program_path(p);

  const CalculixLines cl = calculix_lines(s, p, code, stem + ".frd");
  const std::string& env = cl.env;
  const std::string& conv = cl.conv;
  // combo_static counts as the list in combo_text does: 2 is SPOOLES, 3 PARDISO and 4 PASTIX.
  if (cl.ge_oss && s.solver_pick.combo_static == 3) msg = "Cannot do Pardiso  because Solver is CalculiX-ge-oss.";
  if (cl.ge_oss && s.solver_pick.combo_static == 4) msg = "Cannot do Patix    because Solver is CalculiX-ge-oss.";
  if (cl.pardiso && s.solver_pick.combo_static == 2) msg = "Cannot do Spooles because Solver is _pardiso or _mkl.";
  if (cl.pardiso && s.solver_pick.combo_static == 4) msg = "Cannot do Pastix  because Solver is _pardiso or _mkl.";
  if (!cl.pardiso && s.solver_pick.combo_static == 3) msg = "Cannot do Pardiso because Solver is not Pardiso.";

  // A deck that is itself the work copy runs where it lies: the copy run
  // would delete it first.
  if (model::equal_ignoring_case(model::Dname_path_ya(f), work) &&
      model::equal_ignoring_case(model::lower_copy(model::Aname_A(f)).substr(0, 6), "ktemp."))
    copy = false;
  // Files the deck names by relative paths lie beside it, not beside a copy.
  if (copy && names_relative_files(s, f)) copy = false;

  std::vector<std::string> out = cl.head;
  out.push_back(drive_line(s));
  if (!copy) {
    out.push_back(cd_line(s, without_trailing_separator(model::Dname_path_ya(f))));
    if (!env.empty()) out.push_back(env);
    // CalculiX takes the job name without its extension and adds .inp itself, hence the stem here
    // and the plain ktemp in the copy run.
    out.push_back(sh_path(s, x) + " " + sh_path(s, stem));
  } else {
    out.push_back(cd_line(s, without_trailing_separator(work)));
    if (!env.empty()) out.push_back(env);
    // Leftovers go first; otherwise a failed run could have its predecessor's ktemp.frd copied
    // back as its own result. The pattern stands outside the folder's word because sh does not
    // expand a quoted star.
    out.push_back("rm -f " + folder_word(s, work) + "ktemp.*");
    out.push_back(copy_line(s, f, work + "ktemp.inp"));
    out.push_back("sleep 1");
    out.push_back(sh_path(s, x) + " ktemp");
    for (const char* e : {".frd", ".dat", ".sta", ".cvg"})
      if (!same_path(s, stem + e, f)) out.push_back(copy_line(s, work + "ktemp" + e, stem + e));  // never over the deck
    out.push_back("sleep 1");
  }
  if (!conv.empty()) out.push_back(conv);  // before the marker: the result is whole when it appears
  out.push_back(marker_line(s, stem + ".frd"));
  write_batch_lines(s, b, out);

  // The script has been written by now, so the user can open the file the notice names. In batch
  // mode neither the notices nor the stop flag is set here.
  if (!msg.empty() && !s.app.batch_mode) {
    s.ui.notice(msg);
    s.ui.notice(eng ? "Please Check Batchfile " + b : "計算ソフト設定を確認願います　バッチファイルも " + b + " 確認願います");
    sv.a_panel_shown = true;
    s.app.stop_flag = true;
  }
}

void Make_BatchFile_ABAQ(Session& s, int k) {
  if (k < 1 || k > 8) return;
  SolverState& sv = s.solver;
  const auto uk = static_cast<std::size_t>(k);
  const std::string f = sv.slot_tab.slot_file[uk][1];
  const std::string stem = f.size() >= 4 ? f.substr(0, f.size() - 4) : f;
  sv.slot_tab.slot_file[uk][2] = stem + ".dat";
  if (sv.c_abaq == "バッチ" || model::lower_copy(sv.c_abaq) == "batch") {
    Make_BatchFile_Marc(s, k);
    return;
  }
  const std::string& work = s.app.work_folder;
  // This removal happens while the script is being made, not when it runs.
  if (auto second = existing_file(s, work + "kesto_bat2.sh")) {
    std::error_code ec;
    fs::remove(*second, ec);
  }
  std::vector<std::string> out;
  out.push_back(cd_line(s, without_trailing_separator(work)));
  out.push_back("rm -f " + folder_word(s, work) + "ktemp.*");
  out.push_back(copy_line(s, f, work + "ktemp.inp"));
  // "interactive" keeps ABAQUS in the foreground, so the lines after it wait until the job has
  // ended.
  out.push_back(sh_path(s, program_path(sv.e_abaq)) + " job=ktemp interactive");
  if (!same_path(s, stem + ".dat", f)) {  // a deck named .dat is never deleted or overwritten
    // The old result goes before the copy, so a run that left no ktemp.dat cannot pass off an
    // earlier .dat as its own.
    out.push_back("rm -f " + sh_path(s, stem + ".dat"));
    out.push_back(copy_line(s, work + "ktemp.dat", stem + ".dat"));
  }
  out.push_back(marker_line(s, stem + ".dat", false));
  write_batch_lines(s, s.solver.batch_file_path, out);
}

// Names the result by the chosen radio and writes a script only if that name ends in .t19, which
// is also the ending for radios the switch does not list. For .out, .dat and .unv it stops after
// the name.
void Make_BatchFile_Marc(Session& s, int k) {
  if (k < 1 || k > 8) return;
  SolverState& sv = s.solver;
  const auto uk = static_cast<std::size_t>(k);
  const std::string f = sv.slot_tab.slot_file[uk][1];
  // Keeps the size() - 4 below from wrapping on a shorter name.
  if (f.size() <= 3) return;
  std::string e = ".t19";
  switch (s.solver_pick.radio) {
    case SolverRadio::Marc: e = ".t19"; break;
    case SolverRadio::Nisa:
    case SolverRadio::Nei: e = ".out"; break;
    case SolverRadio::Abaqus: e = ".dat"; break;
    case SolverRadio::Qlarin: e = ".unv"; break;
    default: break;
  }
  const std::string stem = f.substr(0, f.size() - 4);
  sv.slot_tab.slot_file[uk][2] = stem + e;
  if (e != ".t19") return;
  std::vector<std::string> out;
  out.push_back(drive_line(s));
  out.push_back(cd_line(s, without_trailing_separator(model::Dname_path_ya(f))));
  // The state holds the name in CP932 and the script is UTF-8, so it is converted before it is
  // quoted.
  out.push_back("'run_marc' -j " + quote(platform::cp932_to_utf8_lossy(model::Aname(f))) + " -b n");
  out.push_back(marker_line(s, sv.slot_tab.slot_file[uk][2]));
  write_batch_lines(s, s.solver.batch_file_path, out);
}

}  // namespace kv::solver
