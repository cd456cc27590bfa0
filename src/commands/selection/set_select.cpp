/*
 * Selects nodes or elements from a named set, optionally renaming the set, limiting the members
 * used or moving on from them by a node-number shift. The script line is read and checked in
 * numbered steps, then the flags in column 2 are changed by mode and a report is written. The
 * starting state for modes n and alld is set early, so a later error return leaves that state in
 * place. Nodes are shifted by looking up the new number, elements by searching for one whose
 * corners all carry shifted numbers.
 */
#include "commands/selection/set_select.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "commands/node/node_rows.h"
#include "commands/selection/selection_modes.h"
#include "commands/selection/selection_state.h"
#include "commands/selection/set_upkeep.h"
#include "model/coords.h"
#include "model/text.h"
#include "platform/english_words.h"
#include "script/evaluator.h"
#include "script/messages.h"
#include "script/string_items.h"
#include "model/set_store.h"
#include "session/session.h"

namespace kv::commands {

using model::ModelStore;

namespace {

std::string cnt_set_select(long long v) { return std::to_string(v); }

void say(Session& s, int i, const std::string& en, const std::string& ja) { script::Write_Message(s, i, en, ja); }

// The mode of item 1, the same words for nodes and elements; nullopt for
// anything else.
std::optional<int> set_mode_word(std::string_view item) {
  const std::string w = model::lower_copy(item);
  if (w == "n" || w == "ｎ") return 0;
  if (w == "a" || w == "ａ") return 2;
  if (w == "r" || w == "ｒ") return 1;
  if (w == "rej" || w == "d") return -1;
  if (w == "alld") return -2;
  return std::nullopt;
}

// Corner count of an element row: 2, 4, 8 (6 for a collapsed wedge), 0.
int shifted_node_count(const model::TElemNodeRow& r) {
  // Checked from the smallest shape up, so a four-corner element with equal corners 3 and 4 still
  // counts 4. Nodes 1 2 3 3 5 6 7 7 count 6.
  if (r[1] < 1 || r[2] < 1) return 0;
  if (r[3] < 1 || r[4] < 1) return 2;
  if (r[5] < 1 || r[8] < 1) return 4;
  return r[3] == r[4] ? 6 : 8;
}

// The members a limit names: the first L (L > 0) or the last -L (L < 0).
std::vector<int> limited(const std::vector<int>& mem, long long L) {
  // From members 3, 5, 8, 9 a limit of 2 gives 3 and 5, and -1 gives 9. Zero gives none, and a
  // limit beyond the size gives all of them.
  const long long k = static_cast<long long>(mem.size());
  const long long n = std::min(std::llabs(L), k);
  return L >= 0 ? std::vector<int>(mem.begin(), mem.begin() + n) : std::vector<int>(mem.end() - n, mem.end());
}

}  // namespace

// Selects the first unselected element whose corner nodes are those of e_num plus shift, and
// returns whether it found one. The scan runs over the element rows on every call.
bool esel_shift(Session& s, int e_num, int shift) {
  ModelStore& m = s.model;
  const model::TElemNodeRow& base = m.elem_node[static_cast<std::size_t>(e_num)];
  const int n = shifted_node_count(base);
  if (n < 2) return false;
  // Held as long long, so that a large node number plus the shift does not overflow.
  std::array<long long, 9> t{};
  for (int k = 1; k <= n; ++k) t[static_cast<std::size_t>(k)] = static_cast<long long>(base[static_cast<std::size_t>(k)]) + shift;
  for (int e = 1; e <= m.elem_count; ++e) {
    // Skipping selected elements lets a later call reach another element with the same corners.
    if (m.elem_flag[static_cast<std::size_t>(e)][2]) continue;
    const model::TElemNodeRow& r = m.elem_node[static_cast<std::size_t>(e)];
    if (std::max(2, shifted_node_count(r)) != n) continue;
    auto at = [&](int k) { return static_cast<long long>(r[static_cast<std::size_t>(k)]); };
    // Only 4 and 8 corners may also match in reverse: for target 11 12 13 14, an element listed 14
    // 13 12 11 is accepted.
    bool same = true, back = n == 4 || n == 8;
    for (int k = 1; k <= n; ++k) same = same && at(k) == t[static_cast<std::size_t>(k)];
    // The other way round: 4, 3, 2, 1 (and 8, 7, 6, 5).
    for (int k = 1; k <= 4 && back; ++k) back = at(k) == t[static_cast<std::size_t>(5 - k)];
    for (int k = 5; k <= 8 && back && n == 8; ++k) back = at(k) == t[static_cast<std::size_t>(13 - k)];
    if (!same && !back) continue;
    m.elem_flag[static_cast<std::size_t>(e)][2] = true;
    return true;
  }
  return false;
}

void Set_NEset_from_2(Session& s, int i, int ib) {
  ModelStore& m = s.model;
  auto& tok = s.script.line_tok;
  const bool nodes = ib == 1;
  // 1.
  s.sel.sel_range.repeat_count = 1;
  // The result replaces the item on the line, so the lookup and the messages below use the same
  // text.
  tok[3] = script::set_buf_to_buf(s, i, tok[3]);
  const int J = Nebuf_to_J(s.sets, tok[3]);
  // 2.
  const std::optional<int> mode_word = set_mode_word(tok[1]);
  if (!mode_word) {
    say(s, i, "Error 1st Item must be ｎ or a or r", "エラー　一番目は　n 又は r 又は a 指定願います");
    return;
  }
  const int mode = *mode_word;
  // 3.
  const int rows = nodes ? model::node_rows_in_use(m) : m.elem_count;
  auto flag = [&](int r) -> bool& {
    return (nodes ? m.node_flag : m.elem_flag)[static_cast<std::size_t>(r)][2];
  };
  // Mode n starts from nothing selected and alld from everything, from which the members are
  // removed later. The other modes work on the selection as it is.
  if (mode == 0 || mode == -2)
    for (int r = 1; r <= rows; ++r) flag(r) = mode == -2;
  // 4-5.
  const std::string w4 = model::lower_copy(tok[4]);
  if (J < 1) {
    // With "skip" a missing set is reported without an error text. Mode n has already cleared the
    // flags, hence the count of 0 in the message.
    if (w4 == "skip") {
      script::Write_Message(s, i, "Skip select node or element Group " + tok[3] + ".(Not defined)   Number of Selected " +
                                      (mode == 0 ? (nodes ? "Nodes=0." : "Elements=0.") : ""));
      return;
    }
    say(s, i, "Error no Group " + tok[3] + " defined.", "エラー　名称不適切です。入力④を skip とする⇒セットが存在せぬ場合、処理スキップ");
    return;
  }
  // Node and element sets share one list of names, so a name that exists can still be of the other
  // kind.
  if (s.sets.kind(J) != ib) {
    if (nodes)
      say(s, i, "Error not Correct Node group Name " + tok[3], "エラー　要素セットが、設定されている可能性があります");
    else
      say(s, i, "Error not Correct Element group Name " + tok[3], "エラー　節点セットが、設定されている可能性があります");
    return;
  }
  // Asked for within rows 1 to rows, the range that the flags and the marks below are indexed by.
  const std::vector<int> mem = s.sets.members(J, 1, rows);
  const long long k = static_cast<long long>(mem.size());
  // 6.
  std::string renamed;
  const bool rename = w4 == "rename";
  if (rename) {
    if (mode != 0) {
      say(s, i, "ERROR first input must be n. ", "エラー　入力①は n と設定願います。それ以外の設定では rename できません　");
      return;
    }
    if (tok[5].empty()) {
      script::Write_Message(s, i, "Error Name is not Defined.");
      return;
    }
    // Takes effect before the selection, so the report reads the new name. The selection then uses
    // the whole set, as a rename line has no limit or shift.
    rename_set(s, J, script::set_buf_to_buf(s, i, tok[5]));
    renamed = " Rename to " + s.sets.name(J);
  }
  // 7-8.
  long long shift = 0, R = 1;
  // Under rename, item 5 is the new name and must not be read as the word shift.
  if (!rename) {
    for (int j = 4; j <= 5; ++j) {
      const std::string w = model::lower_copy(tok[static_cast<std::size_t>(j)]);
      if (w == "shift" || w == "nshift") shift = script::Buf_to_Int(s, i, tok[static_cast<std::size_t>(j + 1)]);
    }
  }
  if (s.script.err_flag) return;
  if (shift != 0) {
    // esel_shift can only add to the selection, so shifted elements work with n and a alone.
    if (!nodes && mode != 0 && mode != 2) {
      say(s, i, "Error first input item must be n", "エラー　　全体からの選択にてのみ利用可能  入力１番目　n として下さい");
      return;
    }
    if (mode == 0 || mode == 2) model::rebuild_node_index(m);
    // A repeat count below 1 is raised to 1, which also keeps the division by R further down
    // valid.
    if (!tok[6].empty()) R = std::max(1, script::Buf_to_Int(s, i, tok[6]));
    if (s.script.err_flag) return;
    if (!nodes && R > 1) {
      say(s, i, "ERROR Please do Node_select,n,setfrom,shift,  after that Please do elemsel,salln ",
          "エラー　節点選択,n,setfrom,shift, ⇒ 要素選択,salln　にて実施願います");
      return;
    }
    s.sel.sel_range.repeat_count = static_cast<int>(std::min<long long>(R, 2147483647));
  }
  // 9.
  long long L = k;
  std::string warning;
  // "all-3" on a set of 10 members gives a limit of 7.
  if (w4.compare(0, 4, "all-") == 0) {
    L = k - script::Buf_to_Int(s, i, std::string_view(tok[4]).substr(4));
  } else if (!w4.empty() && w4 != "all" && w4 != "skip" && w4 != "shift" && w4 != "nshift" && !rename) {
    // A plain number is the limit itself; a negative one counts from the end of the set.
    L = script::Buf_to_Int(s, i, tok[4]);
    warning = platform::in_language(s.app.eng_mode, " 選択数指定されており注意です");
  }
  if (s.script.err_flag) return;
  // Compared before L is multiplied by R, while it still counts members.
  if (std::llabs(L) > k) {
    say(s, i, "ERROR　Exceed　selected nodes or elements " + cnt_set_select(k) + " .", "エラー　指定値が、選択数" + cnt_set_select(k) + "　を超過です");
    return;
  }
  // From here L counts hits, one for each member and step: a limit of 4 with R = 3 allows 12.
  L *= R;
  // 10.
  long long c = 0;
  const bool pick = mode == 0 || mode == 2;
  if (nodes) {
    // Row of the node shifted from member row p for step l (1-based), 0 when none.
    auto shifted = [&](int p, long long l) {
      // Step 1 is the member itself. For number 100 and shift 10, steps 1, 2 and 3 look for 100,
      // 110 and 120. A number outside 1 to node_num_max gives row 0 without a lookup.
      const long long n = model::node_abs(m.node_num[static_cast<std::size_t>(p)]) + (l - 1) * shift;
      return n >= 1 && n <= m.caps.node_num_max ? find_node_row(m, n) : 0;
    };
    std::vector<char> marked(static_cast<std::size_t>(rows) + 1, 0);
    // Members marked for every step whose shifted node exists, while c <= L.
    auto mark_repeated = [&] {
      for (int p : mem)
        for (long long l = 1; l <= R && c < L; ++l)
          if (shifted(p, l)) marked[static_cast<std::size_t>(p)] = 1, ++c;
    };
    if (pick) {
      if (shift == 0) {
        for (int p : limited(mem, L)) flag(p) = true, ++c;
      } else if (R == 1 || L < 0) {
        // Step 2 is one shift on, so the shifted node is selected and not the member. L / R turns
        // the limit back into members; a negative limit takes the last ones.
        for (int p : limited(mem, L / R))
          if (const int t = shifted(p, 2)) flag(t) = true, ++c;
      } else {
        // All steps of one member come before the next member, and a shifted node that does not
        // exist uses up none of the limit.
        for (int p : mem)
          for (long long l = 1; l <= R && c < L; ++l)
            if (const int t = shifted(p, l)) flag(t) = true, ++c;
      }
    } else if (mode == 1) {
      if (shift == 0 || L < 0) {
        for (int p : limited(mem, L)) marked[static_cast<std::size_t>(p)] = 1;
      } else if (R > 1) {
        mark_repeated();
      } else {
        // A shift with no repeat leaves the selection as it is.
        for (int r = 1; r <= rows; ++r) marked[static_cast<std::size_t>(r)] = flag(r);
      }
      // Mode r keeps a node only if it was selected before and is also marked.
      for (int r = 1; r <= rows; ++r) flag(r) = flag(r) && marked[static_cast<std::size_t>(r)];
    } else {
      if (shift == 0 || L < 0) {
        for (int p : limited(mem, L)) marked[static_cast<std::size_t>(p)] = 1;
      } else if (R == 1) {
        // The mark goes on the member, not on the shifted node, and only if the node one shift on
        // exists.
        for (int p : mem)
          if (c < L && shifted(p, 2)) marked[static_cast<std::size_t>(p)] = 1, ++c;
      } else {
        mark_repeated();
      }
      for (int r = 1; r <= rows; ++r)
        if (marked[static_cast<std::size_t>(r)]) flag(r) = false;
    }
    // In these cases c was not counted along the way, so it becomes the number of nodes left
    // selected.
    if (!pick && (shift == 0 || L < 0)) {
      c = 0;
      for (int r = 1; r <= rows; ++r) c += flag(r);
    }
  } else {
    if (pick && shift != 0 && L > 0) {
      for (int p : mem) esel_shift(s, p, static_cast<int>(shift));
      // The result of esel_shift is not added up; c is the size of the selection after all the
      // calls, including elements selected earlier in mode a.
      for (int r = 1; r <= rows; ++r) c += flag(r);
    } else if (pick) {
      for (int p : limited(mem, L)) flag(p) = true, ++c;
    } else {
      // One mark per row answers membership directly. Mode r keeps the marked rows, and the
      // excluding modes keep the unmarked ones.
      std::vector<char> in(static_cast<std::size_t>(rows) + 1, 0);
      for (int p : limited(mem, L)) in[static_cast<std::size_t>(p)] = 1;
      for (int r = 1; r <= rows; ++r) flag(r) = mode == 1 ? flag(r) && in[static_cast<std::size_t>(r)] : flag(r) && !in[static_cast<std::size_t>(r)];
      for (int r = 1; r <= rows; ++r) c += flag(r);
    }
  }
  // 11.
  long long total = 0;
  // Counts the selection as a whole, while c follows the branch taken above; the report shows
  // both.
  for (int r = 1; r <= rows; ++r) total += flag(r);
  const std::string& name = s.sets.name(J);
  std::string text;
  if (nodes)
    text = s.app.eng_mode ? "Node has set from " + name + "  Number of Nodes belonging　Node Gropup =" + cnt_set_select(c) +
                                "  Selected Nodes =" + cnt_set_select(total)
                          : "節点セット " + name + " より選択  セットの節点数=" + cnt_set_select(c) + " シフト値=" + cnt_set_select(shift) +
                                "  選択節点数=" + cnt_set_select(total);
  else
    text = s.app.eng_mode ? "Element has set from " + name + "  Num. of elements belonging to group=" + cnt_set_select(c) +
                                "  Selected Elements=" + cnt_set_select(total)
                          : "要素セット " + name + " より選択  セットの要素数=" + cnt_set_select(c) + "  シフト値=" + cnt_set_select(shift) +
                                "  セット要素数=" + cnt_set_select(shift != 0 ? 0 : k) + "  選択要素数=" + cnt_set_select(total);
  script::Write_Message(s, i, warning + text + renamed);
}

}  // namespace kv::commands
