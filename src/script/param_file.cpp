/*
 * Carries out three script lines that prepare the parameter window and the parameter files,
 * reading the tokens of the current line from the script state. Define_param checks a file suffix,
 * moves the one in force to second place and refreshes captions and menu states. Set_Combob adds a
 * row of parameter names and values, and Set_Tikan searches those rows, so the box lines must run
 * before a replacement line that refers to them. A failed check is reported through Write_Message
 * and ends the command.
 */
#include "script/param_file.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "script/info_state.h"
#include "model/numbers.h"
#include "model/text.h"
#include "model/waits.h"
#include "common/params_state.h"
#include "platform/codepage.h"
#include "script/evaluator.h"
#include "script/lookup.h"
#include "script/messages.h"
#include "script/string_items.h"
#include "platform/english_words.h"
#include "session/session.h"
#include "script/solver_pick.h"

namespace kv::script {
using model::lower_copy;
namespace {


// Changes only single-byte a to z. The second byte of a CP932 pair can lie in the same range, so
// pairs are stepped over: a plain byte loop would turn 0x83 0x61 into 0x83 0x41, another
// character.
std::string upper_copy(std::string_view t) {
  std::string r(t);
  for (std::size_t k = 0; k < r.size(); ++k) {
    if (platform::is_cp932_lead(static_cast<unsigned char>(r[k])) && k + 1 < r.size()) {
      ++k;
    } else if (r[k] >= 'a' && r[k] <= 'z') {
      r[k] = static_cast<char>(r[k] - 32);
    }
  }
  return r;
}

// The length test must come first: with a shorter t the subtraction would wrap and substr would
// throw.
bool ends_with(std::string_view t, std::string_view tail) {
  return t.size() >= tail.size() && t.substr(t.size() - tail.size()) == tail;
}


std::string num_param_file(double v) { return model::number_text(v); }

// The suffix becomes part of file names that are written and deleted: no
// folder separators, drive colons, parent references or control bytes.
bool safe_suffix(std::string_view t) {
  // A lead byte must start a whole character, or the skip below would pass
  // the "/" or control byte after it.
  if (!platform::cp932_to_utf8(t).ok) return false;
  if (t.find("..") != std::string_view::npos) return false;
  for (std::size_t k = 0; k < t.size(); ++k) {
    const auto c = static_cast<unsigned char>(t[k]);
    if (platform::is_cp932_lead(c) && k + 1 < t.size()) {
      ++k;  // a second byte 0x5C is no separator
      continue;
    }
    if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':') return false;
  }
  return true;
}

}  // namespace

