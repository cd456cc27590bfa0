#include "solver/result_kind.h"

#include <string_view>

#include "app/session.h"
#include "model/path_names.h"
#include "model/text.h"
#include "model/waits.h"
#include "solver/solver_files.h"

namespace kv::solver {
namespace {

std::string tail_lower(std::string_view path, std::size_t n) {
  return model::lower_copy(path.size() >= n ? path.substr(path.size() - n) : path);
}

// The folder part of a path without its final separator ("" at the top).
std::string parent(std::string_view path) { return model::Dname_path_yn(path); }

// A case folder beside folder p: p + "constant" or p + "system".
bool case_beside(const Session& s, const std::string& p) {
  if (p.empty()) return false;
  return folder_exists(s, p + "\\constant") || folder_exists(s, p + "\\system");
}

}  // namespace

int define_k10_f(const Session& s, const std::string& path) {
  const std::string e4 = tail_lower(path, 4);
  const SolverRadio radio = s.solver.radio;
  int k = 0;
  if (e4 == ".vtk") k = 70;
  if (e4 == ".unv") {
    if (radio == SolverRadio::Blue) k = 70;
    if (s.app.edition == Edition::QLarinMesh || radio == SolverRadio::Qlarin) k = 77;
  }
  if (e4 == ".mag") k = 25;
  if (e4 == ".t19") k = 20;
  if (e4 == ".dat") k = 30;
  if (e4 == ".out") k = radio == SolverRadio::Nisa ? 1 : 11;
  if (e4 == ".frd") k = 40;
  if (e4 == ".inp") {
    // The solver command marks the FrontISTR variant by the lettering colour.
    const int c = s.solver.e_front_font;
    k = 55;
    if (c != kBlack) k = 56;
    if (c == model::RColor(0, 0, 255)) k = 57;
    if (c == model::RColor(255, 0, 0)) k = 58;
    if (k == 55 && model::bufcheck_buf(path, ".vis_psf")) k = 57;
  }
  if (tail_lower(path, 6) == "_s.out") k = 11;
  const std::string e8 = tail_lower(path, 8);
  if (e8 == "nisa.out") k = 1;
  if (e8 == "neis.out") k = 11;
  if (e8 == "neih.out") k = 12;
  if (k != 0) return k;
  const std::string d = parent(path);
  const std::string p = parent(d);
  if (case_beside(s, p) || tail_lower(path, 11) == "controldict") return 70;
  if (case_beside(s, parent(p))) return 70;
  return 0;
}

}  // namespace kv::solver
