/*
 * Changes the coordinates of the selected node rows in place, either by exchanging two axis
 * columns or by multiplying with three factors. The scaling reads and checks the factors of all
 * three axes before it touches a row, so a bad item leaves the model as it was. Its cylindrical
 * form passes each point through the shared xyz_work, which both conversions use.
 */
#include "commands/node/node_copy_scale.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "model/coords.h"
#include "model/numbers.h"
#include "model/text.h"
#include "script/evaluator.h"
#include "script/messages.h"
#include "session/session.h"

namespace kv::commands {
namespace {

using namespace model;

int axis_of(char c) {
  switch (c) {
    case 'x': case 'X': return 1;
    case 'y': case 'Y': return 2;
    case 'z': case 'Z': return 3;
    default: return 0;
  }
}

// The exchange: columns a and b of every selected node row change places.
void exchange_axes(ModelStore& m, std::string_view word) {
  // front() and back() need a non-empty word; only its first and last letters count, so "xy"
  // exchanges columns 1 and 2.
  if (word.empty()) return;
  const int a = axis_of(word.front());
  const int b = axis_of(word.back());
  if (a == 0 || b == 0) return;  // names no axis: nothing to exchange
  const int rows = node_rows_in_use(m);
  for (int r = 1; r <= rows; ++r) {
    if (!m.node_flag[static_cast<std::size_t>(r)][2]) continue;
    TNodeRow& p = m.node_xyz[static_cast<std::size_t>(r)];
    std::swap(p[static_cast<std::size_t>(a)], p[static_cast<std::size_t>(b)]);
  }
}

}  // namespace

void set_node_copy_scale(Session& s, int line, int mode) {
  ModelStore& m = s.model;
  if (mode == 100) {
    exchange_axes(m, s.script.line_tok[2]);
    return;
  }

  static constexpr const char* kKept[3] = {" X 座標は元の値 ", " Y 座標は元の値 ", " Z 座標は元の値 "};
  static constexpr const char* kScaled[3] = {"X座標拡大率", "Y座標拡大率", "Z座標拡大率"};
  // An empty item leaves its factor at 1, yet the report still lists that axis as scaled.
  double f[3] = {1, 1, 1};
  std::string text;
  for (int k = 0; k < 3; ++k) {
    const std::string& item = s.script.line_tok[static_cast<std::size_t>(6 + k)];
    bool kept = equal_ignoring_case(item, "m");
    if (!kept && !item.empty()) f[k] = script::Buf_To_Float(s, line, item);
    // A factor of 0 would flatten the nodes onto a plane, so it means "keep this axis" instead.
    if (f[k] == 0) {
      f[k] = 1;
      kept = true;
    }
    if (kept) {
      text += kKept[k];
    } else {
      text += kScaled[k];
      append_henkan_xxx_keta_e2(text, f[k], 10, 2);
      text += "  ";
    }
    if (s.script.err_flag) return;
  }

  const int rows = node_rows_in_use(m);
  if (mode == 0) {
    text.insert(0, "全体系 ");
    for (int r = 1; r <= rows; ++r) {
      if (!m.node_flag[static_cast<std::size_t>(r)][2]) continue;
      TNodeRow& p = m.node_xyz[static_cast<std::size_t>(r)];
      p[1] *= f[0];
      p[2] *= f[1];
      p[3] *= f[2];
    }
  } else if (mode == 11) {
    text.insert(0, "円筒系 ");
    auto& w = m.xyz_work;
    for (int r = 1; r <= rows; ++r) {
      if (!m.node_flag[static_cast<std::size_t>(r)][2]) continue;
      TNodeRow& p = m.node_xyz[static_cast<std::size_t>(r)];
      Define_r_the(m, p[1], p[2], p[3]);
      // The products are formed before the call, so Define_xyz may overwrite the same work array
      // with its result.
      Define_xyz(m, w[1] * f[0], w[2] * f[1], w[3] * f[2]);
      p[1] = w[1];
      p[2] = w[2];
      p[3] = w[3];
    }
  }
  script::Write_Message(s, line, text);
}

}  // namespace kv::commands