// The checks up to safe_suffix work on a local copy, so a refused suffix leaves the one in force
// unchanged. The length test has to precede the reads of the first byte and of the last four.
void Define_param(Session& s, int i) {
  ScriptState& st = s.script;
  auto& tok = st.line_tok;
  const bool en = s.app.eng_mode;

  // 1-4.
  std::string suffix = tok[1];
  // The size test keeps a lone quote from serving as both ends of a pair.
  if (suffix.size() >= 2 && suffix.front() == '"' && suffix.back() == '"') suffix = suffix.substr(1, suffix.size() - 2);
  const std::size_t n = suffix.size();
  if (n < 9 || n > 31) {
    return Write_Message(s, i,
               "ERROR ERROR. Parameter Ansistring is not proper.  number of charactor  must be greater than 9 and less than 20.",
               "エラー　パラメータファイル文字列が不適切です。拡張子を含め、" + std::to_string(9) + "～" + std::to_string(30) +
                   "文字でなければなりません。");
  }
  if (suffix[0] != '-' && suffix[0] != '_') {
    return Write_Message(s, i, "ERROR ERROR. Parameter Ansistring is not proper. lFirst part of the Ansistring must be -　or _ .",
               "エラー　パラメータファイル文字列が不適切です。一番目は　\"-\"　もしくは　\"_\"　でなければなりません。");
  }
  const std::string ext = lower_copy(std::string_view(suffix).substr(n - 4));
  if (ext != ".txt" && ext != ".csv") {
    return Write_Message(s, i,
               "ERROR ERROR. Parameter Ansistring is not proper.  Later part of the Ansistring must be .txt　or　.csv  .",
               "エラー　パラメータファイル文字列が不適切です。最後4文字を.txt　または　.csv　に設定してください");
  }
  if (!safe_suffix(suffix)) {
    return Write_Message(s, i,
               "ERROR ERROR. Parameter Ansistring is not proper.  \"/\", \"\\\", \":\", \"..\" and control characters must not be used.",
               "エラー　パラメータファイル文字列が不適切です。「/」「\\」「:」「..」と制御文字は使えません。");
  }

  // 5. The suffix in force becomes the second file's.
  const std::string& old = st.para_suffix[0];
  // old is a reference to para_suffix[0], so everything needed from it must be taken before the
  // new suffix is stored there.
  bool second = false;
  int keep = 0;
  // Giving the same suffix again, in whatever letter case, must not push it into second place; the
  // second suffix then stays as it was.
  if (!old.empty() && old.size() >= 9 && old.size() <= 30 && lower_copy(old) != lower_copy(suffix)) {
    const std::string lo = lower_copy(old);
    if (ends_with(lo, "txt") || ends_with(lo, "csv")) {
      second = true;
      // The answer is not stored as a number. A 1 puts both suffixes in upper case; other values
      // put the old one in lower case and leave the new one as typed.
      keep = tok[4].empty() ? 0 : Buf_to_Int(s, i, tok[4]);
      if (keep == 1) {
        st.para_suffix[1] = upper_copy(old);
        suffix = upper_copy(suffix);
      } else {
        st.para_suffix[1] = lo;
      }
    }
  }
  // 6-7.
  st.para_suffix[0] = suffix;
  s.info.para_suffix = suffix;
  s.info.para_suffix_bg = model::RColor(255, 210, 210);
  s.info.para_suffix_font = model::RColor(155, 0, 0);
  s.info.para_panel_bg = s.info.para_suffix_bg;

  // 8.
  std::string text = en ? "Parameter string has set to　" + suffix + " ."
                        : "パラメ-タファイル文字列を　" + suffix + " と設定。 保存デ-タから、パラメ-タ復元可能。";
  if (second) {
    const std::string& sub = st.para_suffix[1];
    if (en) {
      text += " Parameter File name " + sub + " has setto as Second parameter File .";
    } else {
      text += "  登録済文字列　" + sub + "　サブパラメ-タに設定　" +
              (keep == 1 ? " 保存時、サブパラメ-タファイルが存在しても消さない  ④が 0 なら消去"
                         : " 保存時、サブパラメ-タファイルあれば消去  ④が 1 なら消去しない");
    }
  }
  // 9. The emergency save's menu item names the file it would write.
  std::string p = s.app.work_folder + "kinkyuu" + s.solver_pick.data_ext;
  // Swaps the last four bytes for the suffix: "kinkyuu.abc" with "-test.txt" becomes
  // "kinkyuu-test.txt". A shorter text becomes empty, as its length must not wrap.
  p.resize(p.size() >= 4 ? p.size() - 4 : 0);
  p += suffix;
  s.params.out_kinkyuu_caption = (en ? "Save Parameter " : "緊急用パラメ-タ保存 ") + platform::shown_path(p, s.app.drive_root) + " ";
  // 10.
  if (s.app.edition == Edition::RNVetch) {
    s.params.read_para_only_enabled = true;
    s.params.read_para_shape_enabled = true;
    s.params.read_para_kesto_enabled = true;
    text += " RN_VETCH";
  } else {
    s.params.read_para_kesto_enabled = true;
    text += " KESTLOVAN";
  }
  // 11.
  Write_Message(s, i, text);
  if (st.para_style_x) st.para_style_x();
  s.params.p_prem_enabled = true;
}

