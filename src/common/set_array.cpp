#include "common/set_array.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <string>

#include "common/window_asks.h"
#include "platform/page_advice.h"
#include "model/set_store.h"
#include "session/session.h"

namespace kv::app {

using namespace model;

namespace {
// Sizes a large array to n zero rows; out of memory ends the allocation.
template <class T>
void rows(platform::ZeroArray<T>& v, long long n) {
  if (!v.allocate(static_cast<std::size_t>(n))) throw std::bad_alloc();
}

// Progress of the allocation on the main window: the bar, the caption panel,
// and a chance for the stop button to be pressed between arrays.
struct AllocProgress {
  Session& s;
  long long c = 0;
  long long max = 1;
  std::string caption;

  // Messages go through before and after the caption, so each phase's
  // caption is on the screen while its arrays are made.
  void phase(const char* en, const char* ja, long long new_max) {
    s.ui.pump();
    caption = s.app.eng_mode ? en : ja;
    ask_main_window(s, &WindowAsks::set_status_caption, caption);
    max = std::max(1LL, new_max);
    c = 0;
    s.ui.progress(1, static_cast<int>(std::min<long long>(max, 0x7fffffff)), caption);
    s.ui.pump();
  }
  // Rows set up; true when a stop was requested.
  bool rows(long long n) {
    c += n;
    if (c > max) c = c % max;
    s.ui.progress(static_cast<int>(std::min(c, max)), static_cast<int>(std::min<long long>(max, 0x7fffffff)), caption);
    s.ui.pump();
    return s.app.stop_flag;
  }
};
}  // namespace

AllocResult Set_array(Session& s) {
  ModelStore& m = s.model;
  const Capacities& k = m.caps;
  m.release();
  s.sets.release();
  if (k.ne_capacity < 1 || k.node_num_max < 1 || k.data_capacity < 0 || k.face_limit == 0 ||
      k.set_capacity < 0 || k.out_group_capacity < 0 || k.layer_bot < 0 || k.layer_top < 0)
    return AllocResult::BadCapacities;

  // 1. Main window: progress bar and stop button shown.
  m.node_slots = 10;
  s.status.stop_button_shown = true;
  s.ui.pump();

  // 2. Sizes.
  const long long N = static_cast<long long>(k.ne_capacity) + 1;
  const long long F = std::llabs(static_cast<long long>(k.face_limit));
  // Every store gets its result rows: a small one reads results of all its nodes too.
  const long long D = static_cast<long long>(k.data_capacity) + 1;
  const long long S = k.set_capacity;
  const long long G = k.out_group_capacity;
  // Slot 2 beyond the two fibres carries the force vectors of node results.
  const long long K = std::max({k.layer_bot, k.layer_top, 2}) + 1;
  const long long R = k.face_limit < 1 ? N : std::max(N, F);
  const bool fluid_on = ask_main_window(s, &WindowAsks::fluid_output_on);
  const bool fluid = fluid_on && s.app.edition == Edition::Main;
  const long long C = fluid ? F : 10;

  AllocProgress p{s, 0, 1, {}};
  AllocResult result = AllocResult::Ok;
  try {
    // 3.
    rows(m.plot_value, N);
    rows(m.node_num, N);
    rows(m.value_order, N);
    // 4-5. Node coordinates.
    p.phase("Node coordinate", "座標配列確保", 2 * N);
    rows(m.node_xyz, R);
    // 6-9. Elements.
    p.phase("Element ", "要素配列確保", 2 * N);
    rows(m.face_zone, C + 1);
    m.face_zone[0][0] = static_cast<int>(C);
    ask_main_window(s, &WindowAsks::set_fluid_output_caption,
                    s.app.eng_mode ? "save Fluid Mesh" : (C == F && fluid_on) ? "する(有効)" : "する-要再起動");
    p.max = 2 * N + 2 * F;
    // 10-13.
    rows(m.elem_node, N);
    if (p.rows(N)) throw AllocResult::Stopped;
    rows(m.node_vec, std::max(D, N));
    if (p.rows(std::max(D, N))) throw AllocResult::Stopped;
    rows(m.sort_key, F);
    rows(m.sort_tmp_index, F);
    if (k.face_limit < 0) rows(m.sort_tmp_key, F);
    rows(m.sort_index, F);
    if (s.app.stop_flag) throw AllocResult::Stopped;
    rows(m.face_flag, F);
    if (p.rows(F)) throw AllocResult::Stopped;
    // 14-16. Results.
    p.phase("Data", "データ配列確保", 2 * D);
    rows(m.res_val, D);
    if (p.rows(D)) throw AllocResult::Stopped;
    if (!m.res_layer.assign(D, static_cast<std::size_t>(K))) throw std::bad_alloc();
    if (p.rows(D)) throw AllocResult::Stopped;
    // 17-21. Flags, output groups, sets, shown rows.
    p.max = 5 * N;
    p.c = 0;
    rows(m.elem_flag, N);
    rows(m.node_flag, N);
    // Every run start writes or reads their first 200,000 rows (the
    // attributes' too): a few faults instead of hundreds a table.
    platform::ask_huge_pages(m.elem_flag);
    platform::ask_huge_pages(m.node_flag);
    if (p.rows(2 * N)) throw AllocResult::Stopped;
    // Result readers mark shell and solid rows in columns up to 26, whatever
    // the number of output groups.
    if (!m.out_elem_sel.assign(N, std::max(G + 1, 27LL))) throw std::bad_alloc();
    if (p.rows(N)) throw AllocResult::Stopped;
    rows(m.faceset_face, N);
    m.faceset_name.assign(S + 2, std::string());
    m.faceset_count.assign(S + 2, 0);
    if (!s.sets.allocate(static_cast<int>(S), static_cast<std::size_t>(N))) throw std::bad_alloc();
    if (p.rows(N)) throw AllocResult::Stopped;
    rows(m.shown_flag, N);
    // Every run with elements writes both columns of all its rows.
    platform::ask_huge_pages(m.shown_flag);
    if (p.rows(N)) throw AllocResult::Stopped;

    // The tables that follow the capacities from the start.
    rows(m.elem_attr, N);
    platform::ask_huge_pages(m.elem_attr);
    rows(m.node_index, static_cast<long long>(k.node_num_max) + 1);
    rows(m.face_tab, F + 1);
    m.node_label.assign(ModelStore::kNodeLabelCapacity + 1, NodeLabel{});
  } catch (AllocResult r) {
    result = r;
  } catch (const std::bad_alloc&) {
    result = AllocResult::OutOfMemory;
  }

  // 22. Finish.
  if (result == AllocResult::Ok) {
    m.N = static_cast<int>(N);
    m.F = static_cast<int>(F);
    m.D = static_cast<int>(D);
    m.R = static_cast<int>(R);
    m.C = static_cast<int>(C);
    m.allocated = true;
  } else {
    // A half-sized store is of no use to anything: leave none.
    m.release();
    s.sets.release();
  }
  s.ui.progress(0, 0, {});
  s.status.stop_button_shown = false;
  ask_main_window(s, &WindowAsks::set_status_caption, s.app.eng_mode ? "Parameter" : "パラメータ表示");
  ask_main_window(s, &WindowAsks::set_stop_button_green, s.app.stop_flag);
  return result;
}

}  // namespace kv::app
