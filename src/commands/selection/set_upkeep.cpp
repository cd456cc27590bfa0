/*
 * Carries the membership of named sets over to new row numbers. The element and node entry points
 * walk the sets of their own kind (2 and 1) and give carry_set a function from old row to new row.
 * Set names collected on the way become the returned summary and, for protected sets, an error
 * message. The highest row still held by a non-temporary set ends up in set_max, slot 1 for
 * elements and slot 0 for nodes.
 */
#include "commands/selection/set_upkeep.h"

#include <algorithm>
#include <cstdlib>

#include "commands/selection/selection_state.h"
#include "commands/selection/set_box_hook.h"
#include "model/model_store.h"
#include "script/messages.h"
#include "model/set_store.h"
#include "session/session.h"

namespace kv::commands {

using model::ModelStore;

namespace {

struct SetLists {
  std::string changed, lost, refused;
};

// One set's membership moved to new rows: old members r in [first, rows]
// go to target(r) (0 or below: lost). Returns the highest retained row of a
// set that is not temporary, else 0.
template <class Target>
int carry_set(model::SetStore& st, int k, int first, int rows, bool may_lose, SetLists& lists, Target target) {
  // The members are copied out before the set is touched, because one member's new row can be
  // another's old row.
  const std::vector<int> old = st.members(k, first, rows);
  std::vector<int> kept;
  kept.reserve(old.size());
  bool lost = false, moved = false;
  for (int r : old) {
    const int t = target(r);
    if (t < 1) {
      lost = true;
      continue;
    }
    kept.push_back(t);
    if (t != r) moved = true;
  }
  // Clearing has to come before setting, or a member just written would be wiped again. With
  // members 4 and 5 and targets 0 and 4, kept is {4}: row 4 is cleared, then set for the former
  // row 5, and the set counts as both lost and changed.
  if (lost || moved) {
    st.clear_members(k, static_cast<std::size_t>(std::max(first, 0)), static_cast<std::size_t>(std::max(rows, 0)));
    for (int t : kept) st.set_member(k, static_cast<std::size_t>(t), true);
  }
  const std::string& name = st.name(k);
  if (moved) lists.changed += " " + name;
  if (lost) {
    lists.lost += " " + name;
    // Refusal only feeds the error text: the lost members have already left the set by now.
    if (!may_lose && !model::is_temp_set_name(name)) lists.refused += " " + name;
  }
  if (model::is_temp_set_name(name)) return 0;
  return st.last_member(k);
}

}  // namespace

int Nebuf_to_J(const model::SetStore& st, std::string_view name) { return st.find(name); }

void rename_set(Session& s, int J, const std::string& name) {
  if (!s.sets.valid(J)) return;
  s.sets.set_name[static_cast<std::size_t>(J)] = name;
  // The store has the new name before the hook runs; with no hook installed only the store
  // changes.
  if (const auto& renamed = s.part<SetBoxHook>().renamed) renamed(s, J, name);
}

std::string elem_sakujyo_fromset(Session& s, int i, int rows, const std::vector<int>& new_row, bool may_lose,
                                 int first_row) {
  model::SetStore& st = s.sets;
  const bool en = s.app.eng_mode;
  SetLists lists;
  int highest = 0;
  // A first_row of 1 or more overrides the selection base; the default 0 falls back to it, raised
  // to at least 1.
  const int first = first_row >= 1 ? first_row : std::max(1, s.sel.sel_rec.elem_base);
  for (int j = 1; j <= st.set_count; ++j) {
    if (st.kind(j) != 2) continue;
    highest = std::max(highest, carry_set(st, j, first, rows, may_lose, lists, [&](int r) {
                         // A row beyond the end of new_row maps to itself, so a short table leaves
                         // those members where they are.
                         return static_cast<std::size_t>(r) < new_row.size() ? new_row[static_cast<std::size_t>(r)] : r;
                       }));
  }
  s.sel.set_max[1] = highest;
  std::string text;
  if (!lists.lost.empty())
    text = en ? "Elements has delted from Element Set " + lists.lost : "要素セット " + lists.lost + " にて、要素除去実施";
  if (!lists.changed.empty())
    text += en ? " Element set " + lists.changed + " has changed." : " 要素セット" + lists.changed + "は変換されました.";
  if (!lists.refused.empty())
    script::Write_Message(s, i, "ERROR " + lists.refused + " Element Delete of element set is not adomitted. Please set 2 at 3rd input.",
                          "エラー " + lists.refused +
                              "要素セットで指定された要素が削除対象です。　 セット名を　temp（最初か最後4文字）　とする　又は　入力③を 1　又は　入力③を 2　 として回避可能です " +
                              text);
  return text;
}

std::string node_sakujyo_fromset(Session& s, int i, int rows, const std::vector<int>& old_num, bool may_lose) {
  const ModelStore& m = s.model;
  model::SetStore& st = s.sets;
  const bool en = s.app.eng_mode;
  if (st.set_count < 1) {
    s.sel.set_max[0] = 0;
    return en ? "node set element set has not defined." : "節点・要素セット 設定は、ありません";
  }
  SetLists lists;
  int highest = 0;
  for (int j = 1; j <= st.set_count; ++j) {
    if (st.kind(j) != 1) continue;
    highest = std::max(highest, carry_set(st, j, 1, rows, may_lose, lists, [&](int r) {
                         // Goes from old row to node number to present row: with old_num[7] = -12
                         // and node_index[12] = 5, row 7 becomes row 5. Two rows that share a
                         // number end as one member. Number 0, or one outside node_index, counts
                         // as lost. The absolute value is taken in long long because the smallest
                         // int has no positive counterpart in int.
                         if (static_cast<std::size_t>(r) >= old_num.size()) return r;
                         const long long t = std::llabs(static_cast<long long>(old_num[static_cast<std::size_t>(r)]));
                         if (t < 1 || static_cast<std::size_t>(t) >= m.node_index.size()) return 0;
                         return m.node_index[static_cast<std::size_t>(t)];
                       }));
  }
  s.sel.set_max[0] = highest;
  std::string text;
  if (!lists.lost.empty())
    text = en ? "Node has delted from Node Set " + lists.lost : "節点セット " + lists.lost + " にて、節点除去実施";
  if (!lists.changed.empty())
    text += en ? " Node set " + lists.changed + " has changed." : " 節点セット" + lists.changed + "は変換されました.";
  if (!lists.refused.empty())
    script::Write_Message(s, i, "ERROR " + lists.refused + " Node Delete of node set is not adomitted. Please set 2 at 3rd input.",
                          "エラー " + lists.refused +
                              "節点セットで指定された可能性がある節点を、削除しようとしています。　 セット名を　temp（最初か最後4文字）　とする　または　入力③を 2 として回避可能です " +
                              text);
  return text;
}

}  // namespace kv::commands