// Rows and cells count from 1. Cell 0 of a row's names holds the pattern of used cells, and
// element 0 of the groups holds the highest group so far, so loops over real entries must start at
// 1.
void Set_Combob(Session& s, int i, int kx) {
  ScriptState& st = s.script;
  auto& tok = st.line_tok;
  const bool en = s.app.eng_mode;

  // 1-3.
  if (st.para_line_count >= kParaLines) {
    return Write_Message(s, i, "ERROR Exceed Limitation.", "エラー、使用上限(100)を超えています");
  }
  // The first line puts a blank entry ahead of the captions. In a list that starts empty, the
  // caption of row L then stands at index L.
  if (st.para_line_count <= 0) {
    st.para_line_count = 0;
    st.para_combo.push_back(" ");
  }
  const int L = ++st.para_line_count;
  const auto Lu = static_cast<std::size_t>(L);
  s.params.edit_boxes_shown = false;

  // 4-6.
  int n = 10;
  // An empty item 12 means ten cells, and a number outside 1 to 10 gives 9.
  if (!tok[12].empty()) {
    n = Buf_to_Int(s, i, tok[12]);
    if (n < 1 || n > 10) n = 9;
  }
  std::string item1 = tok[1];
  // q is used as the number of quotes. A caption without quotes gets a pair and counts as 2, so
  // the check below refuses only captions that came with another number.
  int q = model::bufcheck_bufi(item1, "\"");
  if (q == 0) {
    item1 = "\"" + item1 + "\"";
    q = 2;
  }
  const std::string caption = shutu_buf_to_buf(s, i, item1);
  st.para_combo.push_back(caption);

  // 7. Checks while the script window is visible.
  if (st.script_window_shown) {
    if (st.jyousuu_count == 0) return Write_Message(s, i, "ERROR No Parameter defined.", "エラー、パラメータ　が未設定です");
    if (q != 2) {
      return Write_Message(s, i, "ERROR. use of \" is not correct.", "エラー、ダブルクオテーション の使い方が不適切です");
    }
    for (int j = 1; j <= n; ++j) {
      const std::string& item = tok[static_cast<std::size_t>(j + 1)];
      if (item.empty()) continue;
      auto duplicate = [&](const char* which) {
        Write_Message(s, i, "Error Duplicate setting of " + item + "  " + which,
            "エラー、" + item + "　が重複設定されています。" + "  " + which);
      };
      // "(1)" marks a name found in an earlier row, "(2)" one given twice in this line. Row L is
      // left out because its cells are filled later.
      for (int line = 1; line < L; ++line) {
        for (int c = 1; c <= n; ++c) {
          if (model::equal_ignoring_case(st.para_name[static_cast<std::size_t>(line)][static_cast<std::size_t>(c)], item))
            return duplicate("(1)");
        }
      }
      for (int k = 1; k <= n; ++k) {
        if (k != j && model::equal_ignoring_case(tok[static_cast<std::size_t>(k + 1)], item)) return duplicate("(2)");
      }
    }
  }

  // 8. The cells.
  std::string pattern, cells;
  for (int c = 1; c <= n; ++c) {
    const std::string& item = tok[static_cast<std::size_t>(c + 1)];
    const auto cu = static_cast<std::size_t>(c);
    // Each cell adds one digit, so with n = 3 and only the second item empty the pattern is "101".
    if (item.empty()) {
      pattern += '0';
      continue;
    }
    pattern += '1';
    cells += " " + item + " ";
    // Only a defined parameter is stored, with its present value. An unknown name is an error once
    // parameters exist; while there are none, the cell is passed over without a message.
    if (jtarget_j(s, item, 0) >= 1) {
      st.para_name[Lu][cu] = item;
      st.para_value[Lu][cu] = Buf_To_Float(s, i, item);
      st.para_cell_opt[Lu][cu].fill(0.0);
      st.para_hint[Lu][cu].clear();
    } else if (st.jyousuu_count >= 1) {
      return Write_Message(s, i, "ERROR ERROR  " + item + "  has not Defined",
                 "エラー " + item + "  は、パラメータ　として使用されていません。");
    }
  }

  // 9-11.
  const int g = kx > 1 ? kx : 1;
  st.para_name[Lu][0] = pattern;
  st.para_group[Lu] = g;
  st.para_group[0] = std::max(st.para_group[0], static_cast<double>(g));
  const std::string G = std::to_string(g);
  if (st.para_group[0] >= 8) {
    return Write_Message(s, i, "ERROR ERROR Exceed Group Number Limitation " + G, "エラー　項目数オーバーです" + G);
  }
  Write_Message(s, i, "Parameter Change has set   " + caption + "   " + cells + "  Item(s)=" + std::to_string(L) + "  Group=" + G,
      "パラメータ変更　を設定しました。" + caption + "   " + cells + "   入力設定数=" + std::to_string(L) + "  Group=" + G);
  st.para_combo_text = en ? "Change_Parameter" : "パラメータ変更";
}

