/*
 * Carries out the IF line held in line_tok. Set_If locates "then", derives the number of
 * conditions and how they are joined, and hands the line to one form: begin, goto, equation or any
 * other command. Each form calls read_conditions first, which splits, evaluates and combines the
 * conditions, and then reports them through condition_text and value_list. The outcome goes into
 * the script state: if_flags for begin, skip_m and goto_label for goto, a variable or array
 * element for an equation. For other commands the chosen branch is shifted to the front of
 * line_tok. Set_If_fread_and stands apart from Set_If and just returns the decision to its caller.
 */
#include "script/if_forms.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string_view>
#include <utility>

#include "model/numbers.h"
#include "model/text.h"
#include "platform/english_words.h"
#include "script/array_refs.h"
#include "script/evaluator.h"
#include "script/messages.h"
#include "script/variables.h"
#include "script/version.h"
#include "script/window_asks.h"
#include "session/session.h"

namespace kv::script {
namespace {


// Only the item is lowered, so word must be given in lower case.
bool reads(const std::string& item, std::string_view word) { return model::lower_copy(item) == word; }


std::string num(double v) { return model::number_text(v); }

// One condition: the texts on both sides of the operator, their values once evaluated, and the
// outcome of the comparison.
struct Cond {
  std::string left, op, right;
  double lv = 0, rv = 0;
  bool result = false;
};

// Splits a condition item at its first comparison operator; the scan stops
// one byte short of the end unless to_end is set.
bool split_condition(std::string_view t, bool to_end, Cond& c) {
  const std::size_t L = t.size();
  // Without to_end an operator in the last byte is not seen, so "a>" counts as having no operator.
  // With to_end it splits into "a", ">" and an empty right side.
  const std::size_t last = to_end ? L : (L == 0 ? 0 : L - 1);
  for (std::size_t j = 0; j < last; ++j) {
    char b = t[j];
    // At the last byte n repeats b, so the two-character operators below also test j + 1 < L.
    char n = j + 1 < L ? t[j + 1] : b;
    std::size_t right = 0;
    // The first operator character decides. "a>=2" stops at the ">" and gives "a", ">=", "2",
    // whereas "a=>2" stops at the "=" and gives "a", "=", ">2".
    if (b == '=') {
      c.op = "=";
      right = j + 1;
    } else if (b == '<' && n == '>' && j + 1 < L) {
      c.op = "<>";
      right = j + 2;
    } else if (b == '>' || b == '<') {
      if (n == '=' && j + 1 < L) {
        c.op = std::string(1, b) + "=";
        right = j + 2;
      } else {
        c.op = std::string(1, b);
        right = j + 1;
      }
    } else {
      continue;
    }
    c.left.assign(t.substr(0, j));
    c.right.assign(right <= L ? t.substr(right) : std::string_view());
    return true;
  }
  return false;
}

// Equality is exact, with no tolerance for rounding in either value. The last return serves "<=",
// the one operator left of those split_condition produces.
bool compare(const Cond& c) {
  if (c.op == "=") return c.lv == c.rv;
  if (c.op == "<>") return c.lv != c.rv;
  if (c.op == ">") return c.lv > c.rv;
  if (c.op == "<") return c.lv < c.rv;
  if (c.op == ">=") return c.lv >= c.rv;
  return c.lv <= c.rv;
}

// The conditions of one line; only the first n entries of c are filled, and combined is their
// joint result.
struct Conditions {
  std::array<Cond, 4> c;
  int n = 0;
  bool combined = false;
};

// Reads conditions 1..kx (items 1, 3, 5, 7). False when one has no operator
// (its message written). With stop_on_error, false also after an evaluation error.
bool read_conditions(Session& s, int i, int kx, int andx, bool to_end, const std::string& en_err,
                     const std::string& ja_err, bool stop_on_error, Conditions& out) {
  // The clamp keeps k inside the four entries of c, whatever count the caller passes.
  out.n = std::clamp(kx, 0, 4);
  const auto& tok = s.script.line_tok;
  bool all = true, any = false;
  for (int k = 0; k < out.n; ++k) {
    Cond& c = out.c[static_cast<std::size_t>(k)];
    // Conditions stand at the odd items with the joining words between them: k = 0 reads item 1, k
    // = 1 item 3, k = 3 item 7.
    if (!split_condition(tok[static_cast<std::size_t>(2 * k + 1)], to_end, c)) {
      Write_Message(s, i, en_err, ja_err);
      return false;
    }
    // There is no short cut: later conditions are evaluated even when the joint result is already
    // settled, because the messages list the value of each one.
    c.lv = Buf_To_Float(s, i, c.left);
    if (stop_on_error && s.script.err_flag) return false;
    c.rv = Buf_To_Float(s, i, c.right);
    if (stop_on_error && s.script.err_flag) return false;
    c.result = compare(c);
    all = all && c.result;
    any = any || c.result;
  }
  // An andx of 1 joins with "and"; any other value means "or".
  out.combined = andx == 1 ? all : any;
  return true;
}

// "IF a > 1 and b = 2" with the right sides as values.
std::string condition_text(const Conditions& cs, int andx) {
  std::string t = "IF ";
  for (int k = 0; k < cs.n; ++k) {
    const Cond& c = cs.c[static_cast<std::size_t>(k)];
    if (k > 0) t += andx == 1 ? " and " : " or ";
    // The left side appears as written and the right side as its value; value_list supplies the
    // values of the left sides.
    t += c.left + " " + c.op + " " + num(c.rv);
  }
  return t;
}

// The left sides with their values; blank_after_first: the statement form's layout.
std::string value_list(const Session& s, const Conditions& cs, bool blank_after_first) {
  std::string t;
  for (int k = 0; k < cs.n; ++k) {
    const Cond& c = cs.c[static_cast<std::size_t>(k)];
    if (s.app.eng_mode)
      t += c.left + " is " + num(c.lv) + (k > 0 || blank_after_first ? " " : "");
    else
      t += c.left + " は " + num(c.lv) + "です ";
  }
  return t;
}

const char* kNeedOperatorEn = "Error Error　a>b , c=a would be required";
const char* kNeedOperatorJa = "エラー　a>b　,　c=a　でないといけません";

}  // namespace

// Stores the outcome for nesting level kif: row 2 of if_flags holds the condition's result and row
// 1 marks the level as set. If a condition cannot be read or evaluated, both rows stay as they
// were.
void Set_If_begin_and(Session& s, int i, int kif, int kx, int andx) {
  Conditions cs;
  if (!read_conditions(s, i, kx, andx, false, "ERROR ERROR. Wrong if sentence line.", "エラー　ＩＦ文の記述が、不適切です。",
                       true, cs))
    return;
  ScriptState& st = s.script;
  // A level outside 0 to kIfEntries - 1 is not stored, but the message is still written.
  bool level_ok = kif >= 0 && kif < kIfEntries;
  if (level_ok) st.if_flags[2][static_cast<std::size_t>(kif)] = cs.combined;
  std::string C = condition_text(cs, andx), V = value_list(s, cs, false), d = std::to_string(st.if_depth);
  if (s.app.eng_mode) {
    Write_Message(s, i, "** " + C + " Now  " + V +
                            (cs.combined ? "  So processing script until endif  (" : "  So omit processing script until endif  (") +
                            d + ") **");
  } else {
    Write_Message(s, i, cs.combined ? "★ " + C + "  現在  " + V + "　　Begin～EndIf までの処理を行います。   【" + d + "】　★"
                                    : "★ " + C + " 　現在  " + V + "　　Begin～EndIf までの処理は行いません。   【" + d + "】　★");
  }
  if (level_ok) st.if_flags[1][static_cast<std::size_t>(kif)] = true;
}

// Requests the jump by setting skip_m and the lowered label; nothing is skipped here. When the
// condition is false both fields keep their values.
void Set_If_goto_and(Session& s, int i, int kx, int andx) {
  Conditions cs;
  if (!read_conditions(s, i, kx, andx, true, kNeedOperatorEn, kNeedOperatorJa, false, cs)) return;
  ScriptState& st = s.script;
  // The conditions and joining words fill items 1 to 2 * kx - 1, "then" is item 2 * kx and "goto"
  // the one after. With one condition the label is therefore item 4, with two it is item 6.
  const std::string label = st.line_tok[static_cast<std::size_t>(std::min(2 * kx + 2, kTokLast))];
  std::string note;
  if (cs.combined) {
    st.skip_m = true;
    st.goto_label = model::lower_copy(label);
    note = s.app.eng_mode ? "　Skip processing macro and goto =" + label : "　goto 文 実行　処理を飛ばします　行先=" + label;
  } else {
    note = s.app.eng_mode ? " Doing goto " + label + "  has omitted" : "　goto 文は、実行しません";
  }
  std::string C = condition_text(cs, andx), V = value_list(s, cs, false);
  Write_Message(s, i, "** IF " + C + " Now " + V + "  " + note, "★　IF " + C + "　現在 " + V + " です。" + note);
}

// Decides and reports, but reads no file itself. False covers both a condition that does not hold
// and one that has no operator.
bool Set_If_fread_and(Session& s, int i, int kx, int andx) {
  Conditions cs;
  if (!read_conditions(s, i, kx, andx, false, kNeedOperatorEn, kNeedOperatorJa, false, cs)) return false;
  const std::string file = s.script.line_tok[static_cast<std::size_t>(std::min(2 * kx + 2, kTokLast))];
  std::string note = s.app.eng_mode
                         ? (cs.combined ? "　Input Script File  File=" + file : " Doing Input Script File " + file + "  has omitted")
                         : (cs.combined ? "　スクリプトファイル " + file + " 読込を行います　" : "　スクリプトファイル " + file + " 読込は、行いません");
  std::string C = condition_text(cs, andx), V = value_list(s, cs, false);
  Write_Message(s, i, "**  " + C + " Now " + V + "  " + note, "★　 " + C + "　現在 " + V + " です。" + note);
  return cs.combined;
}

// Assigns "target=expression" when the conditions hold. The target is resolved first in either
// case, so an undefined variable or array is reported even when the condition is false. buf is a
// note that is appended to the final message.
void Set_If_then_and(Session& s, int i, int kx, int andx, const std::string& buf) {
  Conditions cs;
  if (!read_conditions(s, i, kx, andx, false, kNeedOperatorEn, kNeedOperatorJa, false, cs)) return;
  ScriptState& st = s.script;
  const std::string eq = st.line_tok[static_cast<std::size_t>(std::min(2 * kx + 1, kTokLast))];
  std::size_t p = eq.find('=');
  // Both sides are needed: an item without "=" and one that ends in its first "=" are refused.
  if (p == std::string::npos || p + 1 == eq.size()) {
    std::string name = eq.substr(0, p == std::string::npos ? eq.size() : p);
    Write_Message(s, i, "ERROR ERROR Equation is not correct", "エラー　 " + name + "　を設定する等式を記述願います ");
    return;
  }
  const std::string target = eq.substr(0, p), expr = eq.substr(p + 1);

  // Variables are numbered from 1, so 0 means not found. They are searched before arrays, and the
  // bracket parsing below runs only when no variable has the target's full text as its name.
  int var = 0;
  for (int e = 1; e <= st.hensuu_count && !var; ++e)
    if (model::equal_ignoring_case(st.hensuu_name[static_cast<std::size_t>(e)], target)) var = e;

  int arr = 0, pos = 0;
  std::string arr_name, index_display;
  if (!var) {
    std::size_t lb = target.find('[');
    arr_name = target.substr(0, lb == std::string::npos ? target.size() : lb);
    int indexes = 0;
    std::size_t k = lb;
    // Each pass handles one bracket pair and evaluates its index for the message text. For
    // "h[2][i+1]" with i = 3, index_display becomes "[ 2 ][ 4 ]". A fourth bracket is refused.
    while (k != std::string::npos && k < target.size()) {
      if (++indexes > 3) {
        Write_Message(s, i, "Error Error. Dimension exceed 4 is not acceptable", "エラー  配列の次元は３までです。");
        return;
      }
      std::size_t rb = target.find(']', k + 1);
      // Without a closing bracket the index runs to the end of the target, and setting k to npos
      // then ends the loop.
      std::string idx = target.substr(k + 1, (rb == std::string::npos ? target.size() : rb) - k - 1);
      index_display += "[ " + std::to_string(Buf_to_Int(s, i, idx)) + " ]";
      k = rb == std::string::npos ? rb : target.find('[', rb + 1);
    }
    if (indexes == 0) {
      Write_Message(s, i, "ERROR ERROR  " + target + " is not defined", "エラー  変数 " + target + " が定義されていません。");
      return;
    }
    for (int a = 1; a <= st.arr_count && a <= kArrLast && !arr; ++a)
      if (model::equal_ignoring_case(st.arr_name[static_cast<std::size_t>(a)], arr_name)) arr = a;
    if (!arr) {
      Write_Message(s, i, "ERROR ERROR  Dimension  " + target + " is not defined", "エラー  配列 " + target + " が定義されていません。");
      return;
    }
    std::string ref = target;
    model::fold_ascii_case(ref);
    // The position used for the access comes from this call and not from the indexes evaluated
    // above, which serve the message. The range test on pos guards each use of it.
    pos = Hai_to_Floatj(s, i, arr, ref);
  }

  if (cs.combined) {
    // The right side is evaluated only when the conditions hold, so an error in it does not show
    // up otherwise.
    double v = Buf_To_Float(s, i, expr);
    char c0 = eq.empty() ? '\0' : static_cast<char>(std::tolower(static_cast<unsigned char>(eq[0])));
    // Targets starting with n, k, i, j or m, in either case, hold whole numbers, array elements
    // included: 2.5 is stored as 2 and 3.5 as 4.
    if (c0 == 'n' || c0 == 'k' || c0 == 'i' || c0 == 'j' || c0 == 'm') v = model::round_half_even(v);
    if (var) {
      st.hensuu_value[static_cast<std::size_t>(var)] = v;
      std::string nl = model::lower_copy(target);
      int r = 0;
      // These variables also act on the window. A size that does not fit an int is stored but not
      // passed on, and the callbacks may be unset, hence the test before each call.
      if (nl == "window_quit") Set_quit_d(s, v);
      else if (nl == "window_x" && to_int(v, r)) { if (const auto& set = s.part<ScriptWindowAsks>().set_window_width) set(s, r); }
      else if (nl == "window_y" && to_int(v, r)) { if (const auto& set = s.part<ScriptWindowAsks>().set_window_height) set(s, r); }
    } else if (pos >= 1 && pos <= kArrPositions) {
      st.arr_value(arr, pos) = v;
    }
  }

  // Read back after the assignment, so the message shows the new value, or the existing one when
  // the condition was false.
  double held = var ? st.hensuu_value[static_cast<std::size_t>(var)]
                    : (pos >= 1 && pos <= kArrPositions ? std::as_const(st.arr_value)(arr, pos) : 0.0);
  std::string C = condition_text(cs, andx), V = value_list(s, cs, false);
  const bool en = s.app.eng_mode;
  std::string suffix = cs.combined ? (en ? " Changed" : " 変化あり") : "  ";
  std::string text;
  if (var) {
    text = en ? "** If " + C + " Now " + V + "  so " + target + " is set to" + num(held) + suffix
              : "★　IF " + C + " 　現在　" + V + " 処理後の変数 " + target + "は、" + num(held) + "です。" + suffix;
  } else {
    text = en ? "** If " + C + "  Now  " + V + "   So " + arr_name + index_display + " is set to" + num(held) + suffix
              : "★　IF " + C + "  現在  " + V + "  処理後の " + arr_name + index_display + "は、" + num(held) + "です。" + suffix +
                    " jnum=" + std::to_string(pos);
  }
  Write_Message(s, i, text + " " + buf);
}

// Handles any other command after "then", with an optional "else" branch. It normally returns true
// with the chosen command at the front of line_tok, and false when the condition fails and there
// is no "else".
bool set_if_sonota(Session& s, int i, int kx, int andx) {
  Conditions cs;
  if (!read_conditions(s, i, kx, andx, true, kNeedOperatorEn, kNeedOperatorJa, false, cs)) return false;
  ScriptState& st = s.script;
  auto& tok = st.line_tok;
  const bool en = s.app.eng_mode;
  bool result = cs.combined;
  const int first = 2 * cs.n + 1;
  // kTokLast doubles as the mark for "no else"; the search stops one item short of it, so item e +
  // 1 exists whenever an "else" was found.
  int e = kTokLast;
  for (int k = first; k <= kTokLast - 1; ++k) {
    std::string w = model::lower_copy(tok[static_cast<std::size_t>(k)]);
    if (w == "else") e = k;
    if (w == "begin") {
      Write_Message(s, i, "ERROR ERROR Use of begin is not acceptable ", "エラ　begin　は、利用できません");
      return result;
    }
  }
  const bool has_else = e <= kTokLast - 1;
  // Copied now, because move_from empties or overwrites the items; the list for the message is
  // built before the move for the same reason.
  const std::string else_first = has_else ? tok[static_cast<std::size_t>(e + 1)] : std::string();

  std::string list = "  ";
  for (int k = first; k <= e - 1; ++k) list += " ," + tok[static_cast<std::size_t>(k)];
  if (!result)
    for (int k = e + 1; k <= kTokLast; ++k) list += " ," + tok[static_cast<std::size_t>(k)];

  // Shifts items from..to down to item 0, clears the rest and brings len_buf into line with the
  // new texts. In "IF a>1 then X 5 else Y 6", a true condition moves items 3 to 4, giving "X",
  // "5"; a false one moves items 6 onwards, giving "Y", "6".
  auto move_from = [&](int from, int to) {
    std::array<std::string, kTokLast + 1> moved;
    int w = 0;
    for (int k = from; k <= to; ++k) moved[static_cast<std::size_t>(w++)] = std::move(tok[static_cast<std::size_t>(k)]);
    for (int k = 0; k <= kTokLast; ++k) tok[static_cast<std::size_t>(k)] = k < w ? std::move(moved[static_cast<std::size_t>(k)]) : std::string();
    for (int k = 0; k <= kTokLast; ++k) st.len_buf[static_cast<std::size_t>(k)] = static_cast<int>(tok[static_cast<std::size_t>(k)].size());
  };
  if (result)
    move_from(first, e - 1);
  else if (has_else)
    move_from(e + 1, kTokLast);

  std::string prefix = en ? "Doing Macro  " : "then 以下　";
  if (has_else) {
    if (!result) prefix = en ? "After else " : "else 以下　";
    // With an "else" there is a command to run whichever way the condition went.
    result = true;
    if (else_first.find('=') != std::string::npos) {
      Write_Message(s, i, "Error Error Use of else and equation is not acceptable ", "エラー　else　以下の等式は、利用できません　");
      return true;
    }
  }
  std::string V = value_list(s, cs, true);
  if (result) {
    std::string t = V + prefix + list;
    if (!en) t += " を実施　 入力項目最大 " + std::to_string(20 - 2 * cs.n);
    Write_Message(s, i, t);
    return true;
  }
  Write_Message(s, i, V + (en ? "Doing Macro Script has quitted" : "then 以下の処理を行いません") + list);
  return false;
}

// Assigns the "else" value of an equation before the conditions are looked at. For "IF b>1 then
// a=5 else a=7", a becomes 7 here, and Set_If_then_and then overwrites it with 5 if b > 1. kj is
// the item expected to be "else" and jeq3 the position, counted from 1, of the "=" in the item
// before it. Returns a note for the message, empty when there is no "else" or it is refused.
std::string set_if_temp_hensuu(Session& s, int i, int kj, int jeq3) {
  ScriptState& st = s.script;
  auto& tok = st.line_tok;
  if (kj < 1 || kj + 1 > kTokLast || !reads(tok[static_cast<std::size_t>(kj)], "else")) return {};
  const std::string then_item = tok[static_cast<std::size_t>(kj - 1)];
  const std::string else_item = tok[static_cast<std::size_t>(kj + 1)];
  const std::string then_name = then_item.substr(0, jeq3 >= 1 ? std::min<std::size_t>(static_cast<std::size_t>(jeq3 - 1), then_item.size()) : 0);
  int count = 0;
  std::size_t last = std::string::npos;
  for (std::size_t k = 0; k < else_item.size(); ++k)
    if (else_item[k] == '=') ++count, last = k;
  // The "=" must be the only one and stand where the "then" equation has it: "a=5" and "a=7" both
  // give position 2. The names themselves are compared further down.
  if (count != 1 || static_cast<int>(last + 1) != jeq3) {
    Write_Message(s, i, "ERROR ERROR Equation is not correct", "エラー　 " + then_name + "　を設定する等式を記述願います ");
    return {};
  }
  // Set_hensuu works on the line's items, so the name and expression are lent to it in items 1 and
  // 2. Item 1 holds the first condition, which Set_If_then_and still has to read, so both must be
  // restored before returning.
  const std::string saved1 = tok[1], saved2 = tok[2];
  const std::string else_name = else_item.substr(0, last), expr = else_item.substr(last + 1);
  tok[1] = else_name;
  tok[2] = expr;
  std::string text;
  if (!model::equal_ignoring_case(else_name, then_name)) {
    Write_Message(s, i, "ERROR ERROR Equation is not correct",
        "エラー　エラー　" + else_name + " 等式記述ミスです 変数文字列は " + then_name + " でないと行けません  ");
  } else {
    Set_hensuu(s, -2);
    const bool en = s.app.eng_mode;
    text = en ? "　(Temporary setting " + else_name + "=" + expr + ".)" : "　(当初一時的に " + else_name + "=" + expr + " 仮設定)";
    if (st.script_window_shown) {
      double v = s.model.xyz_work[7];
      if (v >= 1) {
        std::string n = num(v);
        text += en ? " Setting New num.=" + n : " 新規設定" + n + "個目";
      } else {
        text += " Reset";
      }
    }
  }
  tok[1] = saved1;
  tok[2] = saved2;
  return text;
}

// Checks the layout of the line and picks the form. True can come only from set_if_sonota; the
// other forms finish their work here and give false.
bool Set_If(Session& s, int i) {
  ScriptState& st = s.script;
  auto& tok = st.line_tok;
  const std::string it2 = model::lower_copy(tok[2]);
  if (it2 != "then" && it2 != "and" && it2 != "or") {
    Write_Message(s, i, "ERROR ERROR  then is necessary", "エラー　２番目には、then　または and  または　or　を入力して下さい。");
    return false;
  }
  int count = 0, T = 0;
  for (int k = 2; k <= 12; ++k)
    if (reads(tok[static_cast<std::size_t>(k)], "then")) ++count, T = k;
  if (count != 1) Write_Message(s, i, "ERROR ERROR Duplicate use of then ", "エラー　then　が 2度利用されています ");

  int N = 0, andx = 1;
  bool mixed = false;
  // "then" at item 2, 4, 6 or 8 means one to four conditions; at any other place N stays 0, which
  // rules out the begin, goto and general forms. For T = 6 there are three conditions, and the
  // joining words at items 2 and 4 must agree.
  if (T == 2 || T == 4 || T == 6 || T == 8) {
    N = T / 2;
    if (N >= 2) {
      bool all_and = true, all_or = true;
      for (int k = 2; k < T; k += 2) {
        std::string w = model::lower_copy(tok[static_cast<std::size_t>(k)]);
        all_and = all_and && w == "and";
        all_or = all_or && w == "or";
      }
      if (all_and) andx = 1;
      else if (all_or) andx = 0;
      else mixed = true;
    }
  }
  const std::string mixed_msg =
      N == 2 ? platform::in_language(s.app.eng_mode, "エラー and 　または　or　による記述のみ　可能です")
             : platform::in_language(s.app.eng_mode, "エラー and 　または　or　による記述のみ　可能です　（混在利用は不可）");
  if (N >= 1) {
    const std::string next = model::lower_copy(tok[static_cast<std::size_t>(T + 1)]);
    if (next == "begin") {
      if (mixed) Write_Message(s, i, mixed_msg);
      else Set_If_begin_and(s, i, st.if_depth, N, andx);
      return false;
    }
    // The label has to be the last item. A goto followed by more, such as an "else", goes on to
    // the general form.
    if (next == "goto" && tok[static_cast<std::size_t>(T + 3)].empty()) {
      if (!mixed) {
        Set_If_goto_and(s, i, N, andx);
        return false;
      }
      Write_Message(s, i, mixed_msg);
      if (N != 2) return false;
    }
  }
  if (N == 0 || tok[static_cast<std::size_t>(T + 1)].empty()) {
    Write_Message(s, i, "Error Write down equation or begin or goto.", "エラー  if 文　then　以降の記述不適切　等式 又は　begin　goto　記述願います");
  }
  // Looks for an equation: p is the place of "then", and the item after it must hold exactly one
  // "=" and be followed by "else" or nothing. A command with further items therefore does not
  // match, even if its first item contains "=".
  for (int p = 2; p <= 8; p += 2) {
    const std::string& e = tok[static_cast<std::size_t>(p + 1)];
    const std::string after = model::lower_copy(tok[static_cast<std::size_t>(p + 2)]);
    int q = 0;
    std::size_t P = 0;
    for (std::size_t k = 0; k < e.size(); ++k)
      if (e[k] == '=') ++q, P = k + 1;
    if (!((after == "else" || after.empty()) && reads(tok[static_cast<std::size_t>(p)], "then") && q == 1)) continue;
    // Must run before Set_If_then_and: the "else" value goes in first and is replaced only if the
    // conditions hold. P is already counted from 1, as the callee expects.
    std::string note = set_if_temp_hensuu(s, i, p + 2, static_cast<int>(P));
    if (p == 2) {
      Set_If_then_and(s, i, 1, 1, note);
      return false;
    }
    if (mixed) {
      if (p == 4) continue;
      Write_Message(s, i, platform::in_language(s.app.eng_mode, "エラー and 　または　or　による記述のみ　可能です　（混在不可）"));
      return false;
    }
    Set_If_then_and(s, i, N, andx, note);
    return false;
  }
  if (N >= 1 && N <= 4 && !mixed) return set_if_sonota(s, i, N, andx);
  Write_Message(s, i, "ERROR ERROR  begin goto otherwise equation is necessary", "エラー　3番目には、begin goto または　等式　を入力して下さい。★");
  return false;
}

}  // namespace kv::script
