/*
 * Turns one output file statement into a plan entry and a text entry in the session's OutputPlan.
 * register_file_change chooses the plan code, adds the plan entry and raises out_text_count;
 * Set_ShutuRyoku_Henkou then works out the file name and stores it, with a three-character code
 * behind it, in the slot of that new count. The name checks only note an error, so the text entry
 * is stored in any case and the message follows later. With the friction solver chosen, a file
 * switch also opens or closes the collected friction text.
 */
#include "output/file_statement.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "model/path_names.h"
#include "model/text.h"
#include "output/output_names.h"
#include "output/plan_codes.h"
#include "output/registration.h"
#include "platform/paths.h"
#include "script/evaluator.h"
#include "script/messages.h"
#include "script/output_plan.h"
#include "script/solver_pick.h"
#include "script/string_items.h"
#include "session/session.h"

namespace kv::output {
namespace {

using script::Write_Message;

bool starts(std::string_view t, std::string_view p) { return t.substr(0, p.size()) == p; }
bool ends(std::string_view t, std::string_view e) { return t.size() >= e.size() && t.substr(t.size() - e.size()) == e; }
bool is_utf8(std::string_view a) { return a == "utf8" || a == "utf-8"; }

// A quoted option of three or more characters loses its quotes; lower-cased.
std::string option(std::string& item) {
  std::string low = model::lower_copy(item);
  if (low.size() >= 3 && low.front() == '"' && low.back() == '"') {
    low = low.substr(1, low.size() - 2);
    item = low;
  }
  return low;
}

bool has_drive(std::string_view t) { return t.size() >= 3 && t[1] == ':' && (t[2] == '\\' || t[2] == '/'); }

// err keeps only the last check that failed, because each one overwrites the text before it.
void Set_ShutuRyoku_Henkou(Session& s, int i, PlanCode plan_code) {
  OutputPlan& o = s.output;
  auto& tok = s.script.line_tok;
  const bool eng = s.app.eng_mode;
  ++o.rename_count[0];
  std::string err;
  if (o.out_range[0].first == 0) err = "ERROR　Solver not defined yet.";
  if (o.out_file_count >= 29 || o.out_text_count >= kPlanLimit)
    err = "Error Exceed Limitation of file Name change(Max=30)  Num=" + std::to_string(o.out_file_count) +
          "  (Limitation)Max=" + std::to_string(kPlanLimit) + " Num=" + std::to_string(o.out_text_count);

  // option() may rewrite the tokens, so the later evaluation of tok[2] as a number sees it without
  // quotes.
  const std::string a2 = option(tok[2]), a3 = option(tok[3]);
  auto either = [&](std::string_view w) { return a2 == w || a3 == w; };
  const bool new_mode = either("new") || either("clear") || either("change");
  if (either("replace")) o.rename_count[3] = o.rename_count[0];
  auto no_period_word = [](std::string_view a) { return starts(a, "no") && ends(a, "riod"); };
  const bool no_period = no_period_word(a2) || no_period_word(a3);
  // The plan entry decides what the statement is.
  const bool deletion = plan_code == PlanCode::Delete;

  const std::string written = tok[1];
  std::string item = written;
  int quotes = 0;
  std::size_t q1 = 0, q2 = 0;
  // q1 ends on the first quote and q2 on the last. For a.txt written in quotes they are 0 and 6,
  // and the cut below takes 5 characters from position 1.
  for (std::size_t p = 0; p < item.size(); ++p) {
    if (item[p] == ' ') err = "Error Blank not acceptable";
    if (item[p] == '"') {
      if (quotes++ == 0) q1 = p;
      q2 = p;
    }
  }
  if (quotes == 1 || quotes >= 3 || item.empty())
    err = eng ? "ERROR at Input 1st item" : "エラー　ダブルクオテーションが不適切です  または　出力未記載";
  if (quotes == 2) item = item.substr(q1 + 1, q2 - q1 - 1);

  std::string name = model::lower_copy(script::buf_to_buf_mama(s, i, item));
  if (name.find('\\') != std::string::npos || starts(name, "dnamy") || starts(name, "dname") || starts(name, "aat_")) {
    const std::string low = model::lower_copy(name);
    // Moves a path through that folder to the drive of the work folder: with the work folder on
    // d:, c:\kestotemp\a.txt has p = 1 and becomes d:\kestotemp\a.txt.
    if (const auto p = low.rfind(":\\kestotemp\\"); p != std::string::npos)
      name = s.app.work_folder.substr(0, 2) + name.substr(p + 1);
    if (starts(name, "\\") || starts(name, "/")) err = "ERROR not acceptable file name " + written;
    if (starts(name, "aat_2\\") || starts(name, "dnamy") || starts(name, "dname"))
      name = henkan_marc_line(s, name, "", "", starts(name, "aat_2\\aat_") ? 98 : 99, i);
    // find gives npos, the largest value, when the text is absent, so this holds only for an item
    // written with its drive in front. The error code keeps is_directory from throwing, and a
    // folder that cannot be looked up is refused like a missing one.
    if (written.find(":\\") <= 1 && !new_mode) {
      const std::string folder = model::Dname_path_yn(name);
      const auto native = platform::to_native_path(folder, s.app.drive_root);
      std::error_code ec;
      if (!native || !std::filesystem::is_directory(*native, ec))
        err = "ERROR  Full_Path_Folder not exists.  Write new as 2nd or 3rd input. (" + folder + ")";
    }
  }
  const bool period = name.find('.') != std::string::npos;
  if (period && no_period) err = "ERROR. File name not acceptable. Period not necessary. ";
  if (!period && !no_period)
    err = "ERROR. File name without Period  not acceptable. Use Period.  Otherwise write down no_period to 2nd input.";

  const int len = static_cast<int>(name.size());
  int code = 0;
  std::string note;
  auto range_error = [&](int c) {
    err = eng ? "ERROR Error wrong use of 2nd item" : "エラー　入力①又は②　設定不適切です  dami=" + std::to_string(c);
  };
  if (a2 == "delete" || is_utf8(a2) || a2 == "replace" || (deletion && starts(a2, "dele"))) {
    // The characters ahead of a four-character extension: _ab.dat has 7, so the code is 3. A full
    // path may exceed 10, as c:\out\model.dat does with 12.
    code = len - 4;
    if (is_utf8(a2)) note = "  *** Write File Utf-8 BOM  ** ";
    // The name rule has no case above 10: such a switch would empty the file just written.
    if (code > 10 && !has_drive(name)) range_error(code);
  } else if (a2 == "old" || new_mode) {
    code = 999;
    if (new_mode) {
      note = "   *** Define New File Name. (change file name) *** ";
      if (len <= 6) err = "Error. too short file name not acceptable.";
    }
  } else if (no_period) {
    code = -4;
  } else if (len >= 2 && name[1] == ':') {
    code = 0;
  } else {
    // "ansi" chooses the encoding, not a name code.
    code = (!tok[2].empty() && a2 != "ansi") ? script::Buf_to_Int(s, i, tok[2]) : len - 4;
    // For a name without a drive the code must lie from -4 to 10, whether it was given as a number
    // or derived from the length.
    if (code > 10 || code < -4) range_error(code);
  }
  std::string code_text = std::to_string(code);
  // The code takes three characters at the end of the entry, padded on the left: 3 becomes two
  // blanks and 3, while 999 fills the field.
  if (code_text.size() < 3) code_text.insert(0, 3 - code_text.size(), ' ');
  const std::string entry = name + code_text;
  const auto t = static_cast<std::size_t>(o.out_text_count);
  if (o.out_text.size() <= t) o.out_text.resize(t + 64);
  o.out_text[t] = entry;
  extend_out_range(s);

  if (deletion) {
    Write_Message(s, i, "Delete file " + name);
    return;
  }
  // The first named file also fills rows 1 to 4 with the standard outputs and jumps the count to
  // 5, so named files start at row 5. Past 30 the last row is overwritten.
  if (++o.out_file_count == 1) {
    o.slot_out_files[1][0] = s.solver_pick.data_ext;
    o.slot_out_files[2][0] = "_temp.jpg";
    o.slot_out_files[3][0] = s.script.para_suffix[0];
    o.slot_out_files[4][0] = "_Pam.txt";
    o.out_file_count = 5;
  }
  const auto row = static_cast<std::size_t>(std::min(o.out_file_count, 30));
  o.slot_out_files[row][0] = name;
  if (len >= 2 && name[1] == ':' && o.save_flag[0] && err.empty()) Change_output_name(s, i, o.out_name[1], entry);
  if (!err.empty()) {
    Write_Message(s, i, err + "  " + name);
    return;
  }
  // The collected text is a small state: an accepted switch to _qhxin.txt sets it to *, and the
  // next switch to another file puts + in front, so it is closed once only. The first named file,
  // count 5, starts it empty. The original friction file is accepted only with 2 as third item.
  if (std::string* collected = friction_collection(s)) {
    const std::string friction = model::Dname_path_ya(s.solver_pick.e_qlarin) + "qhxin.txt";
    if (o.out_file_count == 5) {
      s.output.slot_out_extra[1][0] = friction;
      collected->clear();
    }
    std::string refusal;
    if (name.size() >= 9 && ends(name, "qhxin.txt")) {
      if (name == model::lower_copy(friction)) {
        if (a3 != "2")
          refusal = eng ? "Error Changing  Original qhxin.txt is not allowed."
                        : "エラー　元の、qhxin.txt　変更不可です。 入力③番目　2 で変更可ですが、推奨は、ファイル名変更,_qhxin.txt "
                          "です。（元は変更せず）出力設定された摩擦で計算します。";
      } else if (name != "_qhxin.txt") {
        refusal = eng ? "Error Changing  Original qhxin.txt is not allowed."
                      : "エラー　摩擦設定は、ファイル名変更,_qhxin.txt "
                        "と設定し、条件記述願います。記述された摩擦条件にて計算実施します。他の方法では摩擦設定できません";
      }
      if (refusal.empty()) *collected = "*";
    } else if (!collected->empty() && (*collected)[0] == '*') {
      collected->insert(0, "+");
      if (std::count(collected->begin(), collected->end(), ' ') <= 9)
        refusal = eng ? "Error friction conditions are not correct." : "エラー　摩擦設定の出力記述が不適切です";
    }
    if (!refusal.empty()) {
      Write_Message(s, i, refusal);
      return;
    }
  }
  const std::string P = std::to_string(code_of(plan_code)), kaisuu = std::to_string(o.rename_count[0]);
  if (eng)
    Write_Message(s, i, "Write down File Change to " + entry + note + "    Process_ID=" + P + "  kaisuu=" + kaisuu);
  else
    Write_Message(s, i, "出力ファイル名変更　" + entry + "    " + name + "  " + std::to_string(o.out_file_count) + " 回目 " +
                            note + "    Process_ID=" + P + "  kaisuu=" + kaisuu);
}

}  // namespace

// The pointer goes into the session itself, so what a caller writes through it stays there for the
// next statement.
std::string* friction_collection(Session& s) {
  const std::string& exe = s.solver_pick.e_qlarin;
  if (!s.solver_pick.qlarin_chosen || exe.size() < 3 || exe[1] != ':' || exe[2] != '\\') return nullptr;
  return &s.output.slot_out_extra[2][0];
}

void register_file_change(Session& s, int i) {
  OutputPlan& o = s.output;
  const auto& tok = s.script.line_tok;
  const std::string a2 = model::lower_copy(tok[2]);
  if (is_utf8(a2) && tok[1].empty()) {
    o.utf8_default = true;
    Write_Message(s, i, "Write down File at UTF-8 Format");
    return;
  }
  PlanCode code = PlanCode::SwitchAnsi;
  if (starts(a2, "dele")) code = PlanCode::Delete;
  if (is_utf8(a2)) code = PlanCode::SwitchUtf8;
  // The run's UTF-8 default turns a plain switch into a UTF-8 one; the word ansi opts out, and a
  // deletion keeps its code.
  if (o.utf8_default && a2 != "ansi" && code != PlanCode::Delete) code = PlanCode::SwitchUtf8;
  add_plan_entry(s, code_of(code), -1);
  ++o.out_text_count;
  Set_ShutuRyoku_Henkou(s, i, code);
}

}  // namespace kv::output
