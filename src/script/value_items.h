// Reading the argument items of a built-in value: keywords, axis letters and
// node points. Item k is line_tok[k]; keywords compare ignoring ASCII case.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "model/coords.h"
#include "model/model_store.h"
#include "model/text.h"
#include "script/script_state.h"

namespace kv::script::value_items {

inline const std::string& item(const ScriptState& st, int k) { return st.line_tok[static_cast<std::size_t>(k)]; }

inline std::string lowered(std::string_view t) {
  std::string r(t);
  model::fold_ascii_case(r);
  return r;
}

// The item is the keyword `word` (lower case) as a whole.
inline bool is_keyword(const ScriptState& st, int k, std::string_view word) {
  return model::equal_ignoring_case(item(st, k), word);
}

// The item begins with `head` (lower case).
inline bool begins(std::string_view text, std::string_view head) {
  return text.size() >= head.size() && model::equal_ignoring_case(text.substr(0, head.size()), head);
}

// 1, 2, 3 for x, y, z in either case; `other` for any other byte.
inline int axis_of_letter(char c, int other) {
  switch (c) {
    case 'x': case 'X': return 1;
    case 'y': case 'Y': return 2;
    case 'z': case 'Z': return 3;
    default: return other;
  }
}

// A node number of an item taken as |n|, at most node_num_max.
inline int clamped_node(const model::ModelStore& m, int n) {
  const int a = model::node_abs(n);
  return a < m.caps.node_num_max ? a : m.caps.node_num_max;
}

// Coordinates a and b (1..3) of node number n; false when there is no such node.
inline bool node_point(model::ModelStore& m, int n, int a, int b, double& x, double& y) {
  const int r = model::node_row(m, n);
  if (r < 1) return false;
  const model::TNodeRow& p = m.node_xyz[static_cast<std::size_t>(r)];
  x = p[static_cast<std::size_t>(a)];
  y = p[static_cast<std::size_t>(b)];
  return true;
}

}  // namespace kv::script::value_items
