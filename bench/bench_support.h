// A session for the benchmarks: a store sized for the rows a case needs, reset
// as a run would start.
#pragma once

#include "app/session.h"
#include "model/model_store.h"
#include "platform/ui_host.h"
#include "run/run_start.h"

struct BenchSession {
  kv::platform::HeadlessUiHost ui;
  kv::Session s{ui, "/tmp"};

  // ne node and element rows, node numbers below node_num_max, |face_limit|
  // face rows (negative: the sort arrays hold every row).
  bool allocate(int ne, int node_num_max, int face_limit) {
    auto& caps = s.model.caps;
    caps.ne_capacity = ne;
    caps.node_num_max = node_num_max;
    caps.data_capacity = 1000;
    caps.face_limit = face_limit;
    caps.set_capacity = 2;
    caps.out_group_capacity = 2;
    if (kv::model::Set_array(s) != kv::model::AllocResult::Ok) return false;
    kv::script::Trace_Shokica(s, true);
    return true;
  }
};
