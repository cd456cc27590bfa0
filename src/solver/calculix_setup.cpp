/*
 * Decides which of the two configured CalculiX programs a run uses and whether a deck can be run
 * from a copy. define_bexe weighs the on/off choices, the paths and the wanted equation solver,
 * marks the chosen row and returns its path, or "*" when none fits. names_relative_files scans a
 * deck for file references that would break if the deck were moved.
 */
#include "solver/calculix_setup.h"

#include <unistd.h>

#include <string_view>

#include "model/text.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/gcc12.h"
#include "session/session.h"
#include "solver/solver_files.h"
#include "solver/solver_state.h"
#include "solver/install_detect.h"

namespace kv::solver {
namespace {

bool switched_on(const std::string& combo) { return model::lower_copy(std::string_view(combo).substr(0, 2)) != "no"; }


// A full path: with a drive, or a native one ("/usr/bin/ccx").
bool drive_path(const std::string& p) { return p.size() >= 4 && (p[1] == ':' || p[0] == '/'); }

bool ends_ci(const std::string& t, std::string_view e) {
  return t.size() >= e.size() && model::equal_ignoring_case(std::string_view(t).substr(t.size() - e.size()), e);
}

// Index 5 and numbers outside the list give an empty text, which define_bexe treats as neither
// PARDISO nor CHOLESKY.
const char* combo_text(int index) {
  static constexpr const char* kItems[] = {"ITERATIVE SCALING", "ITERATIVE CHOLESKY", "SPOOLES", "PARDISO", "PASTIX", "", "*Auto*"};
  return index >= 0 && index <= 6 ? kItems[index] : "";
}

// A program without an extension: an executable regular file.
bool executable_file(const Session& s, const std::string& p) {
  auto f = existing_file(s, p);
  return f && ::access(f->c_str(), X_OK) == 0;
}

}  // namespace

// Judges by the name alone; the program itself is not examined.
bool pardiso_build(const std::string& p) { return model::bufcheck_buf(p, "_mkl") || model::bufcheck_buf(p, "_pard"); }

// kx 1 or 2 asks about that row; another value asks whether either row is an enabled PARDISO
// build.
bool mkl_pardiso_check(const Session& s, int kx) {
  const CalculixSetup& c = s.solver.calculix;
  const bool row1 = pardiso_build(c.e_cal) && switched_on(c.c_cal);
  const bool row2 = pardiso_build(c.e_spooles) && switched_on(c.c_spooles);
  if (kx == 1) return row1;
  if (kx == 2) return row2;
  return row1 || row2;
}

std::string define_bexe(Session& s) {
  SolverState& sv = installed(s);
  CalculixSetup& c = sv.calculix;
  const std::string &p1 = c.e_cal, &p2 = c.e_spooles;
  const bool on1 = switched_on(c.c_cal), on2 = switched_on(c.c_spooles);
  const bool abs1 = drive_path(p1), abs2 = drive_path(p2);
  const std::string option = combo_text(s.solver_pick.combo_static);
  const bool pard = model::bufcheck_buf(option, "PARDISO"), chol = model::bufcheck_buf(option, "CHOLESKY");
  std::string r = "*";
  bool taken2 = false;
  // Picks by kind of build, row 2 before row 1. With "D:\c\ccx_mkl.exe" in row 1 and
  // "D:\c\ccx.exe" in row 2, both on, SPOOLES takes row 2 and PARDISO row 1. CHOLESKY goes through
  // both blocks and accepts either kind.
  auto option_match = [&] {
    if (!pard) {
      if (!pardiso_build(p2) && on2 && abs2) r = p2, taken2 = true;
      if (!taken2 && !pardiso_build(p1) && on1 && abs1) r = p1;
    }
    if (pard || chol) {
      if (pardiso_build(p2) && on2 && p2.size() >= 4) r = p2, taken2 = true;
      if (!taken2 && p1.size() >= 4 && pardiso_build(p1) && on1) r = p1;
    }
  };
  // Row 2 competes only if it is enabled, exists and differs from row 1; otherwise a usable row 1
  // is taken at once.
  const bool second_first =
      c.e_spooles_enabled && on2 && p2.size() > 5 && file_exists(s, p2) && !model::equal_ignoring_case(p2, p1);
  if (!second_first && on1 && abs1) {
    r = p1;
  } else if (!ends_ci(p2, ".exe") && !ends_ci(p2, ".bat") && !executable_file(s, p2)) {
    option_match();
  } else {
    // Priority lets row 2 win without the match by build; the check after the choice still applies
    // to it.
    const bool priority = c.c_spooles.starts_with("優") || model::lower_copy(std::string_view(c.c_spooles).substr(0, 2)) == "al";
    if (!priority && on1 && file_exists(s, p1)) option_match();
    else if (on2 && abs2) r = p2;
    else option_match();
  }
  // The branches above can choose by path alone, so the build is checked here: PARDISO needs a
  // PARDISO build, and options other than CHOLESKY refuse one. A mismatch becomes "*".
  KV_GCC12_FALSE_RESTRICT(if (pard && !pardiso_build(r)) r = "*";)
  KV_GCC12_FALSE_RESTRICT(if (!pard && !chol && pardiso_build(r)) r = "*";)
  c.t_spooles = model::equal_ignoring_case(r, p2) ? "*CalculiX-2" : "CalculiX-2";
  c.t_cal = model::equal_ignoring_case(r, p1) ? "*CalculiX-1" : "CalculiX-1";
  // A drive path as written, or a native path to a program that can run.
  const bool usable_form = r.size() >= 4 && (r[1] == ':' || (r[0] == '/' && executable_file(s, r)));
  const bool unusable = model::lower_copy(std::string_view(r).substr(0, 3)) == "cal" || !usable_form;
  // While the panel is already shown the notice is not repeated; the caller still gets the
  // unusable value and must test for it.
  if (!sv.a_panel_shown && unusable) {
    sv.a_panel_shown = true;
    s.ui.notice("CalculiX Setting Miss");
  }
  return r;
}

bool names_relative_files(const Session& s, const std::string& deck) {
  const auto file = existing_file(s, deck);
  std::string text;
  if (!file || !platform::read_file_bytes(*file, text)) return false;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = model::lower_copy(model::buf_short2(std::string_view(text).substr(at, end - at)));
    at = end + 1;
    // Only keyword lines count: data lines lack the star, and "**" starts a comment.
    if (line.size() < 2 || line[0] != '*' || line[1] == '*') continue;
    for (std::string_view key : {",input=", ",file="}) {
      const std::size_t k = line.find(key);
      if (k == std::string::npos) continue;
      std::string name = line.substr(k + key.size());
      name = name.substr(0, name.find(','));
      while (!name.empty() && (name.back() == '\r' || name.back() == '"')) name.pop_back();
      if (!name.empty() && name.front() == '"') name.erase(0, 1);
      // One relative name settles it: "*INCLUDE,INPUT=mesh.inc" returns true, while
      // "/data/mesh.inc" lets the scan go on.
      if (!name.empty() && !platform::is_absolute_path(name)) return true;
    }
  }
  return false;
}

}  // namespace kv::solver