void Set_Tikan(Session& s, int i) {
  ScriptState& st = s.script;
  auto& tok = st.line_tok;
  const bool en = s.app.eng_mode;

  // 1.
  if (tok[1].empty() && tok[2].empty()) {
    return Write_Message(s, i, "Error error sentence wrong!", "エラー。置換文字列を入力してください。");
  }
  // 2-3.
  std::string item[2] = {tok[1], tok[2]};
  bool absolute[2] = {false, false}, is_param[2] = {false, false};
  for (int k = 0; k < 2; ++k) {
    // Cuts "abs(" and the last byte: "abs(x1)" has 7 bytes, so 2 are kept from position 4, giving
    // "x1". The minimum of 5 keeps that length from wrapping.
    if (item[k].size() >= 5 && lower_copy(std::string_view(item[k]).substr(0, 4)) == "abs(") {
      item[k] = item[k].substr(4, item[k].size() - 5);
      absolute[k] = true;
    }
    for (int L = 1; L <= std::min(st.para_line_count, kParaLines) && !is_param[k]; ++L) {
      for (int c = 1; c <= kParaCells; ++c) {
        const std::string& cell = st.para_name[static_cast<std::size_t>(L)][static_cast<std::size_t>(c)];
        // Empty cells are skipped, or an empty item would match one and pass as a parameter.
        if (!cell.empty() && model::equal_ignoring_case(cell, item[k])) {
          is_param[k] = true;
          break;
        }
      }
    }
  }
  // 4.
  if (is_param[0] && is_param[1]) {
    return Write_Message(s, i, "ERROR Parameter set doublby.", "エラー　入力①②双方、パラメータが設定されています");
  }
  if (!is_param[0] && !is_param[1]) {
    return Write_Message(s, i, "ERROR No Parameter has set.", "エラー　入力①②、いずれかを、パラメータとして下さい");
  }
  const int P = is_param[0] ? 0 : 1, O = 1 - P;
  double p = Buf_To_Float(s, i, item[P]);
  bool negative = false;
  // The sign is remembered for the value stored later. With abs on the parameter, -3 and a target
  // of 5 compare as 3 and 5, and -5 is stored; -5 and 5 count as equal.
  if (absolute[P]) {
    negative = p < 0;
    p = std::fabs(p);
  }
  // 5-6.
  double v = Buf_To_Float(s, i, item[O]);
  if (absolute[O]) v = std::fabs(v);
  std::string note = "   ";
  bool full = false;
  // The tolerance is absolute. Between numbers of 64 and more, neighbouring doubles are further
  // apart than this, so there only exactly equal values pass.
  if (std::fabs(p - v) < 1e-14) {
    note = en ? "  No Warning Value=" + num_param_file(p) : "  *警告表示なし* 　設定パラメータ値=" + num_param_file(p);
  } else {
    if (negative) v = -std::fabs(v);
    const std::string key = lower_copy(item[P]);
    int entry = 0;
    // Entries run from 1, which leaves 0 to mean not found. A name met again has its value
    // overwritten and takes no second slot.
    for (int k = std::min(st.tikan_count, kTikanLast); k >= 1; --k) {
      if (st.tikan_name[static_cast<std::size_t>(k)] == key) {
        entry = k;
        break;
      }
    }
    if (entry) {
      st.tikan_value[static_cast<std::size_t>(entry)] = v;
      note += en ? "*Parameter " + item[P] + " has changed to " + num_param_file(v)
                 : "*警告表示あり* (既設定変更) " + item[P] + " は " + num_param_file(v) + " 置換されました";
    } else {
      if (st.tikan_count < kTikanLast) {
        const auto k = static_cast<std::size_t>(++st.tikan_count);
        st.tikan_name[k] = key;
        st.tikan_value[k] = v;
      } else {
        full = true;  // not stored
      }
      note += en ? "*Parameter " + item[P] + " has changed to " + num_param_file(v)
                 : "*警告表示あり* (設定変更) " + item[P] + " は " + num_param_file(v) + " 置換されました";
    }
  }
  // 7-9.
  std::string text;
  if (en)
    text = "If " + item[P] + "is not equal to " + item[O] + "　show warnig mark ** at main graphic window." + note;
  else
    text = P == 0 ? "パラメータ　" + item[P] + "　が　" + item[O] + "　と、同一値でない場合、警告を出します。" + note
                  : "パラメータ " + item[P] + "　が　" + item[O] + " と、同一値でない時、警告を表示。" + note;
  // The limit text already appears on the line that fills the last slot, whose value is stored all
  // the same.
  if (full || st.tikan_count >= kTikanLast) text = (en ? "ERROR ERROR (Exceed Limitation) " : "エラー (設定上限オーバー）") + text;
  Write_Message(s, i, text);
}

}  // namespace kv::script
