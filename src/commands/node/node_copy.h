// The node copy over a range of node numbers: every node of first..last
// (with a step) copied a number of times, shifted per layer, moved towards a
// target, mirrored or graded, in the global, cylindrical or spherical system,
// numbered by an increment or after the largest node number. Also the forms
// of the X, Y, Z items that the copy of selected nodes shares.
#pragma once

#include <array>
#include <cstdlib>

namespace kv {
struct Session;
}

namespace kv::commands {

// The X, Y, Z items (6..8) of a node copy line.
struct CopyItems {
  std::array<char, 4> letter{};  // [1..3]: 'm', 'k', 'i', 'n' or 0 (a value)
  bool m = false, k = false, i = false, n = false;  // letter families present
  int code = 0;  // spell_check_i of the three items joined

  // xsel.. or xmot.. occur: the items are evaluated again for every source node.
  bool node_vars() const { return std::abs(code) >= 1001; }
  bool sel() const { return std::abs(code) / 1000 == 1 || std::abs(code) / 1000 == 3; }
  bool mot() const { return std::abs(code) / 1000 >= 2; }
  bool both_kinds() const { return std::abs(code) >= 3000; }
  // "kais" occurs: the items are evaluated again for every layer.
  bool counter() const { return code < 0; }
  // An x-, a y- and a z-word: the values are the coordinates of the last layer.
  bool all_three() const { return std::abs(code) % 1000 == 111; }
  bool any_vars() const { return node_vars() || counter(); }
  int families() const { return (m || all_three()) + k + i + n; }
};

// Reads the letters and the variable code of items 6..8 of the current line.
CopyItems read_copy_items(const Session& s);

// Whether node results travel with copied nodes (set by the node deletion
// command's data options, cleared by the run reset).
bool node_data_follow(const Session& s);

// The node copy command over a number range, script line i. The renumbered
// single copy (count -2) and the normal-direction copy (items 7 and 8 "n")
// go to the handler of those forms: Set_Node_copy_h with argument -2 or 1.
void Set_Node_Copy(Session& s, int i);

}  // namespace kv::commands
