/*
 * Tells which kind of result a file holds and where a variable stands in a print table.
 * define_k10_f starts from the extension, lets the solver choice, the FrontISTR font colour and
 * the name's tail override it, and looks for an OpenFOAM case around the file only while the code
 * is still 0. The column finders share first_at and turn its 1-based position into a count of
 * columns 12 characters wide.
 */
#include "solver/result_kind.h"

#include <cctype>
#include <cstdlib>

#include "model/path_names.h"
#include "model/result_kinds.h"
#include "model/text.h"
#include "model/waits.h"
#include "platform/gcc12.h"
#include "session/session.h"
#include "solver/sh_lines.h"
#include "solver/solver_files.h"
#include "solver/solver_state.h"

namespace kv::solver {
namespace {

std::string tail_lower(const std::string& t, std::size_t n) {
  return model::lower_copy(std::string_view(t).substr(t.size() >= n ? t.size() - n : 0));
}

// The first 1-based position of " name " in the lower-cased header, scanning
// 1 .. length - 2; 0 when none.
std::size_t first_at(const std::string& name, const std::string& header) {
  KV_GCC12_FALSE_RESTRICT(const std::string h = model::lower_copy(header), pattern = " " + model::lower_copy(name) + " ";)
  const std::size_t at = h.find(pattern);
  if (at == std::string::npos || at + 1 > (h.size() >= 2 ? h.size() - 2 : 0)) return 0;
  return at + 1;
}

bool digit_at(const std::string& t, std::size_t pos1) {
  return pos1 >= 1 && pos1 <= t.size() && std::isdigit(static_cast<unsigned char>(t[pos1 - 1]));
}

// An OpenFOAM case holds "constant" or "system" beside the folders below it.
bool case_folder(const Session& s, const std::string& folder) {
  return !folder.empty() && (folder_exists(s, folder + "constant") || folder_exists(s, folder + "system"));
}

}  // namespace

int define_k10_f(const Session& s, const std::string& path) {
  using model::ResultKind;
  using model::code_of;
  const SolverState& sv = s.solver;
  // The kind the extension names, then what the solver choice, the
  // lettering and the name's tail tell of it.
  const model::ResultKindRow* named = model::result_kind_of_extension(tail_lower(path, 4));
  int k = named ? named->code : 0;
  const ResultKind kind = named ? named->kind : ResultKind::NisaStatic;
  // The Unv kind is ambiguous, so it is cleared and set again by the solver choice or edition;
  // left at 0, it still reaches the case folder test below.
  if (named && kind == ResultKind::Unv) {
    k = 0;
    if (s.solver_pick.radio == SolverRadio::Blue) k = code_of(ResultKind::Foam);
    if (s.app.edition == Edition::QLarinMesh || s.solver_pick.radio == SolverRadio::Qlarin) k = code_of(ResultKind::Unv);
  }
  if (named && kind == ResultKind::NeiStatic && s.solver_pick.radio == SolverRadio::Nisa) k = code_of(ResultKind::NisaStatic);
  if (named && kind == ResultKind::Frontistr) {
    // Later tests win: a colour other than black means lettered, then blue and red replace that by
    // PSF and heat. The file name is consulted only for black.
    const int c = sv.e_front_font;
    if (c != kBlack) k = code_of(ResultKind::FrontistrLettered);
    if (c == model::RColor(0, 0, 255)) k = code_of(ResultKind::FrontistrPsf);
    if (c == model::RColor(255, 0, 0)) k = code_of(ResultKind::FrontistrHeat);
    if (k == code_of(ResultKind::Frontistr) && model::bufcheck_buf(path, ".vis_psf")) k = code_of(ResultKind::FrontistrPsf);
  }
  if (tail_lower(path, 6) == "_s.out") k = code_of(ResultKind::NeiStatic);
  const std::string e8 = tail_lower(path, 8);
  if (e8 == "nisa.out") k = code_of(ResultKind::NisaStatic);
  if (e8 == "neis.out") k = code_of(ResultKind::NeiStatic);
  if (e8 == "neih.out") k = code_of(ResultKind::NeiHeat);
  if (k == 0) {
    // A file inside a case: the folder above its folder, then the one above that.
    const std::string d = model::Dname_path_ya(path);
    // For "/case/0/U", d is the folder 0 and p the case folder; a file one level deeper is met by
    // the second test.
    const std::string p = d.empty() ? "" : model::Dname_path_ya(without_trailing_separator(d));
    if (case_folder(s, p) || tail_lower(path, 11) == "controldict") k = code_of(ResultKind::Foam);
    if (k == 0 && !p.empty() && case_folder(s, model::Dname_path_ya(without_trailing_separator(p)))) k = code_of(ResultKind::Foam);
  }
  return k;
}

int define_e11(const std::string& name, const std::string& header) {
  const std::size_t i = first_at(name, header);
  if (i == 0) return 0;
  // With the blank before the name at 28, p is 12 and the column 1; at 25, p is 9 and reaches 12
  // after the shift by 3. Positions 37 and 40 both give column 2.
  long p = static_cast<long>(i) - 16;
  int column = 0;
  if (p >= 9) {
    if (p % 12 == 0) column = static_cast<int>(p / 12);
    p += 3;
    if (p % 12 == 0) column = static_cast<int>(p / 12);
  }
  return column;
}

int define_u1(const std::string& name, const std::string& header) {
  const std::size_t i = first_at(name, header);
  if (i == 0) return 0;
  // Position 20 gives 12 and column 1, 32 gives 24 and column 2; a position off this grid gives 0.
  const long p = static_cast<long>(i) - 8;
  return p >= 12 && p % 12 == 0 ? static_cast<int>(p / 12) : 0;
}

int define_e11n(const std::string& name, const std::string& header) {
  if (name.empty()) return 0;
  const std::string h = model::lower_copy(header), n = model::lower_copy(name);
  std::size_t first = first_at(name, header);
  if (first == 0) first = 1;
  const bool one_letter = n.size() == 1 || std::isdigit(static_cast<unsigned char>(n[1]));
  KV_GCC12_FALSE_RESTRICT(const std::string mark = " " + n.substr(0, one_letter ? 1 : 2);)
  std::size_t last = 0;
  const std::size_t end = h.size() >= 2 ? h.size() - 2 : 0;
  // The last member of the family fixes the count: E11 at 28 and E23 at 88 give 60 / 12 + 1 = 6. A
  // one-letter family needs two digits after the letter, a two-letter family one.
  for (std::size_t j = first; j <= end; ++j) {
    if (h.compare(j - 1, mark.size(), mark) != 0) continue;
    if (one_letter ? digit_at(h, j + 2) && digit_at(h, j + 3) : digit_at(h, j + 3)) last = j;
  }
  if (first >= 10 && last >= first && (last - first) % 12 == 0) return static_cast<int>((last - first) / 12 + 1);
  return 0;
}

}  // namespace kv::solver
