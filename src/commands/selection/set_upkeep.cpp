#include "commands/selection/set_upkeep.h"

#include <cstdlib>

#include "app/session.h"
#include "model/model_store.h"
#include "model/text.h"
#include "script/messages.h"

namespace kv::commands {

using model::ModelStore;

namespace {

char lower_ascii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equals_temp(std::string_view four) {
  static constexpr std::string_view kTemp = "temp";
  for (std::size_t k = 0; k < 4; ++k)
    if (lower_ascii(four[k]) != kTemp[k]) return false;
  return true;
}

struct SetLists {
  std::string changed, lost, refused;
};

// One set's membership moved to new rows: old members r in [first, rows]
// go to target(r) (0 or below: lost). Returns the highest retained row.
template <class Target>
int carry_set(ModelStore& m, std::size_t k, int first, int rows, bool may_lose, SetLists& lists, Target target) {
  const int limit = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(rows) + 1, m.set_member.rows())) - 1;
  std::vector<int> kept;
  bool lost = false, moved = false;
  int highest = 0;
  for (int r = first; r <= limit; ++r) {
    if (!m.set_member.get(static_cast<std::size_t>(r), k)) continue;
    const int t = target(r);
    if (t < 1) {
      lost = true;
      continue;
    }
    kept.push_back(t);
    if (t != r) moved = true;
  }
  if (lost || moved) {
    for (int r = first; r <= limit; ++r) m.set_member.set(static_cast<std::size_t>(r), k, false);
    for (int t : kept)
      if (static_cast<std::size_t>(t) < m.set_member.rows()) m.set_member.set(static_cast<std::size_t>(t), k, true);
  }
  for (int r = 1; r < static_cast<int>(m.set_member.rows()); ++r)
    if (m.set_member.get(static_cast<std::size_t>(r), k)) highest = r;
  const std::string& name = k < m.set_name.size() ? m.set_name[k] : std::string();
  if (moved) lists.changed += " " + name;
  if (lost) {
    lists.lost += " " + name;
    if (!may_lose && !is_temp_set_name(name)) lists.refused += " " + name;
  }
  return is_temp_set_name(name) ? 0 : highest;
}

}  // namespace

bool is_temp_set_name(std::string_view name) {
  if (name.size() < 4) return false;
  return equals_temp(name.substr(0, 4)) || equals_temp(name.substr(name.size() - 4));
}

int Nebuf_to_J(const ModelStore& m, std::string_view name) {
  if (name.empty()) return -2;
  for (int j = 1; j <= m.set_count && static_cast<std::size_t>(j) < m.set_name.size(); ++j) {
    if (model::equal_ignoring_case(m.set_name[static_cast<std::size_t>(j)], name)) return j;
  }
  return -1;
}

std::string elem_sakujyo_fromset(Session& s, int i, int rows, const std::vector<int>& new_row, bool may_lose,
                                 int first_row) {
  ModelStore& m = s.model;
  const bool en = s.app.eng_mode;
  SetLists lists;
  int highest = 0;
  const int first = first_row >= 1 ? first_row : std::max(1, s.sel.sel_rec.elem_base);
  for (int j = 1; j <= m.set_count && static_cast<std::size_t>(j) < m.set_kind.size(); ++j) {
    if (m.set_kind[static_cast<std::size_t>(j)] != 2) continue;
    highest = std::max(highest, carry_set(m, static_cast<std::size_t>(j), first, rows, may_lose, lists, [&](int r) {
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
    script::Write_Message(s, i, "ERROR " + lists.refused + " Node Delete of node set is not adomitted. Please set 2 at 3rd input.",
                          "エラー " + lists.refused +
                              "要素セットで指定された要素が削除対象です。　 セット名を　temp（最初か最後4文字）　とする　又は　入力③を 1　又は　入力③を 2　 として回避可能です " +
                              text);
  return text;
}

std::string node_sakujyo_fromset(Session& s, int i, int rows, const std::vector<int>& old_num, bool may_lose) {
  ModelStore& m = s.model;
  const bool en = s.app.eng_mode;
  if (m.set_count < 1) {
    s.sel.set_max[0] = 0;
    return en ? "node set element set has not defined." : "節点・要素セット 設定は、ありません";
  }
  SetLists lists;
  int highest = 0;
  for (int j = 1; j <= m.set_count && static_cast<std::size_t>(j) < m.set_kind.size(); ++j) {
    if (m.set_kind[static_cast<std::size_t>(j)] != 1) continue;
    highest = std::max(highest, carry_set(m, static_cast<std::size_t>(j), 1, rows, may_lose, lists, [&](int r) {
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
