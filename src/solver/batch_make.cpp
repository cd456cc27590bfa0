/*
 * Finds batch-making files, the templates of run scripts, and fills them in.
 * Define_Batch_Make_file chooses the template and, for one named in a script line, has
 * Define_Work_Folda take the work folder and the next script path from its first two lines.
 * hozon_batch later reads a slot's template, passes its lines through henkan_batch_line and hands
 * them to write_batch_lines. Apart from that, read_qhxin loads a parameter file into
 * slot_out_extra, from which para_qhxin composes labels.
 */
#include "solver/batch_make.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "common/name_tokens.h"
#include "model/path_names.h"
#include "model/text.h"
#include "platform/codepage.h"
#include "platform/english_words.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "script/output_plan.h"
#include "session/session.h"
#include "solver/batch_files.h"
#include "solver/solver_files.h"
#include "solver/solver_state.h"

namespace kv::solver {
namespace {

namespace fs = std::filesystem;

bool ends_with_ci(std::string_view t, std::string_view end) {
  return t.size() >= end.size() && model::equal_ignoring_case(t.substr(t.size() - end.size()), end);
}

// Tests by position, not by byte value alone: in CP932 the second byte of a two-byte character can
// equal the backslash.
bool has_separator(std::string_view t) {
  for (std::size_t p = 0; p < t.size(); ++p)
    if (platform::is_separator_at(t, p)) return true;
  return false;
}

// A bare file name: no folder part and no way up out of the folder.
bool bare_name(std::string_view t) { return !has_separator(t) && t.find("..") == std::string_view::npos; }

// Five letters cover both spellings: "nyuuryoku" begins with "nyuur" and "nyuryoku" with "nyury".
bool input_folder_keyword(std::string_view t) {
  const std::string w = model::lower_copy(t.substr(0, 5));
  return w == "nyuur" || w == "nyury";
}

}  // namespace

// A named template that does not exist is still returned and kept in edit23, but its lines are not
// applied. A radio without an entry in the table, such as Calculix, gives an empty path.
std::string Define_Batch_Make_file(Session& s, int caller) {
  SolverState& sv = s.solver;
  const std::string& item3 = s.script.line_tok[3];
  // A named file is only ever a bare name, so a script cannot make any text
  // file the batch to run.
  const bool named = item3.size() >= 5 && ends_with_ci(item3, ".txt") && bare_name(item3);
  std::string path;
  if (named) {
    path = s.app.work_folder + "KESTROVAN\\" + item3;
  } else {
    static constexpr std::pair<SolverRadio, const char*> kStandard[] = {
        {SolverRadio::Marc, "batch_make_marc.txt"},   {SolverRadio::Nisa, "batch_make_nisa.txt"},
        {SolverRadio::Nei, "batch_make_nei.txt"},     {SolverRadio::Abaqus, "batch_make_abaq.txt"},
        {SolverRadio::Front, "batch_make_front.txt"}, {SolverRadio::Other, "batch_make_other.txt"},
    };
    for (const auto& [radio, file] : kStandard)
      if (s.solver_pick.radio == radio) path = s.app.temp_root + "KESTROVAN\\" + file;
  }
  if (named) {
    if (file_exists(s, path)) {
      if (!s.app.batch_mode && caller == 0)
        s.ui.notice(platform::worded(s.app.eng_mode, "計算用 バッチ編集ファイル　%1　存在を確認しました", {path}));
      // This can change the work folder; path was composed before and keeps pointing into the old
      // one.
      Define_Work_Folda(s, path);
    } else {
      if (!s.app.batch_mode)
        s.ui.notice(platform::worded(
            s.app.eng_mode, "計算用 バッチ編集ファイル%1が存在しません。HELP/例題→スクリプトHELP→バッチ編集ファイルに従い、作成願います",
            {path}));
      sv.slot_tab.panel2_shown = true;
    }
  }
  sv.edit23 = path;
  return path;
}

std::string Define_Work_Folda(Session& s, const std::string& path) {
  SolverState& sv = s.solver;
  if (file_exists(s, path)) {
    const std::vector<std::string> lines = read_lines(s, path);
    const std::string line1 = lines.size() >= 1 ? lines[0] : "";
    const std::string line2 = lines.size() >= 2 ? lines[1] : "";
    const bool keyword = model::bufcheck_buf(line1, "nyuuryoku") || model::bufcheck_buf(line1, "nyuryoku");
    // A keyword, a remark starting with '!' or a line under two characters leaves the work folder
    // as it is.
    if (!keyword && line1.size() >= 2 && line1[0] != '!') {
      s.app.work_folder = line1;
      if (!platform::is_path_separator(line1.back())) s.app.work_folder += '\\';
    }
    if (!line2.empty() && line2[0] != '!') sv.edit25 = s.app.work_folder + line2;
  }
  sv.edit22 = s.app.work_folder;
  return s.app.work_folder;
}

void hozon_batch(Session& s, int k) {
  if (k < 1 || k > 8) return;
  SolverState& sv = s.solver;
  SlotTable& st = sv.slot_tab;
  const auto uk = static_cast<std::size_t>(k);
  std::string& batch_file_path = s.solver.batch_file_path;
  sv.batch_folder = s.app.work_folder;
  const std::string template_path = st.slot_batch_make[uk];
  const std::string f = st.slot_file[uk][1];
  if (f.size() <= 5 || !file_exists(s, template_path)) return;
  if (s.solver_pick.radio == SolverRadio::Marc) st.slot_file[uk][2] = f.substr(0, f.size() - 4) + ".t19";

  std::vector<std::string> out;
  int n = 0;
  for (std::string line : read_lines(s, template_path)) {
    ++n;
    // Stops at the first line that begins with "end" in either case, even within the head.
    if (model::lower_copy(std::string_view(line).substr(0, 3)) == "end") break;
    if (n <= 2) {
      const std::size_t bang = line.find('!');
      // Cuts off a remark: "run.sh!note" becomes "run.sh". A line that is all remark shrinks to
      // "!", which passes none of the tests below.
      if (bang != std::string::npos) line = bang == 0 ? "!" : line.substr(0, bang);
      if (input_folder_keyword(line)) sv.batch_folder = model::Dname_path_ya(f);
    }
    if (n == 2 && line.size() >= 4 && ends_with_ci(line, ".sh")) {
      // A path with a folder is taken as it stands and sets the batch folder. A bare name joins
      // the folder settled so far, so the keyword test has to come first.
      if (has_separator(line)) {
        batch_file_path = line;
        sv.batch_folder = model::Dname_path_ya(line);
      } else {
        batch_file_path = sv.batch_folder + line;
      }
    }
    if (n < 4) continue;
    if (n - 4 >= 40) {
      s.ui.notice("Exceed Limitation of Num. of batchfile Lines.");
      break;
    }
    out.push_back(app::henkan_batch_line(s, line, k, st.slot_file[uk][1]));
  }
  // With fewer than two script lines nothing is written, and edit25 and the slot's batch file keep
  // their values.
  if (out.size() < 2) return;
  sv.edit25 = batch_file_path;
  st.slot_batch_file[uk] = batch_file_path;
  sv.edit22 = sv.batch_folder;

  std::vector<std::string> utf8;
  for (const std::string& l : out) utf8.push_back(platform::cp932_to_utf8_lossy(l));
  write_batch_lines(s, batch_file_path, utf8);
}

// Modes up to 1 first look for the file and record its path; then the recorded file is read into
// one text, with a space before each line. While the save flag is set, modes 0 and 1 skip the
// reading and return 0.
int read_qhxin(Session& s, int mode) {
  SolverState& sv = s.solver;
  auto& extra = s.output.slot_out_extra;
  const std::string& exe = s.solver_pick.e_qlarin;
  const bool drive = exe.size() > 5 && exe[1] == ':' && platform::is_path_separator(exe[2]);
  if (!drive || !ends_with_ci(exe, ".exe") || !file_exists(s, exe)) return 0;
  if (mode <= 1) {
    const std::string candidate = model::Dname_path_ya(exe) + "qhxin.txt";
    if (file_exists(s, candidate)) {
      extra[1][0] = candidate;
      extra[2][0].clear();
      extra[3][0].clear();
      if (sv.qhxin_notices > 0) sv.qhxin_notices = 0;
    } else if (sv.qhxin_notices <= 3) {
      // Counted from 0, the notice comes four times and then stops until the file is found, which
      // resets the count.
      ++sv.qhxin_notices;
      s.ui.notice(candidate + "     File does not exist.");
    }
  }
  int count = 0;
  const std::string& recorded = extra[1][0];
  if ((mode >= 2 || !s.output.save_flag[0]) && recorded.size() >= 3 && recorded[1] == ':' &&
      platform::is_path_separator(recorded[2]) && file_exists(s, recorded)) {
    extra[3][0].clear();
    for (const std::string& l : read_lines(s, recorded)) {
      extra[3][0] += " " + l;
      ++count;
    }
  }
  return count;
}

std::string para_qhxin(const Session& s, const std::string& name) {
  const auto& extra = s.output.slot_out_extra;
  const std::string& override_text = extra[2][0];
  // An override of eight or more characters that starts with '+' replaces the text read from the
  // file, less its own first two characters.
  const std::string text =
      override_text.size() >= 8 && override_text[0] == '+' ? override_text.substr(2) : extra[3][0];
  const std::string& p = extra[1][0];
  // Yields '\0' for a name too short, so the tests below need no length checks.
  auto back = [&](std::size_t n) { return name.size() >= n ? name[name.size() - n] : '\0'; };
  const char c1 = back(1), c2 = back(2), c3 = back(3);
  // The last digit picks the part: "mu1" gives the path, "mu2" the text. The other digit in one of
  // the two places before it asks for both in that order: "12" is path then text, "21" text then
  // path.
  if (c1 == '2') return (c2 == '1' || c3 == '1') ? "** " + p + " " + text : "**" + text;
  if (c1 == '1') return (c2 == '2' || c3 == '2') ? "** " + text + " " + p : "**" + p;
  return "** " + p + " " + text;
}

}  // namespace kv::solver
