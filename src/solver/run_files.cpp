/*
 * Connects FrontISTR, Nastran, ELF and the sibling suite to the general run code by dispatching on
 * the slot's solver code. In a series the hooks stand around Make_BatchFile: before_batch_file,
 * the writer, then after_batch_file, which copies the batch file and so needs it made. after_save
 * works from the output plan instead of a slot.
 */
#include "solver/run_files.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "model/solver_codes.h"
#include "model/text.h"
#include "script/output_plan.h"
#include "session/session.h"
#include "solver/chain_batch.h"
#include "solver/front_files.h"
#include "solver/install_detect.h"
#include "solver/nastran_setup.h"
#include "solver/solver_files.h"
#include "solver/solver_state.h"
#include "solver/step_copies.h"

namespace kv::solver {

void Make_BatchFile_Other(Session& s, int k) {
  if (k < 1 || k > 8) return;
  using model::Solver;
  const long n = model::solver_number(s.solver_pick.solver_code[static_cast<std::size_t>(k)]);
  if (model::is_nastran(n)) Make_BatchFile_NEi(s, k);
  else if (model::is_solver(n, Solver::Elf)) Make_BatchFile_Elf(s, k);
  else if (model::is_frontistr(n)) Make_BatchFile_Front_Kestotemp(s, k);
  else if (model::is_solver(n, Solver::Qlarin)) Make_BatchFile_UNV(s, k);
}

bool other_solver_ex_check(Session& s, double code) {
  installed(s);
  using model::Solver;
  // The sign is dropped for ELF and Nastran, while the sibling suite's code must match with its
  // sign and without a fraction.
  const double a = std::fabs(code);
  if (a == model::code_of(Solver::Elf)) return elf_exe_check(s);
  if (model::is_nastran(a)) {
    const std::string d = define_nas_direc(s);
    if (d.empty()) return false;
    // Either program is enough, with or without the .exe ending. The name is joined to d directly,
    // so d has to end in a separator.
    for (const char* name : {"nastran", "nastrancmd"})
      if (program_file_exists(s, d + name + ".exe") || program_file_exists(s, d + name)) return true;
    return false;
  }
  if (code == model::code_of(Solver::Qlarin)) {
    const std::string& e = s.solver_pick.e_qlarin;
    return e.size() >= 2 && e[1] == ':' && (program_file_exists(s, e) || program_file_exists(s, e + ".exe"));
  }
  return false;
}

void before_batch_file(Session& s, int) {
  const RunFilesState& f = s.solver.files;
  if (s.solver_pick.radio == SolverRadio::Nei && f.vsn_use_index != 1 && !model::bufcheck_buf(f.vsn_use, "no")) auto_vss_hozon(s);
}

void after_batch_file(Session& s, int k) {
  const auto uk = static_cast<std::size_t>(k);
  const double code = s.solver_pick.solver_code[uk];
  if (model::is_frontistr(model::solver_number(code))) hecmw_ex_check(s, code, s.solver.slot_tab.slot_file[uk][1]);
  if (code == model::code_of(model::Solver::Qlarin)) copy_file_to_folda(s, std::to_string(k) + "-" + s.solver.batch_file_path);
}

void after_save(Session& s) {
  const output::OutputPlan& o = s.output;
  // The plan's first entry is held to 1..3 before it serves as an index: 0 reads name 1 and 5
  // reads name 3.
  const int n = std::clamp(o.out_range[0].first, 1, 3);
  hecmw_after_save(s, o.out_name[1]);
  copy_file_to_folda(s, o.out_name[static_cast<std::size_t>(n)]);
}

}  // namespace kv::solver
