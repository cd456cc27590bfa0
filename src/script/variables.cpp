/*
 * Sets script variables and records which line and which read each value came from. Set_hensuu
 * takes the items in st.line_tok through checks, evaluation and special names before it stores an
 * ordinary variable, so a line refused on the way leaves the old value in place; its closing
 * message is gathered as it goes. The Set_hensuu_zah functions put one node's coordinates into a
 * fixed family of three names through set_node_family. Both paths add entries with add_variable,
 * which fills parallel arrays of names, values and sources indexed from 1.
 */
#include "script/variables.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

#include "common/params_state.h"
#include "model/coords.h"
#include "model/numbers.h"
#include "model/path_names.h"
#include "model/text.h"
#include "platform/english_words.h"
#include "script/arrays.h"
#include "script/builtin_values.h"
#include "script/dispatch_state.h"
#include "script/evaluator.h"
#include "script/info_state.h"
#include "script/literals.h"
#include "script/lookup.h"
#include "script/messages.h"
#include "script/names.h"
#include "script/prepost_values.h"
#include "script/version.h"
#include "script/window_asks.h"
#include "session/session.h"

namespace kv::script {
using model::lower_ascii;
namespace {



int abs_line(int i) { return i == INT_MIN ? INT_MAX : std::abs(i); }


bool starts_with_temp(std::string_view t) {
  return t.size() >= 4 && lower_ascii(t[0]) == 't' && lower_ascii(t[1]) == 'e' && lower_ascii(t[2]) == 'm' && lower_ascii(t[3]) == 'p';
}

}  // namespace

// Does not look for an entry of the same name, so callers search with jtarget_j first; a second
// call with one name would make a second entry.
bool add_variable(Session& s, int line, std::string_view name, double value) {
  ScriptState& st = s.script;
  // With a limit of 100, a count of 98 still gives entry 99, while a count of 99 is refused
  // because 100 >= 100. kNameSlots bounds the index in the same way.
  if (st.hensuu_count + 1 >= st.script_limit[1] || st.hensuu_count + 1 >= kNameSlots) return false;
  int e = ++st.hensuu_count;
  st.hensuu_name[static_cast<std::size_t>(e)].assign(name);
  st.hensuu_value[static_cast<std::size_t>(e)] = value;
  st.hensuu_src[static_cast<std::size_t>(e)] = LineRead{abs_line(line), st.read_count};
  return true;
}

void Set_hensuu(Session& s, int i) {
  ScriptState& st = s.script;
  auto& tok = st.line_tok;
  const bool en = s.app.eng_mode;
  const int li = abs_line(i);

  // 1. Keep-old form "(name)".
  bool overwrite = true;
  // The bare name is written back to the line item, so code that reads st.line_tok later sees a
  // instead of (a).
  if (tok[1].size() >= 2 && tok[1].front() == '(' && tok[1].back() == ')') {
    overwrite = false;
    tok[1] = tok[1].substr(1, tok[1].size() - 2);
  }
  const std::string name = tok[1];
  // 2.
  int e = jtarget_j(s, name, 3);
  // 4. Checks while the script window's checks are on.
  if (st.macro_h) {
    if (Intcheck(name) || Floatcheck(name)) {
      Write_Message(s, i, "Error please do not set Number.", "エラー　変数設定、数値でなく、適切な文字列を入力して下さい。");
      return;
    }
    if (dame_name_buf(s, name, i) || !bufcheck_e(s, name, i)) return;
    int p = jtarget_j(s, name, 0);
    if (p >= 1 && st.jyousuu_src[static_cast<std::size_t>(p)].line >= 1) {
      const LineRead src = st.jyousuu_src[static_cast<std::size_t>(p)];
      std::string file;
      if (src.read >= 1 && src.read <= kReadLast) file = model::Aname(st.Vname[static_cast<std::size_t>(src.read)]);
      std::string L = std::to_string(src.line);
      Write_Message(s, i, "ERROR ERROR " + name + " has already defined .  See line " + L + "+at file=" + file,
          "エラー " + name + " 　は、パラメータで既に定義済です。(ファイル名=" + file + ") " + L + " 行目でも定義されてます。");
      return;
    }
    if (jtarget_j(s, name, 4) >= 1) {
      Write_Message(s, i, "ERROR ERROR " + name + " has already defined at　ARRAY.  ", "エラー " + name + " 　は、既に配列にて定義済です。");
      return;
    }
    if (jtarget_j(s, name, 5) >= 1) {
      Write_Message(s, i, "ERROR  " + name + " has already defined at loop sentence. ",
          "エラー " + name + " 　は、  繰り返しLoopで既に定義されています。");
      return;
    }
    const std::string& v2 = tok[2];
    if (v2.empty()) {
      Write_Message(s, i, "ERROR ERROR 2nd input is wrong.", "エラー 、２番目に数値を入れてください。");
      return;
    }
    long open = 0, close = 0;
    // 2*(a+3 counts one open and no close and is refused; 2*a+ fails on its last character, an
    // operator with nothing after it.
    for (char c : v2) open += c == '(', close += c == ')';
    char last = v2.back();
    if (last == '*' || last == '/' || last == '+' || last == '-' || last == '^' || last == '>' || last == '<' ||
        open != close) {
      Write_Message(s, i, "ERROR temporary " + v2 + " is wrong");
      return;
    }
  }

  double v = 0.0;
  bool typed = true;  // step 7.2 applies
  std::string text;   // the command's message text
  std::string tail;   // the special names' tail
  std::string type_text;
  bool is_int = false;

  // 5. Values computed by other subsystems.
  std::string v2l = tok[2];
  model::fold_ascii_case(v2l);
  if (v2l == "tid_to_k") {
    if (st.table_read) {
      double a = Buf_To_Float(s, i, tok[3]);
      double b = Buf_To_Float(s, i, tok[4]);
      if (const auto find = s.dispatch.handlers.results.tid12_to_k)
        v = find(s, i, a, b);
      else
        Write_Message(s, i, "ERROR ERROR tid_to_k is not available yet.");
    }
    typed = false;
  } else if (v2l == "element_n") {
    int n1 = Buf_to_Int(s, i, tok[3]);
    int n2 = Buf_to_Int(s, i, tok[4]);
    v = s.dispatch.handlers.selection.element_n(s, i, n1, n2);
    typed = false;
  } else {
    // 6. Name forms.
    bool has_sq = name.find_first_of("[]") != std::string::npos;
    bool has_rd = name.find_first_of("()") != std::string::npos;
    // Square brackets alone mean an array element, and Set_hairetu does the whole job. A name that
    // has round brackets as well goes on to the node handlers.
    if (has_sq && !has_rd) {
      Set_Hairetu(s, i);
      return;
    }
    if (name.find('.') != std::string::npos && s.dispatch.handlers.node.period_check_set(s, i, name) >= 1) return;
    if (has_rd) {
      if (!s.dispatch.handlers.node.xxn_set(s, i, name))
        Write_Message(s, i, "ERROR ERROR temporary " + name + " is wrong", "エラー　変数 " + name + " に問題があります。");
      return;
    }
    // 7. Ordinary value.
    v = define_atai(s, i);
    // The result of define_atai stands when st.zahyoux is set after the call; otherwise item 2 is
    // evaluated as an ordinary expression and replaces it.
    if (!st.zahyoux) {
      v = Buf_To_Float(s, i, tok[2]);
      if (st.script_window_shown && !tok[3].empty() && i >= 1 && (tok[0] == "変数" || starts_with_temp(tok[0]))) {
        Write_Message(s, i, "ERROR　3rd input item must be brunc. now " + tok[3] + ".",
            "エラー " + tok[0] + "設定  " + name + " の、変数設定にては、　入力③番目は、利用しませんので、ブランクとして下さい。　現在の設定は、" + tok[3]);
        return;
      }
    }
  }

  if (typed) {
    if (is_integer_name(name)) {
      int n = 0;
      // Failure returns before anything is stored, so an old value survives. On success the int
      // replaces v, and a variable with an integer name holds a whole number.
      if (!to_int(v, n, true)) {
        std::string t = model::number_text(v);
        Write_Message(s, i, "ERROR ERROR " + t + " is out of the integer range.", "エラー   " + t + " は整数の範囲を超えています。");
        return;
      }
      v = n;
      is_int = true;
      type_text = en ? "(Integer) " : "(整数) ";
    } else {
      type_text = en ? "(Real) " : "(実数) ";
      std::string nl = name;
      model::fold_ascii_case(nl);
      int rv = 0;
      bool fits = to_int(v, rv);
      if (nl == "window_x" || nl == "window_y") {
        const auto& set = nl == "window_x" ? s.part<ScriptWindowAsks>().set_window_width : s.part<ScriptWindowAsks>().set_window_height;
        if (fits && set) set(s, rv);
        s.info.edit32_silver = true;
        text += " ";
        tail = en ? "  Main Formsize has set" : "  ウインドウサイズ設定";
      } else if (nl == "window_xp" || nl == "window_yp") {
        if (fits) {
          // The parameter window is placed relative to the main window: with a left edge at 100,
          // window_xp = 50 gives 150. An unset callback counts as 0.
          const ScriptWindowAsks& w = s.part<ScriptWindowAsks>();
          if (nl == "window_xp")
            s.params.window_left = (w.window_left ? w.window_left(s) : 0) + rv;
          else
            s.params.window_top = (w.window_top ? w.window_top(s) : 0) + rv;
        }
        s.info.edit32_silver = true;
        tail = en ? "  Main Formsize has set"
                  : (nl == "window_xp" ? "  パラメータウインドゥ　Ｘ位置設定" : "   パラメータウインドゥ　Ｙ位置設定");
      } else if (nl == "window_quit") {
        // Set_quit_d decides from the fraction whether the value changes the quit limit; the
        // variable itself is stored either way.
        tail = Set_quit_d(s, v);
      }
    }
  } else {
    is_int = true;  // tid_to_k and element_n are whole numbers
    type_text.clear();
  }

  // 3. A parameter read from a file gives way to the variable, once no check
  // can refuse the line any more.
  if (st.read_para_kesto) {
    int p = jtarget_j(s, name, 0);
    if (p >= 1 && st.jyousuu_src[static_cast<std::size_t>(p)].line == 0) Reduce_jyousuu(s, p);
  }

  // 8. Storing.
  const bool int_var = is_integer_name(name);
  const bool existed = e >= 1;
  if (existed) {
    double oldv = st.hensuu_value[static_cast<std::size_t>(e)];
    std::string old = int_var ? model::number_text(oldv) : model::henkan_xxx_keta_e2(oldv, 10, 2);
    // The form (a) keeps a value already there: with a = 3, setting (a) to 5 leaves 3 and its
    // source line, and the message says so. A new name is added just as without parentheses.
    if (overwrite) {
      st.hensuu_value[static_cast<std::size_t>(e)] = v;
      st.hensuu_src[static_cast<std::size_t>(e)] = LineRead{li, st.read_count};
      text = (en ? " reset  from " + old + ".　" : "再設定  ( 以前の値=" + old + " ) ") + text;
    } else {
      std::string vt = model::number_text(v);
      text = en ? " Replace to " + vt + " is quitted.  Set to " + old + "  " + text
                : "値 " + vt + " の代入は行いません。 ( 設定値=" + old + " )　変更なし";
    }
  } else {
    if (!add_variable(s, i, name, v)) {
      Write_Message(s, i, platform::worded(s.app.eng_mode, "エラー 変数設定数が多すぎます Max=%1", {std::to_string(st.script_limit[1])}));
      return;
    }
    // The number shown leaves out entry 1, the run's own first variable, so the entry at index 2
    // reads [1].
    e = st.hensuu_count;
    text += en ? "  [" + std::to_string(e - 1) + "]" : " 【" + std::to_string(e - 1) + "】個目";
  }

  // 9. Message text.
  double w = st.hensuu_value[static_cast<std::size_t>(e)];
  std::string shown;
  if (is_int) {
    int r = 0;
    shown = to_int(w, r) ? std::to_string(r) : model::number_text(w);
  } else {
    shown = model::henkan_xxx_keta_e2(w, en ? 10 : 25, 2);
  }
  std::string out = en ? "Temporary " + type_text + name + " has been set to " + shown + " .  " + text
                       : "変数 " + type_text + name + " を " + shown + " に設定しました。 " + text;

  // 10. The assignment of an if form reports from the variable number.
  if (i == -2) s.model.xyz_work[7] = existed ? 0.0 : e - 1;

  // 11. The PrePost item names also set the panel in run mode 6.
  std::string lname = name;
  model::fold_ascii_case(lname);
  const std::string added = prepost_assign(s, i, lname, w);

  // 12.
  Write_Message(s, i, out + st.buf_atai + tail + added);
}

namespace {

// Sets the variables names[0..2] to the coordinates of node row n; a row outside the table changes
// nothing. xyz_work[7..9] remembers the entry numbers of the last family, so repeated calls for
// one family skip the name search.
void set_node_family(Session& s, int i, int n, const char* const names[3], const std::string& limit_en,
                     const std::string& limit_ja) {
  auto& m = s.model;
  if (n < 1 || static_cast<std::size_t>(n) >= m.node_xyz.size()) return;
  double c[3] = {m.node_xyz[static_cast<std::size_t>(n)][1], m.node_xyz[static_cast<std::size_t>(n)][2],
                 m.node_xyz[static_cast<std::size_t>(n)][3]};
  // When csys[0] rounds to 11 the coordinates are converted first; the results of Define_r_the are
  // picked up from xyz_work[1..3].
  if (static_cast<int>(std::lround(m.csys[0])) == 11) {
    model::Define_r_the(s.model, c[0], c[1], c[2]);
    for (int k = 0; k < 3; ++k) c[k] = m.xyz_work[static_cast<std::size_t>(k + 1)];
  }
  ScriptState& st = s.script;
  auto& w = m.xyz_work;
  // Remembered numbers of the family set last.
  if (w[9] >= 1) {
    // The remembered numbers are tested before use because the slots are shared: Set_hensuu writes
    // slot 7 for an if form, and another family may have been set since. Each must be whole, lie
    // in 1..hensuu_count and carry the expected name; after xsel, a request for xmot fails on the
    // name and takes the search below.
    bool same = true;
    for (int k = 0; k < 3 && same; ++k) {
      double num = w[static_cast<std::size_t>(7 + k)];
      int e = static_cast<int>(num);
      same = num == e && e >= 1 && e <= st.hensuu_count &&
             model::equal_ignoring_case(st.hensuu_name[static_cast<std::size_t>(e)], names[k]);
    }
    if (same) {
      for (int k = 0; k < 3; ++k) {
        auto e = static_cast<std::size_t>(w[static_cast<std::size_t>(7 + k)]);
        st.hensuu_value[e] = c[k];
        st.hensuu_src[e] = LineRead{abs_line(i), st.read_count};
      }
      return;
    }
  }
  w[1] = c[0];
  w[2] = c[1];
  w[3] = c[2];
  for (int k = 0; k < 3; ++k) {
    int e = jtarget_j(s, names[k], 3);
    if (e >= 1) {
      st.hensuu_value[static_cast<std::size_t>(e)] = c[k];
      st.hensuu_src[static_cast<std::size_t>(e)] = LineRead{abs_line(i), st.read_count};
    } else if (add_variable(s, i, names[k], c[k])) {
      e = st.hensuu_count;
    } else {
      Write_Message(s, abs_line(i), s.app.eng_mode ? limit_en : limit_ja);
      // A full table drops this name alone; the remaining names are still tried, since they may
      // exist already. Its slot keeps the former number, which the name test above judges at the
      // next call.
      continue;
    }
    w[static_cast<std::size_t>(6 + k + 1)] = e;
  }
}

}  // namespace

void Set_hensuu_zah1(Session& s, int i, int n) {
  static constexpr const char* names[3] = {"xsel", "ysel", "zsel"};
  std::string lim = std::to_string(s.script.script_limit[1]);
  set_node_family(s, i, n, names, "Error Error too mutch use of Temporary Max.=" + lim, "エラー 変数設定が多過ぎます Max=" + lim);
}

void Set_hensuu_zah2(Session& s, int i, int n) {
  static constexpr const char* names[3] = {"xmot", "ymot", "zmot"};
  const std::string t = "エラー 変数設定数が多すぎます Max=" + std::to_string(s.script.script_limit[1]) + "xmot";
  set_node_family(s, i, n, names, platform::worded(true, "エラー 変数設定数が多すぎます Max=%1", {std::to_string(s.script.script_limit[1]) + "xmot"}), t);
}

// Shares slots 7 to 9 with the two families above, so switching between families repeats the name
// search.
void Set_hensuu_zah3(Session& s, int i, int n) {
  static constexpr const char* names[3] = {"xori", "yori", "zori"};
  const std::string t = "エラー 変数設定数が多すぎます Max=" + std::to_string(s.script.script_limit[1]) + "xori";
  set_node_family(s, i, n, names, platform::worded(true, "エラー 変数設定数が多すぎます Max=%1", {std::to_string(s.script.script_limit[1]) + "xori"}), t);
}

}  // namespace kv::script
