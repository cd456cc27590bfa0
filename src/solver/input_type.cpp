#include "solver/input_type.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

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
  int combo;
  const char* caption;
};
constexpr Kind kKinds[] = {
    {57, 6, "* Front -> Calculix *"},     {57.01, 0, "* Front -> Cal Ierative *"},
    {57.1, 1, "* Front -> Cal Cholesky *"}, {57.2, 2, "* Front -> Cal Spooles *"},
    {57.3, 3, "* Front -> Cal PARDISO *"},  {57.4, 4, "* Front -> Cal PASTIX *"},
    {40, 6, "** CalculiX **"},            {40.01, 0, "* CalculiX Ierative *"},
    {40.1, 1, "* CalculiX Cholesky *"},   {40.2, 2, "* CalculiX Spooles *"},
    {40.3, 3, "* CalculiX PARDISO *"},    {40.4, 4, "* CalculiX PASTIX *"},
};

void status_texts(Session& s, double r) {
  SolverState& sv = installed(s);
  for (const Kind& k : kKinds)
    if (near(r, k.code)) {
      s.solver_pick.combo_static = k.combo;
      sv.b_teisi = k.caption;
      return;
    }
  if (r >= 11 && r <= 12) sv.b_teisi = sv.nastrancmd_index == "1" ? "** AutoDeskNASTRAN **" : "** NEiNASTRAN **";
}

// ANSYS command lines: "n," or "/pre" at the start once blanks are gone.
bool ansys_line(std::string_view low_short) { return low_short.starts_with("n,") || low_short.starts_with("/pre"); }

}  // namespace

double Input_type(Session& s, const std::string& path) {
  double r = 0;
  bool gpstress = false;
  if (path.size() <= 4 || !file_exists(s, path)) return 0;
  const std::string ext = model::lower_copy(std::string_view(path).substr(path.size() - 4));
  SolverState& sv = s.solver;
  if (ext == ".inp") {
    r = (s.solver_pick.radio == SolverRadio::Abaqus && s.app.edition != Edition::QLarinMesh) ? 30 : 40 + Input_type_caL(s, path);
    status_texts(s, r);
    return r;
  }
  if (ext == ".meg" || ext == ".mai") return 25;
  if (ext == ".unv") return 77;
  if (ext == ".stl") return 11;
  if (ext == ".msh") r = 55;
  if (ext == ".nas") r = 11;
  if (ext == ".dat") r = 20;

  platform::LineReader in;
  if (auto native = existing_file(s, path)) in.open(*native);
  std::string line;
  for (int n = 1; n <= 60 && in.next(line); ++n) {
    const std::string low = model::lower_copy(line);
    const std::string low_short = model::buf_short(low);
    const std::string_view w4 = std::string_view(low_short).substr(0, 4);
    if (ext == ".nas") {
      if (w4 == "gpst") gpstress = true;
      if (w4 == "anal" && has(low, "heat")) { r = 12; break; }
      if (w4 == "ther" && has(low, "all")) { r = 12; break; }
      if (has(low, "begin") && has(low, "bulk")) { r = 11; break; }
      continue;
    }
    if (ext == ".msh") {
      if (has(low, "fluent") || has(low, "gambit") || has(low, "tgrid") || has(low, "dimension:")) { r = 80; break; }
      if (has(low, "nastr")) { r = 58; break; }
      if (has(low, "past")) { r = 57.4; s.solver_pick.combo_static = 4; break; }
      if (has(low, "pard")) { r = 57.3; s.solver_pick.combo_static = 3; break; }
      if (has(low, "spoo")) { r = 57.2; s.solver_pick.combo_static = 2; break; }
      if (has(low, "chol")) { r = 57.1; s.solver_pick.combo_static = 1; break; }
      if (has(low, "iter") && has(low, "scal")) { r = 57.01; s.solver_pick.combo_static = 0; break; }
      if (w4 == "!nod" && r == 55) {
        if (sv.e_front_font != kBlack) r = 56;
        if (sv.e_front_font == model::RColor(0, 0, 255)) r = 57;
        if (sv.e_front_font == model::RColor(255, 0, 0)) r = 58;
        s.solver_pick.combo_static = 6;
        break;
      }
    }
    if (ext == ".dat") {
      bool marc = false;
      for (std::string_view k : {"sizing", "coordinates", "elements", "connectivity", "alloc", "table"})
        if (low_short.starts_with(k)) marc = true;
      if (marc) { r = 20; break; }
    }
    if (ansys_line(low_short)) { r = 50; break; }
  }
  if (!s.app.batch_mode) {
    const bool e = s.app.eng_mode;
    if (r == 0) s.ui.notice(e ? "Cannot verify File format" : "入力ファイル特定化ができません");
    if (r == 11 && !gpstress) s.ui.notice(e ? "Write Down GPSTRESS To File." : "GPSTRESS　記述願います。");
  }
  status_texts(s, r);
  return r;
}

double Input_type_caL(const Session& s, const std::string& path) {
  double fraction = 0;
  bool solve = false;
  platform::LineReader in;
  if (auto native = existing_file(s, path)) in.open(*native);
  std::string line;
  while (in.next(line)) {
    // Keyword lines only, not comments.
    if (line.size() < 13 || line[0] != '*' || line[1] == '*') continue;
    for (std::size_t p = 1; p + 5 <= line.size(); ++p) {
      char w[5];
      for (int c = 0; c < 5; ++c) w[c] = model::lower_ascii(line[p + static_cast<std::size_t>(c)]);
      const std::string_view word(w, 5);
      if (word == "pasti") fraction = 0.4;
      else if (word == "pardi") fraction = 0.3;
      else if (word == "spool") fraction = 0.2;
      else if (word == "chole") fraction = 0.1;
      else if (word == "itera") fraction = 0.01;
      else if (word == "solve") solve = true;
    }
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
    if (!in.next(line)) line.clear();
    // Nothing past the line's end is looked at: "2.1" needs its fourth character here.
    for (std::size_t p = 0; p + 3 <= line.size(); ++p) {
      if (p + 4 <= line.size() && line.compare(p, 3, "2.1") == 0 && digit(line[p + 3], '0'))
        return std::strtod(line.substr(p, 4).c_str(), nullptr);
      if (line.compare(p, 2, "2.") == 0 && digit(line[p + 2], '5')) return std::strtod(line.substr(p, 3).c_str(), nullptr);
    }
  }
  return 1;
}

}  // namespace kv::solver
