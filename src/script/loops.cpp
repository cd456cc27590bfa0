/*
 * Parses a loop line and sets up its level in the loop table. Set_For_1 checks the line fully and
 * stores the position of its equals sign in eq_n; Set_For_2 relies on that position, so it has to
 * come after Set_For_1 for the same line. Both evaluate start, end and step, then go through
 * fill_level and activate_level. The table holds a counter that starts at the start value, and the
 * variable's value is counter * step + offset.
 */
#include "script/loops.h"

#include <climits>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "model/path_names.h"
#include "model/text.h"
#include "platform/english_words.h"
#include "script/evaluator.h"
#include "script/messages.h"
#include "session/session.h"

namespace kv::script {
namespace {



std::string n(long long v) { return std::to_string(v); }

// Fills the level's table entries; false when the numbers do not fit the table.
bool fill_level(Session& s, int i, int k, const std::string& name, int start, int end, int step) {
  ScriptState& st = s.script;
  auto K = static_cast<std::size_t>(k);
  // The counter runs from start to last and offset turns it back into the variable. For 2 to 10
  // step 2, last is 2 + 8 / 2 = 6 and offset is 2 - 2 * 2 = -2, so counter 2 gives 2 and counter 6
  // gives 10. The caller must have refused step 0, which is the divisor.
  long long last = static_cast<long long>(start) + (static_cast<long long>(end) - start) / step;
  long long offset = static_cast<long long>(start) - static_cast<long long>(step) * start;
  if (last < INT_MIN || last > INT_MAX || offset < INT_MIN || offset > INT_MAX) {
    Write_Message(s, i, "ERROR ERROR loop values are out of the integer range.", "エラー　ループの値が整数の範囲を超えています。");
    return false;
  }
  st.loop_var[K] = name;
  st.loop_tab.start[K] = start;
  st.loop_tab.counter[K] = start;
  st.loop_tab.last[K] = static_cast<int>(last);
  st.loop_tab.step[K] = step;
  st.loop_tab.offset[K] = static_cast<int>(offset);
  // Comes last because it reads the name, counter, step and offset stored just above.
  set_hensuu_to_futeisuu_c(s, k);
  return true;
}

// The level runs from line i; true when it has no pass.
bool activate_level(ScriptState& st, int i, int k, int start, int end, int step) {
  auto K = static_cast<std::size_t>(k);
  st.loop_active[K] = true;
  st.loop_start_line[K] = i;
  st.loop_iter[K] = 1;
  // No pass means the step points away from the end, as in 1 to 5 step -1. Equal start and end
  // still count as a pass, whatever the step.
  return (start < end && step < 0) || (start > end && step > 0);
}

void trace_start(Session& s, int i, int k, const std::string& name, int start, int end, int step) {
  Write_Message(s, i,
      "** Iteration process loop= [" + n(k) + "]    [" + name + "]    Parameter  [" + n(start) + "] --> [" + n(end) +
          "]   Step= [" + n(step) + "]",
      "●　繰返し処理　ループ= 【" + n(k) + "】　　変数　【" + name + "】    【" + n(start) + "～" + n(end) +
          "】 ステップ=　【" + n(step) + "】");
}

}  // namespace

bool check_loop_level(Session& s, int i, int kkk) {
  if (kkk >= 1 && kkk <= kLoopLevels) return true;
  Write_Message(s, i, "Error  loop" + n(kkk) + " is not a loop level (1 to 5).", "エラー　loop" + n(kkk) + " は使えません（1～5）。");
  return false;
}

void set_hensuu_to_futeisuu_c(Session& s, int kkk) {
  if (kkk < 1 || kkk > kLoopLevels) return;
  // Cleared first, so the flag stays false when no script variable has the loop variable's name.
  s.script.loop_var_upd[static_cast<std::size_t>(kkk)] = false;
  ScriptState& st = s.script;
  auto K = static_cast<std::size_t>(kkk);
  // The product is formed in long long, since counter * step can exceed int although both factors
  // fit.
  double v = static_cast<double>(static_cast<long long>(st.loop_tab.counter[K]) * st.loop_tab.step[K] + st.loop_tab.offset[K]);
  for (int e = 1; e <= st.hensuu_count; ++e) {
    if (model::equal_ignoring_case(st.hensuu_name[static_cast<std::size_t>(e)], st.loop_var[K])) {
      st.loop_var_upd[K] = true;
      st.hensuu_value[static_cast<std::size_t>(e)] = v;
    }
  }
}

// Computes the same value as the _c form but leaves loop_var_upd as it was.
void set_hensuu_to_futeisuu_k(Session& s, int kkk) {
  if (kkk < 1 || kkk > kLoopLevels) return;
  ScriptState& st = s.script;
  auto K = static_cast<std::size_t>(kkk);
  double v = static_cast<double>(static_cast<long long>(st.loop_tab.counter[K]) * st.loop_tab.step[K] + st.loop_tab.offset[K]);
  for (int e = 1; e <= st.hensuu_count; ++e)
    if (model::equal_ignoring_case(st.hensuu_name[static_cast<std::size_t>(e)], st.loop_var[K]))
      st.hensuu_value[static_cast<std::size_t>(e)] = v;
}

bool Set_For_1(Session& s, int i, int kkk) {
  // False is returned for errors as well as for a loop that runs, so the caller has to consult the
  // error state to tell them apart.
  if (!check_loop_level(s, i, kkk)) return false;
  ScriptState& st = s.script;
  std::string names[2];
  int values[2] = {0, 0};
  for (int k = 0; k < 2; ++k) {
    const std::string item = st.line_tok[static_cast<std::size_t>(k + 1)];
    for (std::size_t p = 0; p < item.size(); ++p) {
      if (item[p] != '=') continue;
      // One position, counted from 1, serves both items: the names must turn out equal, so their
      // equals signs stand at the same place. For x=1 it is 2.
      if (i >= 0 && i <= kEqNLast) st.eq_n[static_cast<std::size_t>(i)] = static_cast<int>(p + 1);
      names[k] = model::lower_copy(std::string_view(item).substr(0, p));
      values[k] = Buf_to_Int(s, i, std::string_view(item).substr(p + 1));
    }
  }
  const std::string& name = names[0];
  const int start = values[0], end = values[1];
  if (name.empty() || names[1].empty() || name != names[1]) {
    Write_Message(s, i, "Error　wrong loop sentense!   Parameter is not correct",
        "エラー　Loop文に、問題があります。変数記号が、正しくありません。");
    return false;
  }
  // Two active levels may not share a variable. The level being started is skipped, so it can take
  // over its own earlier name.
  for (int k = 1; k <= st.loop_levels && k <= kLoopLevels; ++k) {
    if (k == kkk || !st.loop_active[static_cast<std::size_t>(k)]) continue;
    if (st.loop_var[static_cast<std::size_t>(k)] == name) {
      Write_Message(s, i, "Error　wrong loop sentense!   Parameter " + name + " is already in use!",
          "エラー　Loop文に、問題があります。既に用いられているループ変数 " + name + " が使用されています。 " + n(k) + "  " + n(kkk));
      return false;
    }
  }
  // A parameter of the same name would make the name ambiguous; the message tells where that
  // parameter was defined.
  for (int p = 1; p <= st.jyousuu_count; ++p) {
    if (!model::equal_ignoring_case(st.jyousuu_name[static_cast<std::size_t>(p)], name)) continue;
    LineRead src = st.jyousuu_src[static_cast<std::size_t>(p)];
    std::string file = src.read >= 1 && src.read <= kReadLast ? model::Aname(st.Vname[static_cast<std::size_t>(src.read)]) : "";
    Write_Message(s, i, "Error　wrong loop sentense! " + name + "has already  used at File name=" + file,
        "エラー " + name + " 　は、  パラメータ　で既に定義されています。(ファイル名=" + file + ") " + n(src.line) +
            " 行目でも定義されてます。");
    return false;
  }
  const std::string& step_item = st.line_tok[3];
  int step = step_item.empty() ? 1 : Buf_to_Int(s, i, step_item);
  if (step == 0) {
    Write_Message(s, i, "Error  Loop Parameter  wrong step number." + n(start) + "-->" + n(end) + "   Step=" + n(step),
        "エラー　Loop文に、問題があります。　ステップ値 0 です。" + n(start) + "～" + n(end) + " ステップ" + n(step));
    return false;
  }
  // The last pass must land exactly on end: 1 to 10 step 2 is refused because 9 % 2 is 1. Widening
  // to long long keeps the subtraction from overflowing.
  if (std::llabs(static_cast<long long>(end) - start) % std::llabs(static_cast<long long>(step)) != 0) {
    Write_Message(s, i, "Error  Loop Parameter  cannot be divided by step number." + n(start) + "-->" + n(end) + "   Step=" + n(step),
        "エラー　Loop文に、問題があります。　ステップ値で割り切れません。" + n(start) + "～" + n(end) + " ステップ" + n(step));
    return false;
  }
  if (!fill_level(s, i, kkk, name, start, end, step)) return false;
  trace_start(s, i, kkk, name, start, end, step);
  return activate_level(st, i, kkk, start, end, step);
}

// Evaluates the numbers afresh from the current items and refills the level. The name clash and
// divisibility checks of Set_For_1 are not repeated.
bool Set_For_2(Session& s, int i, int kkk) {
  if (!check_loop_level(s, i, kkk)) return false;
  ScriptState& st = s.script;
  int P = (i >= 0 && i <= kEqNLast) ? st.eq_n[static_cast<std::size_t>(i)] : 0;
  std::string name;
  int values[2] = {0, 0};
  for (int k = 0; k < 2; ++k) {
    std::string_view item = st.line_tok[static_cast<std::size_t>(k + 1)];
    // P counts from 1, so P - 1 is the length of the name: ab=3 has P 3, the name is the first 2
    // characters and the value starts at index 3.
    std::size_t cut = P >= 1 ? static_cast<std::size_t>(P - 1) : 0;
    if (k == 0) name = model::lower_copy(item.substr(0, std::min(cut, item.size())));
    // substr throws when its start lies beyond the end, so an item too short for the stored
    // position is evaluated as an empty text.
    values[k] = Buf_to_Int(s, i, cut + 1 <= item.size() ? item.substr(cut + 1) : std::string_view());
  }
  const int start = values[0], end = values[1];
  const std::string& step_item = st.line_tok[3];
  int step = step_item.empty() ? 1 : Buf_to_Int(s, i, step_item);
  if (step == 0) {
    Write_Message(s, i, platform::in_language(s.app.eng_mode, "エラー　エラー　ループ処理　ステップ数が、０です"));
    return false;
  }
  if (!fill_level(s, i, kkk, name, start, end, step)) return false;
  Write_Message(s, i,
      "  Loop= [" + n(kkk) + "]  Parameter[" + name + "]   [" + n(start) + "-->" + n(end) + "]   Step=[" + n(step) + "]",
      "●　繰返し処理　ループ= 【" + n(kkk) + "】　　変数　【" + name + "】    【" + n(start) + "～" + n(end) +
          "】 ステップ=　【" + n(step) + "】");
  return activate_level(st, i, kkk, start, end, step);
}

}  // namespace kv::script
