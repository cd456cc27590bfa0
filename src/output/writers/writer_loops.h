// The loops every deck writer runs: the nodes or elements chosen for the
// current output group, with throttled progress and stop checks; and the
// pieces of element lines several formats' writers share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <type_traits>
#include <vector>

#include "commands/selection/selection_state.h"
#include "model/numbers.h"
#include "output/deck_files.h"
#include "platform/clock.h"
#include "script/output_plan.h"
#include "session/session.h"

namespace kv::output {

// Progress and stop checks of a writer loop; window messages at most every
// 1024 rows and only when the throttle is due.
class Progress {
 public:
  Progress(Session& s, int total) : s_(s), total_(total) {}
  // False when the writer is to end now.
  bool step(int at) {
    if ((at & 1023) == 1 && (at == 1 || pump_.due())) {
      s_.ui.pump();
      s_.ui.progress(at, total_, s_.output.status_text);
    }
    return !s_.app.stop_flag;
  }

 private:
  Session& s_;
  int total_;
  platform::PumpThrottle pump_;
};

inline bool chosen_for_output(const model::ModelStore& m, int row, std::size_t col) {
  return m.out_elem_sel.get(static_cast<std::size_t>(row), col);
}

// Calls f(e) for every element chosen for the current output group; f may
// return false to end the walk. False when the writer is to end now (stop
// pressed or the deck failed).
template <class F>
bool for_selected_elements(Session& s, const DeckFiles& deck, F&& f) {
  const model::ModelStore& m = s.model;
  const auto col = static_cast<std::size_t>(s.output.out_count);
  Progress progress(s, m.elem_count);
  for (int e = 1; e <= m.elem_count; ++e) {
    if (!progress.step(e) || deck.failed()) return false;
    if (!chosen_for_output(m, e, col)) continue;
    if constexpr (std::is_same_v<std::invoke_result_t<F&, int>, bool>) {
      if (!f(e)) return true;
    } else {
      f(e);
    }
  }
  return true;
}

// The node rows chosen for output group col, in the order they are written:
// row order while a node set is marked or when the numbers already ascend
// (the usual case, which needs no order table); otherwise by number, one
// sort on (number, row) keeping equal numbers in row order.
class ChosenNodes {
 public:
  ChosenNodes(const model::ModelStore& m, const model::SetStore& sets, std::size_t col);
  int count() const { return count_; }
  // f(row) for each row in order; false when f returned false.
  template <class F>
  bool each(F&& f) const {
    if (order_.empty()) {
      for (int r = 1; r <= m_.node_count; ++r)
        if (chosen_for_output(m_, r, col_) && !f(r)) return false;
      return true;
    }
    for (const std::uint64_t key : order_)
      if (!f(static_cast<int>(key & 0xffffffffu))) return false;
    return true;
  }

 private:
  const model::ModelStore& m_;
  std::size_t col_;
  int count_ = 0;
  std::vector<std::uint64_t> order_;  // (number, row) pairs, only when sorted
};

// Pieces of the element writers' lines that several formats share.
inline void put_int(std::string& line, std::int64_t v, int digits) { model::append_Num_keta(line, v, digits); }

// Node count from the filled slots, as the Marc and NISA writers see it.
inline int slot_count(const model::TElemNodeRow& n) {
  if (n[3] <= 0 || n[4] <= 0) return 2;
  if (n[5] > 0 && n[8] > 0) return n[3] == n[4] ? 6 : 8;
  return n[3] == n[4] ? 3 : 4;
}

// The node slots of an element of n nodes: a wedge takes 1, 2, 3, 5, 6, 7.
template <class F>
void for_nodes(const model::TElemNodeRow& row, int n, F&& f) {
  static constexpr int kWedge[] = {1, 2, 3, 5, 6, 7};
  if (n == 6) {
    for (int j : kWedge) f(row[static_cast<size_t>(j)]);
    return;
  }
  for (int j = 1; j <= n && j <= 10; ++j) f(row[static_cast<size_t>(j)]);
}

inline double scale_of(const Session& s) { return s.sel.dim_scale != 0 ? s.sel.dim_scale : 1.0; }

// Node row of node number n (sign ignored); 0 when there is none.
inline int node_row(const model::ModelStore& m, int n) {
  const long long a = std::llabs(static_cast<long long>(n));
  if (a < 1 || a >= static_cast<long long>(m.node_index.size())) return 0;
  const int r = m.node_index[static_cast<size_t>(a)];
  return r >= 1 && r <= m.node_count ? r : 0;
}

}  // namespace kv::output
