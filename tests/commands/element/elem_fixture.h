// A fresh session with a small model store for the element command tests:
// lines go through the dispatcher as the run sends them, so the copy options
// of item 1 are parsed as in a script.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "model/model_store.h"
#include "run/dispatch.h"
#include "run/run_start.h"
#include "script/tokenizer.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::commands::test {

struct ElemFixture : ::testing::Test {
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};

  ElemFixture() {
    // Lines within 100 of the capacity are refused by the dispatcher.
    EXPECT_TRUE(kv::test::small_store(s, 1200, 3000, 3));
    script::Trace_Shokica(s, true);
    s.app.eng_mode = true;
  }

  // Dispatches one script line as line 3; false when it wrote an error.
  bool cmd(const std::string& text) {
    s.script.err_flag = false;
    script::Define_buf2x(s, 3, text);
    script::Baai_wake_jap(s, 3);
    return !s.script.err_flag;
  }
  std::string last() const {
    const auto& l = s.script.process_list;
    return l.empty() ? std::string() : l[l.size() - 1];
  }
  int put_node(int n) {
    auto& m = s.model;
    const int r = ++m.node_count;
    m.node_xyz[static_cast<std::size_t>(r)] = {0, double(n % 10), double(n / 10 % 10), double(n / 100), 0, 0, 0};
    m.node_num[static_cast<std::size_t>(r)] = n;
    model::set_node_index(m, n, r);
    return r;
  }
  // Nodes first..last.
  void nodes(int first, int last) {
    for (int n = first; n <= last; ++n) put_node(n);
  }
  // An element row written straight into the store.
  int put_elem(std::initializer_list<int> slots, int prop = 1, int mat = 1, int typ = 1, bool selected = false) {
    auto& m = s.model;
    const int e = ++m.elem_count;
    auto& r = m.elem_node[static_cast<std::size_t>(e)];
    r = {};
    std::size_t k = 1;
    for (int n : slots) r[k++] = n;
    m.elem_attr[static_cast<std::size_t>(e)] = {0, prop, mat, typ, 1};
    m.elem_flag[static_cast<std::size_t>(e)][2] = selected;
    return e;
  }
  std::array<int, 11> row(int e) const { return s.model.elem_node[static_cast<std::size_t>(e)]; }
  int attr(int e, int c) const { return s.model.elem_attr[static_cast<std::size_t>(e)][static_cast<std::size_t>(c)]; }
};

}  // namespace kv::commands::test
