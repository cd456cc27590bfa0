/*
 * Defines named parameters from script lines and keeps them in parallel arrays of the script state
 * that count from 1. Set_jyousuu looks the name up, has definition_acceptable check it while
 * macro_h is set, and settles the value; it then updates the known parameter or appends a new one.
 * For a new parameter, a value from the read list goes before the one in the script unless the
 * line says reset. Marked names also enter a restore list, which fukugen_sonzai searches to keep
 * its entries unique.
 */
#include "script/parameters.h"

#include <algorithm>
#include <string>

#include "model/numbers.h"
#include "model/path_names.h"
#include "model/text.h"
#include "script/builtin_values.h"
#include "script/evaluator.h"
#include "script/literals.h"
#include "script/lookup.h"
#include "script/messages.h"
#include "script/names.h"
#include "session/session.h"

namespace kv::script {
using model::lower_copy;
using model::lower_ascii;
namespace {





std::string num_parameters(double v) { return model::number_text(v); }

// Looks at the last character and at the number of brackets, not at their order: "a+(b" has one
// opening and none closing and is refused. An empty value passes.
bool unfinished_expression(std::string_view v) {
  if (v.empty()) return false;
  char last = v.back();
  if (last == '*' || last == '/' || last == '+' || last == '-' || last == '^' || last == '>') return true;
  long open = 0, close = 0;
  for (char c : v) open += c == '(', close += c == ')';
  return open != close;
}

// The checks made while definitions are checked; false after an error.
bool definition_acceptable(Session& s, int i, int jt, bool reset) {
  ScriptState& st = s.script;
  const std::string& name = st.line_tok[1];
  const std::string& value = st.line_tok[2];
  // A recorded line of 0 counts as no earlier script definition, so only a line of 1 or more
  // clashes. A reset line may meet a known name and is let through.
  if (jt >= 1 && !reset && st.jyousuu_src[static_cast<std::size_t>(jt)].line >= 1) {
    const LineRead src = st.jyousuu_src[static_cast<std::size_t>(jt)];
    std::string file = origin_file(st, src.read);
    Write_Message(s, i, "Error " + name + " has already defined at script file " + file + ".",
        "エラー " + name + " 　は、  パラメータで既に定義済。(" + file + ") " + std::to_string(src.line) +
            " 行目でも定義されてます。");
    return false;
  }
  if (Intcheck(name) || Floatcheck(name)) {
    Write_Message(s, i, "Error please do not set Number.", "エラー　数値でなく、適切な文字列を入力して下さい。");
    return false;
  }
  if (lower_copy(name) == "result") {
    Write_Message(s, i, "Error parameter name (Result) is not acceptable.");
    return false;
  }
  if (dame_name(s, i) || !bufcheck_e(s, name, i)) return false;
  // The last argument of jtarget_j picks the kind of name searched: temporary variables with 3,
  // arrays with 4, loops with 5. For variables the result is also the index of their source
  // record.
  if (int v = jtarget_j(s, name, 3); v >= 1) {
    const LineRead src = st.hensuu_src[static_cast<std::size_t>(v)];
    std::string file = origin_file(st, src.read), line = std::to_string(src.line);
    Write_Message(s, i, "ERROR " + name + " has already defined as temporary.　Please Check line " + line + "+at file=" + file,
        "エラー パラメータ " + name + " は、変数で定義済。(ファイル名=" + file + ") " + line + " 行目でも定義されてます");
    return false;
  }
  if (jtarget_j(s, name, 4) >= 1) {
    Write_Message(s, i, "ERROR " + name + " has already defined as ARRAY. ", "エラー " + name + " 　は、配列にて定義済です。");
    return false;
  }
  if (jtarget_j(s, name, 5) >= 1) {
    Write_Message(s, i, "ERROR ERROR " + name + " has already used at Loop. ", "エラー " + name + " 　は、繰返Loopで利用済です。");
    return false;
  }
  if (unfinished_expression(value)) {
    Write_Message(s, i, "ERROR ERROR " + name + " is not acceptable.", "エラー　パラメータ設定　" + value + " に問題があります。");
    return false;
  }
  return true;
}

}  // namespace

std::string origin_file(const ScriptState& st, int read) {
  if (read < 1 || read > kReadLast) return {};
  return model::Aname(st.Vname[static_cast<std::size_t>(read)]);
}

bool fukugen_sonzai(const ScriptState& st, std::string_view buf) {
  // Element 0 holds the number of entries as a double. The clamp keeps the loop inside the arrays
  // if that number is negative or too large.
  const int count = std::clamp(Roundoff(st.fukugen_value[0]), 0, kRestoreLast - 1);
  for (int n = 1; n <= count; ++n)
    if (st.fukugen_name[static_cast<std::size_t>(n)] == buf) return true;
  return false;
}

// The checks and the value come before any change to the parameter arrays here. A known parameter
// returns before the loop and capacity tests, which therefore concern new ones only.
void Set_jyousuu(Session& s, int i) {
  ScriptState& st = s.script;
  auto& tok = st.line_tok;
  const bool en = s.app.eng_mode;
  const std::string name = tok[1];
  // A stale explanation of an earlier line must not reach this line's message.
  st.zahyoux = false;
  st.buf_atai.clear();

  // 1-2.
  int jt = jtarget_j(s, name, -1);
  int rd = 0;
  std::string note;
  // Results from 10000 up point into the list of read values: 10003 means the third. The name is
  // no parameter yet, so jt goes back to 0 and the line counts as new.
  if (jt >= 10000) {
    rd = jt - 10000;
    note = (s.app.eng_mode ? " Set to the value read, order=" : " 読込デ-タ値に設定　順番=") + std::to_string(rd);
    jt = 0;
  } else {
    // English mode has English notes, as every other word of the line.
    note = (jt == 0 ? (s.app.eng_mode ? " New (JTG=" : " 新規設定 (JTG=") : (s.app.eng_mode ? " Already set (JTG=" : " 設定済 (JTG=")) +
           std::to_string(jt) + ")";
  }
  const bool reset = lower_copy(tok[3]) == "reset";

  // 3.
  if (st.macro_h && !definition_acceptable(s, i, jt, reset)) return;

  // 4. The value, only for a new parameter or a reset.
  double v = 0.0;
  std::string type;
  if (jt == 0 || reset) {
    bool have = false;
    if (!reset && st.readpara_count >= 1) {
      const int reads = std::min(st.readpara_count, kNameSlots);
      // A position given by the lookup is used directly; otherwise the names are searched and the
      // first match wins.
      if (rd >= 1 && rd <= reads) {
        v = st.readpara_value[static_cast<std::size_t>(rd)];
        have = true;
      } else {
        for (int k = 1; k <= reads && !have; ++k) {
          if (model::equal_ignoring_case(st.readpara_name[static_cast<std::size_t>(k)], name)) {
            v = st.readpara_value[static_cast<std::size_t>(k)];
            have = true;
          }
        }
      }
    }
    if (!have) {
      v = define_atai(s, i);
      // If zahyoux is true after define_atai, its result stands; otherwise item 2 is evaluated and
      // replaces it.
      if (!st.zahyoux) v = Buf_To_Float(s, i, tok[2]);
    }
    // Rounding comes after both sources, so it covers read values as well as script values.
    if (is_integer_name(name)) {
      v = Roundoff(v);
      type = en ? "(Integer) " : "(整数) ";
    } else {
      type = en ? "(Real) " : "(実数) ";
    }
  }

  // A negative line number is stored as 0, which definition_acceptable takes as no earlier
  // definition.
  const LineRead origin{i < 0 ? 0 : i, st.read_count};

  // 5. A parameter met again keeps its value unless reset.
  if (jt >= 1) {
    const auto k = static_cast<std::size_t>(jt);
    // The origin moves to this line even when the value is kept, so later messages name the latest
    // definition.
    st.jyousuu_src[k] = origin;
    if (reset) {
      st.jyousuu_value[k] = v;
      st.jyousuu_flag[k] = 0;
      Write_Message(s, i, "Parameter " + type + name + " 　may Reset to " + num_parameters(v) + "." + st.buf_atai,
          "パラメータ　" + type + name + " は、リセット（強制設定）されます。値=(" + num_parameters(v) + ")" + note + st.buf_atai);
    } else {
      std::string w = num_parameters(st.jyousuu_value[k]);
      Write_Message(s, i, "Parameter " + name + " 　may set by Keyboard input on main Window. " + w + st.buf_atai,
          "パラメータ　" + name + "　は、パラメータ変更等での設定値を使用します。値=(" + w + ") " + note + st.buf_atai);
    }
    return;
  }

  // 6. A new parameter.
  if (st.any_loop_active()) {
    Write_Message(s, i, "Error using at loop is not acceptable.", "エラー 　パラメータを、繰返文の中で定義することはできません。");
    return;
  }
  // The clamp keeps the new index within the name slots, whatever limit is configured; a negative
  // limit allows no parameter.
  const int limit = std::clamp(st.script_limit[0], 0, kNameSlots);
  if (st.jyousuu_count >= limit) {
    Write_Message(s, i, "ERROR Exceed Limitation =" + std::to_string(st.script_limit[0]));
    return;
  }
  const int count = ++st.jyousuu_count;
  const auto k = static_cast<std::size_t>(count);
  st.jyousuu_name[k] = name;
  st.jyousuu_value[k] = v;
  st.jyousuu_flag[k] = 0;
  st.jyousuu_src[k] = origin;

  std::string restore_note;
  // Item 3 is looked at before item 4, and a reset keeps the name out of the restore list. A name
  // already listed keeps its first restore value.
  if ((!tok[3].empty() || !tok[4].empty()) && !reset) {
    const std::string key = lower_copy(tok[3].empty() ? tok[4] : tok[3]);
    const std::string lname = lower_copy(name);
    if ((key == "shoki" || key == "start") && !fukugen_sonzai(st, lname)) {
      const int entries = Roundoff(st.fukugen_value[0]);
      if (entries >= kRestoreLast - 1) {
        Write_Message(s, i, "Error Error Exceed Limitation. Number of setting must be less than 29.");
        return;
      }
      // The new count is also the index of the new entry: with 4 entries, n is 5 and slot 5 is
      // filled. A negative count is treated as none.
      const int n = std::max(entries, 0) + 1;
      st.fukugen_value[0] = n;
      st.fukugen_name[static_cast<std::size_t>(n)] = lname;
      st.fukugen_value[static_cast<std::size_t>(n)] = v;
      restore_note = "パラメータ読込復元時 " + num_parameters(v) + " に設定した後、パラメータを読む。 復元設定数=" + std::to_string(n);
    }
  }
  const std::string flag = st.zahyoux ? " zahyoux=true " : " zahyoux=false ";
  const std::string c = std::to_string(count);
  Write_Message(s, i, "Parameter " + type + name + " has been set to " + num_parameters(v) + " .    [" + c + "]" + note + flag,
      "パラメータ " + type + name + " を " + model::henkan_xxx_keta_e2(v, 25, 2) + " に設定しました。 【" + c + "】個目" +
          note + flag + restore_note);
}

}  // namespace kv::script
