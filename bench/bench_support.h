// A session for the benchmarks: a store sized for the rows a case needs, reset
// as a run would start.
#pragma once

#include <benchmark/benchmark.h>

#include "common/set_array.h"
#include "model/model_store.h"
#include "platform/ui_host.h"
#include "run/run_start.h"
#include "session/session.h"

struct BenchSession {
  kv::platform::HeadlessUiHost ui;
  kv::Session s{ui, "/tmp"};

  // ne node and element rows, node numbers below node_num_max, |face_limit|
  // face rows (negative: the sort arrays hold every row), `sets` sets.
  bool allocate(int ne, int node_num_max, int face_limit, int sets = 2, int data = 1000) {
    auto& caps = s.model.caps;
    caps.ne_capacity = ne;
    caps.node_num_max = node_num_max;
    caps.data_capacity = data;
    caps.face_limit = face_limit;
    caps.set_capacity = sets;
    caps.out_group_capacity = 2;
    if (kv::app::Set_array(s) != kv::app::AllocResult::Ok) return false;
    kv::script::Trace_Shokica(s, true);
    return true;
  }
};

// Times read() once an iteration on a store reset as a run starts (the
// reset is not timed), in batch mode.
template <class Read>
void time_fresh_reads(benchmark::State& state, BenchSession& b, Read read) {
  b.s.app.batch_mode = true;
  for (auto _ : state) {
    state.PauseTiming();
    kv::script::Trace_Shokica(b.s, false);
    state.ResumeTiming();
    read();
  }
}

// A box of cells^3 hexahedra on a grid of spacing 0.01: node n and element e
// in rows n and e, numbered as their rows.
inline void fill_hex_box(kv::Session& s, int cells) {
  auto& m = s.model;
  const int points = cells + 1;
  int n = 0;
  for (int z = 0; z < points; ++z)
    for (int y = 0; y < points; ++y)
      for (int x = 0; x < points; ++x) {
        ++n;
        m.node_num[n] = n;
        m.node_xyz[n] = {0, x * 0.01, y * 0.01, z * 0.01, 0, 0, 0};
        m.node_index[n] = n;
      }
  m.node_count = n;
  auto id = [points](int x, int y, int z) { return 1 + x + points * (y + points * z); };
  int e = 0;
  for (int z = 0; z < cells; ++z)
    for (int y = 0; y < cells; ++y)
      for (int x = 0; x < cells; ++x) {
        ++e;
        m.elem_node[e] = {8, id(x, y, z), id(x + 1, y, z), id(x + 1, y + 1, z), id(x, y + 1, z),
                          id(x, y, z + 1), id(x + 1, y, z + 1), id(x + 1, y + 1, z + 1), id(x, y + 1, z + 1), 0, 0};
        m.elem_attr[e] = {8, 1, 1, 1, e};
      }
  m.elem_count = e;
}

// side x side nodes on a gently warped plate, numbered as their rows; every
// tenth node chosen (node_flag column 1), all shown.
inline bool node_plate(BenchSession& b, int side) {
  const int nodes = side * side;
  if (!b.allocate(nodes + 1, nodes + 2, -1000)) return false;
  auto& m = b.s.model;
  auto z = [](int i) { return static_cast<std::size_t>(i); };
  int r = 0;
  for (int i = 0; i < side; ++i)
    for (int j = 0; j < side; ++j) {
      ++r;
      m.node_num[z(r)] = r;
      kv::model::set_node_index(m, r, r);
      m.node_xyz[z(r)] = {0, double(i), double(j), 0.001 * i * j / side, 0, 0, 0};
      m.node_flag[z(r)][1] = r % 10 == 0;
      m.shown_flag[z(r)][1] = true;
    }
  m.node_count = r;
  return true;
}
