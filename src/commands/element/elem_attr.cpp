/*
 * Writes one column of elem_attr (property, material or type number) as a script line asks.
 * Set_Elem_Pro tries the forms in a fixed order: reordering, exchange, then the plain number,
 * which goes to the current numbers, the selected rows, a range or the last N rows. Items come
 * from item_int, which signals a bad value through err_flag, so the flag is tested after each read
 * and before the value is used. The exchange looks for both numbers first and writes in a second
 * pass.
 */
#include "commands/element/elem_attr.h"

#include <algorithm>
#include <array>
#include <string>

#include "commands/element/elem_reorder.h"
#include "commands/element/elem_rows.h"
#include "commands/element/element_state.h"
#include "commands/node/node_rows.h"
#include "commands/selection/selection_state.h"
#include "model/result_kinds.h"
#include "model/text.h"
#include "platform/english_words.h"
#include "script/messages.h"
#include "script/solver_pick.h"
#include "session/session.h"

namespace kv::commands {

using model::ModelStore;

namespace {

std::string str(long long v) { return std::to_string(v); }

// kpr indexes the tables without a check, so it must be 1 to 3, which Set_Elem_Pro tests on entry.
// Entry 0 is filler that keeps the index equal to the attribute column.
const char* header(bool en, int kpr) {
  static constexpr std::array<const char*, 4> kEn{"", "Real number　", "Material number ", "Type number "};
  static constexpr std::array<const char*, 4> kJa{"", "要素属性番号　", "材料番号　", "要素タイプ番号　"};
  return (en ? kEn : kJa)[static_cast<std::size_t>(kpr)];
}

void usage_error(Session& s, int i) { script::Write_Message(s, i, "ERROR ERROR Wrong Usage!", "エラー　不適切な設定です"); }

}  // namespace

int Set_Elem_Pro(Session& s, int i, int kpr) {
  // The same number picks texts from four-entry tables and the column written below. Column 4 of
  // the row holds the element number, so a larger kpr must not get through.
  if (kpr < 1 || kpr > 3) return i;
  ModelStore& m = s.model;
  const auto& tok = s.script.line_tok;
  const bool en = s.app.eng_mode;
  if (!elem_output_guard(s, i)) return i;

  const std::string t1 = item_lower(s, 1);
  if (t1.starts_with("re_o") || t1.starts_with("reo")) {
    set_elem_reorder(s, i, kpr);
    return i;
  }
  // This has to come before the plain forms: in "A,B,rev" the first two items are numbers as well,
  // and the range form would go on to read "rev" as its end.
  if (item_lower(s, 3).starts_with("rev")) {
    Set_Elem_Pro_rev(s, i, kpr);
    return i;
  }
  // A command word ending in "elf" is accepted only while slot 10 of the solver codes holds the
  // ELF kind; the sign of the code is ignored.
  if (model::lower_copy(tok[0]).ends_with("elf") && std::abs(s.solver_pick.solver_code[10]) != model::code_of(model::ResultKind::Elf)) {
    script::Write_Message(
        s, i, platform::in_language(s.app.eng_mode, "エラー。　初期に　スクリプト「計算ソフト,elf,.meg」　設定を行ってください"));
    return i;
  }
  if (tok[1].empty()) {
    static constexpr std::array<const char*, 4> kJa{"", "エラー。　要素属性番号を設定して下さい。", "エラー。　材料番号を設定して下さい。",
                                                    "エラー。　要素タイプ番号を設定して下さい。"};
    script::Write_Message(s, i, "Error wrong sentence", kJa[static_cast<std::size_t>(kpr)]);
    return i;
  }
  const int v = item_int(s, i, 1);
  if (s.script.err_flag) return i;
  const std::string hd = header(en, kpr), vs = str(v);
  std::string note = v < 0 ? "　負の設定は、基本的に推奨致しません。" : "";
  const auto col = static_cast<std::size_t>(kpr);
  const int count = elem_rows_in_use(m);

  // Current numbers.
  if (v != 0 && tok[2].empty() && tok[3].empty()) {
    // With items 2 and 3 empty no existing row changes, only the number kept for this column. A
    // value of 0 does not take this branch.
    s.elem.cur_attr[col] = v;
    script::Write_Message(s, i, hd + std::string(" has set ") + vs, hd + " を " + vs + "　に、設定しました。" + note);
    return i;
  }
  // Selected elements.
  const std::string t2 = item_lower(s, 2);
  // An empty selection is no error here: the message heading turns into a skip notice and the
  // counts are still reported.
  if (t2.starts_with("sall") || t2.starts_with("seal")) {
    int n = 0;
    for (int e = 1; e <= count; ++e) {
      if (!m.elem_flag[static_cast<std::size_t>(e)][2]) continue;
      m.elem_attr[static_cast<std::size_t>(e)][col] = v;
      ++n;
    }
    const std::string h = n ? hd : (en ? "Skip Processing. " : "処理を飛ばします。(選択要素なし)");
    script::Write_Message(s, i, h + vs + "  Num. of selected elements=" + str(n) + "　Num. of whole element=" + str(count),
                          h + vs + "  選択要素数＝" + str(n) + "　全体要素数＝" + str(count) + note);
    return i;
  }
  // Range or last N.
  const int a = item_int(s, i, 2);
  if (s.script.err_flag) return i;
  const int b = item_int(s, i, 3);
  if (s.script.err_flag) return i;
  // Two forms remain: both ends at least 1, or a negative first value with the second 0. For
  // example 5 and 9 is a range, -3 and 0 means the last three, and 5 and 0 is refused.
  const bool range = a >= 1 && b >= 1, last = a < 0 && b == 0;
  if (!range && !last) {
    usage_error(s, i);
    return i;
  }
  // Widened before abs because the magnitude of INT_MIN does not fit an int. The test also keeps
  // the last-N form from starting below row 1.
  if (std::abs(static_cast<long long>(a)) > count) {
    script::Write_Message(s, i, "ERROR Exceed Limitation. " + hd + vs + "   Element Number= " + str(a) + " to  " + str(b));
    return i;
  }
  if (range) {
    // Rows past the last element hold no element: the end stops there.
    for (int e = a; e <= std::min(b, count); ++e) m.elem_attr[static_cast<std::size_t>(e)][col] = v;
    script::Write_Message(s, i, hd + vs + "   element number= " + str(a) + " to  " + str(b),
                          hd + vs + "   要素番号＝" + str(a) + "～" + str(b) + note);
    return i;
  }
  // With 20 elements and a = -3, first is 20 - 3 + 1 = 18, so rows 18, 19 and 20 are written.
  const int nlast = -a, first = count - nlast + 1;
  for (int e = first; e <= count; ++e) m.elem_attr[static_cast<std::size_t>(e)][col] = v;
  note += "  最後に作成された " + str(nlast) + " 個を設定";
  script::Write_Message(s, i, hd + vs + "   element number= " + str(first) + " to  " + str(count),
                        hd + vs + "   要素番号=" + str(first) + "～" + str(count) + "　(全要素数=" + str(count) + ")" + note);
  return i;
}

void Set_Elem_Pro_rev(Session& s, int i, int kpr) {
  ModelStore& m = s.model;
  const bool en = s.app.eng_mode;
  const int A = item_int(s, i, 1);
  if (s.script.err_flag) return;
  const int B = item_int(s, i, 2);
  if (s.script.err_flag) return;
  static constexpr std::array<const char*, 4> kEn{"", "Real ", "Material ", "Type "};
  static constexpr std::array<const char*, 4> kJa{"", "属性 ", "材料 ", "タイプ "};
  const std::string hd = (en ? kEn : kJa)[static_cast<std::size_t>(kpr)];
  // Equal numbers would leave nothing to exchange. Requiring both to be positive also means that a
  // row with a negative number can never match.
  if (A == B || A <= 0 || B <= 0) {
    script::Write_Message(s, i, "Illegal use of Reversible of Material or Property", "設定が不適切です");
    return;
  }
  const std::string t4 = item_lower(s, 4);
  const bool all = t4 == "all", sel = t4 == "sall";
  const auto col = static_cast<std::size_t>(kpr);
  const int count = elem_rows_in_use(m);
  // Rows below the recorded base stay out of both passes; the base is raised to 1 because element
  // rows count from 1.
  const int base = std::max(1, s.sel.sel_rec.elem_base);
  // If item 4 is neither "all" nor "sall" no row is taken, so the search below finds neither
  // number and the line ends in the missing-number branch.
  auto takes = [&](int e) { return all || (sel && m.elem_flag[static_cast<std::size_t>(e)][2]); };

  // This pass only looks. If one of the numbers is missing, the command ends before any row has
  // changed.
  bool has_a = false, has_b = false;
  for (int e = base; e <= count; ++e) {
    if (!takes(e)) continue;
    const int x = m.elem_attr[static_cast<std::size_t>(e)][col];
    has_a = has_a || x == A;
    has_b = has_b || x == B;
  }
  if (!has_a || !has_b) {
    // When both numbers are missing, A is the one named.
    const int missing = has_a ? B : A;
    const int skip = item_int(s, i, 5);
    if (s.script.err_flag) return;
    if (skip == 2) {
      script::Write_Message(s, i, "Skip exchange Process.", "処理を飛ばします");
      return;
    }
    script::Write_Message(s, i,
                          "ERROR  " + hd + str(missing) + " does not exist. Please set 2 at 5th input figue then process skip.",
                          "エラー　該当要素" + hd + str(missing) +
                              " が存在しません　　入力⑤を2 とすると、該当要素が存在しない場合、処理を飛ばします");
    return;
  }
  // Only the rows holding A or B change; rows that carried -A or -B (marked
  // elements) keep their numbers.
  int na = 0, nb = 0;
  for (int e = base; e <= count; ++e) {
    if (!takes(e)) continue;
    // Both directions must be handled in one pass with else-if. With A = 2 and B = 5, rows 2, 5, 7
    // become 5, 2, 7; two separate passes would turn the fresh 5 back into 2.
    int& x = m.elem_attr[static_cast<std::size_t>(e)][col];
    if (x == A) {
      x = B;
      ++na;
    } else if (x == B) {
      x = A;
      ++nb;
    }
  }
  script::Write_Message(s, i,
                        hd + str(A) + " Num. of elem.(" + str(na) + ")  and " + hd + str(B) + " Num. of elem.(" + str(nb) +
                            ") has been exchanged",
                        hd + str(A) + " 総数(" + str(na) + ") と　" + hd + str(B) + " 総数(" + str(nb) + ")　が入替えられました");
}

}  // namespace kv::commands
