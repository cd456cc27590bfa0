// A fresh session with a small model store for the node command tests: a
// script line is split as the run splits it and handed to one handler.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/set_array.h"
#include "model/coords.h"
#include "model/model_store.h"
#include "run/run_start.h"
#include "script/tokenizer.h"
#include "session/session.h"

namespace kv::commands::test {

struct NodeFixture : ::testing::Test {
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};

  NodeFixture() {
    auto& k = s.model.caps;
    k.ne_capacity = 60;
    k.node_num_max = 1000;
    k.data_capacity = 60;
    k.face_limit = -400;
    k.set_capacity = 3;
    k.out_group_capacity = 3;
    EXPECT_EQ(app::Set_array(s), app::AllocResult::Ok);
    script::Trace_Shokica(s, true);
    s.app.eng_mode = true;
  }

  // Runs handler h on the script line text as line 3 of a script.
  template <class H>
  void line(const std::string& text, H h) {
    script::Define_buf2x(s, 3, text);
    h(s, 3);
  }
  std::string last() const {
    const auto& l = s.script.process_list;
    return l.empty() ? std::string() : l[l.size() - 1];
  }
  std::vector<std::string> messages() const { return {s.script.process_list.begin(), s.script.process_list.end()}; }
  // Global coordinates of node number n (fails the test when it has none).
  std::array<double, 3> at(int n) {
    const int r = model::node_row(s.model, n);
    EXPECT_GE(r, 1) << "node " << n;
    if (r < 1) return {-1e300, -1e300, -1e300};
    const auto& p = s.model.node_xyz[static_cast<std::size_t>(r)];
    return {p[1], p[2], p[3]};
  }
  // A node written straight into the store, as an earlier command leaves it.
  int put(int n, double x, double y, double z, bool selected = false) {
    auto& m = s.model;
    const int r = ++m.node_count;
    m.node_xyz[static_cast<std::size_t>(r)] = {0, x, y, z, 0, 0, 0};
    m.node_num[static_cast<std::size_t>(r)] = n;
    m.node_flag[static_cast<std::size_t>(r)][2] = selected;
    model::set_node_index(m, n, r);
    return r;
  }
};

}  // namespace kv::commands::test
