/*
 * Recognises which solver an input deck belongs to, from its extension and, where that is not
 * enough, from keywords in its first 60 lines. The answer is one number: a solver code, plus a
 * fraction for the CalculiX equation solver. Input_type gets that fraction from Input_type_caL for
 * ".inp" decks and from marker words for ".msh" decks, then passes the code to status_texts, which
 * updates the option box and the caption. Input_type_cmtstartup is a separate scan for a version
 * number in a start-up file.
 */
#include "solver/input_type.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

#include "model/solver_codes.h"
#include "model/text.h"
#include "model/waits.h"
#include "platform/line_reader.h"
#include "session/session.h"
#include "solver/solver_files.h"
#include "solver/solver_state.h"
#include "solver/install_detect.h"

namespace kv::solver {
namespace {

bool has(std::string_view line, std::string_view word) { return model::bufcheck_buf(line, word); }

bool near(double a, double b) { return std::fabs(a - b) < 0.001; }

// The CalculiX option of a code's fraction: the box index and the status texts.
struct Kind {
  double code;
  // Value 6 goes with a plain code that names no equation solver.
  int combo;
  const char* caption;
};
constexpr Kind kKinds[] = {
    {model::code_of(model::Solver::FrontistrCalculix), 6, "* Front -> Calculix *"},
    {model::with_calculix_option(model::Solver::FrontistrCalculix, 0), 0, "* Front -> Cal Ierative *"},
    {model::with_calculix_option(model::Solver::FrontistrCalculix, 1), 1, "* Front -> Cal Cholesky *"},
    {model::with_calculix_option(model::Solver::FrontistrCalculix, 2), 2, "* Front -> Cal Spooles *"},
    {model::with_calculix_option(model::Solver::FrontistrCalculix, 3), 3, "* Front -> Cal PARDISO *"},
    {model::with_calculix_option(model::Solver::FrontistrCalculix, 4), 4, "* Front -> Cal PASTIX *"},
    {model::code_of(model::Solver::Calculix), 6, "** CalculiX **"},
    {model::with_calculix_option(model::Solver::Calculix, 0), 0, "* CalculiX Ierative *"},
    {model::with_calculix_option(model::Solver::Calculix, 1), 1, "* CalculiX Cholesky *"},
    {model::with_calculix_option(model::Solver::Calculix, 2), 2, "* CalculiX Spooles *"},
    {model::with_calculix_option(model::Solver::Calculix, 3), 3, "* CalculiX PARDISO *"},
    {model::with_calculix_option(model::Solver::Calculix, 4), 4, "* CalculiX PASTIX *"},
};

void status_texts(Session& s, double r) {
  // Goes through installed() because a detection still due can change nastrancmd_index, which
  // chooses the Nastran caption below.
  SolverState& sv = installed(s);
  for (const Kind& k : kKinds)
    if (near(r, k.code)) {
      s.solver_pick.combo_static = k.combo;
      sv.b_teisi = k.caption;
      return;
    }
  // Reached when no table entry matched. A code that is not Nastran either leaves the old caption
  // standing.
  if (model::is_nastran(r)) sv.b_teisi = sv.nastrancmd_index == "1" ? "** AutoDeskNASTRAN **" : "** NEiNASTRAN **";
}

// ANSYS command lines: "n," or "/pre" at the start once blanks are gone.
bool ansys_line(std::string_view low_short) { return low_short.starts_with("n,") || low_short.starts_with("/pre"); }

}  // namespace

// The extension gives a first answer and the scan may replace it; the first deciding line ends the
// scan. Extensions settled without reading return before status_texts, so box and caption keep
// their state for them.
double Input_type(Session& s, const std::string& path) {
  using model::code_of;
  using model::Solver;
  double r = model::kNoSolver;
  bool gpstress = false;
  if (path.size() <= 4 || !file_exists(s, path)) return model::kNoSolver;
  const std::string ext = model::lower_copy(std::string_view(path).substr(path.size() - 4));
  SolverState& sv = s.solver;
  if (ext == ".inp") {
    // An ".inp" deck can be Abaqus or CalculiX, and the radio button decides, not the text. The
    // QLarinMesh edition takes CalculiX whatever the button says.
    r = (s.solver_pick.radio == SolverRadio::Abaqus && s.app.edition != Edition::QLarinMesh) ? code_of(Solver::Abaqus)
                                                                                               : code_of(Solver::Calculix) + Input_type_caL(s, path);
    status_texts(s, r);
    return r;
  }
  if (ext == ".meg" || ext == ".mai") return code_of(Solver::Elf);
  if (ext == ".unv") return code_of(Solver::Qlarin);
  if (ext == ".stl") return code_of(Solver::Nastran);
  if (ext == ".msh") r = code_of(Solver::Frontistr);
  if (ext == ".nas") r = code_of(Solver::Nastran);
  if (ext == ".dat") r = code_of(Solver::Marc);

  platform::LineReader in;
  if (auto native = existing_file(s, path)) in.open(*native);
  std::string line;
  for (int n = 1; n <= 60 && in.next(line); ++n) {
    const std::string low = model::lower_copy(line);
    const std::string low_short = model::buf_short(low);
    // A view into low_short, valid for this pass only. Lines shorter than four characters simply
    // give a shorter view.
    const std::string_view w4 = std::string_view(low_short).substr(0, 4);
    if (ext == ".nas") {
      // Only remembered for the notice after the loop. It must be seen before "begin bulk", which
      // ends the scan.
      if (w4 == "gpst") gpstress = true;
      if (w4 == "anal" && has(low, "heat")) { r = code_of(Solver::NastranHeat); break; }
      if (w4 == "ther" && has(low, "all")) { r = code_of(Solver::NastranHeat); break; }
      if (has(low, "begin") && has(low, "bulk")) { r = code_of(Solver::Nastran); break; }
      // Keeps ".nas" decks away from the ANSYS test at the end of the loop.
      continue;
    }
    if (ext == ".msh") {
      // A mesh for a CalculiX stress run names its equation solver (the option box's item).
      const auto calculix = [&](int item) {
        r = model::with_calculix_option(Solver::FrontistrCalculix, static_cast<std::size_t>(item));
        s.solver_pick.combo_static = item;
      };
      if (has(low, "fluent") || has(low, "gambit") || has(low, "tgrid") || has(low, "dimension:")) { r = code_of(Solver::Fluent); break; }
      if (has(low, "nastr")) { r = code_of(Solver::FrontistrNastran); break; }
      // The named solvers are tested before the iterative one, so a line with both "iter" and
      // "chol" gives item 1; item 0 needs "iter" together with "scal".
      if (has(low, "past")) { calculix(4); break; }
      if (has(low, "pard")) { calculix(3); break; }
      if (has(low, "spoo")) { calculix(2); break; }
      if (has(low, "chol")) { calculix(1); break; }
      if (has(low, "iter") && has(low, "scal")) { calculix(0); break; }
      // Marker words must come before the first node block, because it ends the scan. From there
      // the colour of the FrontISTR name field decides: black keeps the plain code, blue means
      // CalculiX, red Nastran and any other colour heat.
      if (w4 == "!nod" && r == code_of(Solver::Frontistr)) {
        if (sv.e_front_font != kBlack) r = code_of(Solver::FrontistrHeat);
        if (sv.e_front_font == model::RColor(0, 0, 255)) r = code_of(Solver::FrontistrCalculix);
        if (sv.e_front_font == model::RColor(255, 0, 0)) r = code_of(Solver::FrontistrNastran);
        s.solver_pick.combo_static = 6;
        break;
      }
    }
    if (ext == ".dat") {
      bool marc = false;
      for (std::string_view k : {"sizing", "coordinates", "elements", "connectivity", "alloc", "table"})
        if (low_short.starts_with(k)) marc = true;
      // The code is already Marc from the extension; the point is to stop before a later line can
      // be taken for ANSYS.
      if (marc) { r = code_of(Solver::Marc); break; }
    }
    if (ansys_line(low_short)) { r = code_of(Solver::Ansys); break; }
  }
  // Batch runs get no notices, but the code and the status texts are the same.
  if (!s.app.batch_mode) {
    const bool e = s.app.eng_mode;
    if (r == model::kNoSolver) s.ui.notice(e ? "Cannot verify File format" : "入力ファイル特定化ができません");
    if (r == code_of(Solver::Nastran) && !gpstress) s.ui.notice(e ? "Write Down GPSTRESS To File." : "GPSTRESS　記述願います。");
  }
  status_texts(s, r);
  return r;
}

// Reads on until both a solver name and the word "solve" have been seen, on one line or on
// different ones; otherwise to the end of the file. The result is the last name found, or 0.
double Input_type_caL(const Session& s, const std::string& path) {
  double fraction = 0;
  bool solve = false;
  platform::LineReader in;
  if (auto native = existing_file(s, path)) in.open(*native);
  std::string line;
  while (in.next(line)) {
    // Keyword lines only, not comments.
    if (line.size() < 13 || line[0] != '*' || line[1] == '*') continue;
    // Slides a five-letter window along the line. In "*STATIC, SOLVER=ITERATIVE CHOLESKY" it meets
    // "solve", then "itera", then "chole", so the later Cholesky fraction replaces the iterative
    // one.
    for (std::size_t p = 1; p + 5 <= line.size(); ++p) {
      char w[5];
      for (int c = 0; c < 5; ++c) w[c] = model::lower_ascii(line[p + static_cast<std::size_t>(c)]);
      const std::string_view word(w, 5);
      const auto& f = model::kCalculixFractions;
      if (word == "pasti") fraction = f[4];
      else if (word == "pardi") fraction = f[3];
      else if (word == "spool") fraction = f[2];
      else if (word == "chole") fraction = f[1];
      else if (word == "itera") fraction = f[0];
      else if (word == "solve") solve = true;
    }
    // The limit lies just under 0.01, the smallest fraction, so that one counts as found too.
    if (fraction >= 0.009 && solve) break;
  }
  return fraction;
}

double Input_type_cmtstartup(const Session& s, const std::string& path) {
  platform::LineReader in;
  if (auto native = existing_file(s, path)) in.open(*native);
  std::string line;
  auto digit = [](char c, char lo) { return c >= lo && c <= '9'; };
  for (int n = 1; n <= 12; ++n) {
    // Past the end of the file the line is emptied, so the previous one is not searched again.
    if (!in.next(line)) line.clear();
    // Nothing past the line's end is looked at: "2.1" needs its fourth character here.
    for (std::size_t p = 0; p + 3 <= line.size(); ++p) {
      // Two-digit minors are tried first: "2.19" is read whole. The other form takes one digit
      // from 5 to 9, so "2.8p2" gives 2.8.
      if (p + 4 <= line.size() && line.compare(p, 3, "2.1") == 0 && digit(line[p + 3], '0'))
        return std::strtod(line.substr(p, 4).c_str(), nullptr);
      if (line.compare(p, 2, "2.") == 0 && digit(line[p + 2], '5')) return std::strtod(line.substr(p, 3).c_str(), nullptr);
    }
  }
  // Lies below the 2.1 that calc_2_8_check asks for, so an unknown version is shown in grey.
  return 1;
}

}  // namespace kv::solver
