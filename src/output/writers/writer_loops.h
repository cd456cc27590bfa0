// The loops every deck writer runs: the nodes or elements chosen for the
// current output group, with throttled progress and stop checks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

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

}  // namespace kv::output
