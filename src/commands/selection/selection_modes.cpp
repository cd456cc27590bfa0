/*
 * Applies the shared mode rules to the node selection, which is column 2 of node_flag. A caller
 * turns its mode word into a number, prepares the flags, builds one candidate mark per row and has
 * the marks combined with the old state. Rows are counted from 1, and node_base separates the node
 * numbers that take part from those left alone.
 */
#include "commands/selection/selection_modes.h"

#include "commands/selection/selection_state.h"
#include "model/text.h"
#include "platform/parallel.h"
#include "session/session.h"

namespace kv::commands {

std::optional<int> node_mode_word(std::string_view item) {
  if (item == "ｎ") return 0;
  if (item == "ｒ") return 1;
  if (item == "ａ") return 2;
  const std::string w = model::lower_copy(item);
  if (w == "n") return 0;
  if (w == "r") return 1;
  if (w == "a") return 2;
  if (w == "d" || w == "rej") return -1;
  if (w == "alld") return -2;
  if (w == "rev") return -3;
  return std::nullopt;
}

std::string_view node_mode_text(int mode) {
  switch (mode) {
    case 0: return "全体から選択";
    case 1: return "選択節点から選択";
    case 2: return "追加選択";
    case -1: return "選択節点を除外";
    case -2: return "選択節点を全体から除外";
    case -3: return "非選択節点を　選択節点とする";
    default: return "";
  }
}

void prepare_node_selection(Session& s, int mode) {
  if (mode != 0 && mode != -2) return;
  auto& m = s.model;
  const int base = s.sel.sel_rec.node_base;
  for (int r = 1; r <= m.node_count; ++r) {
    const auto R = static_cast<std::size_t>(r);
    // With base 100, mode -2 selects node 100 and unselects node 99; mode 0 unselects both.
    m.node_flag[R][2] = mode == -2 && m.node_num[R] >= base;
  }
}

void select_every_node_row(Session& s) {
  auto& m = s.model;
  for (int r = 1; r <= m.node_count; ++r) m.node_flag[static_cast<std::size_t>(r)][2] = true;
}

void apply_node_candidates(Session& s, int mode, const std::vector<char>& cand, bool all_rows) {
  auto& m = s.model;
  const int base = s.sel.sel_rec.node_base;
  // Each part handles rows b+1 to e and writes only their flags, so parts do not touch each
  // other's rows. cand is indexed by row and needs node_count + 1 entries.
  platform::run_parts(platform::parts_for_rows(m.node_count), m.node_count, [&](int, long long b, long long e) {
    for (auto R = static_cast<std::size_t>(b) + 1; R <= static_cast<std::size_t>(e); ++R) {
      if (!all_rows && m.node_num[R] < base) continue;
      // combine has no case for -3, so that mode takes the candidates as they stand.
      m.node_flag[R][2] = combine(mode, m.node_flag[R][2], cand[R] != 0);
    }
  });
}

void unselect_below_base(Session& s) {
  auto& m = s.model;
  const int base = s.sel.sel_rec.node_base;
  for (int r = 1; r <= m.node_count; ++r) {
    const auto R = static_cast<std::size_t>(r);
    if (m.node_num[R] < base) m.node_flag[R][2] = false;
  }
}

int count_selected_nodes(const Session& s, bool at_or_above_base) {
  const auto& m = s.model;
  const int base = s.sel.sel_rec.node_base;
  int c = 0;
  for (int r = 1; r <= m.node_count; ++r) {
    const auto R = static_cast<std::size_t>(r);
    if (m.node_flag[R][2] && (!at_or_above_base || m.node_num[R] >= base)) ++c;
  }
  return c;
}

}  // namespace kv::commands
