/*
 * Builds the twelve edges of a box around nodes or elements and stores them in frame_tab.
 * make_waku and make_waku_e each gather a Box, over everything from the selection base on in mode
 * 0 or only what is selected in other modes, and pass it to write_box. frame_lines carries two
 * things between calls: its size is the number of rows in use, its sign whether the frame is
 * hidden.
 */
#include "common/bounding_frame.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "commands/selection/selection_state.h"
#include "common/view_panel_state.h"
#include "model/face_list.h"
#include "model/index.h"
#include "platform/parallel.h"
#include "script/messages.h"
#include "session/session.h"

namespace kv::app {

using namespace model;

namespace {

// The limits start inverted so that the first point added sets both; empty tells whether there was
// one.
struct Box {
  std::array<double, 3> lo{1e20, 1e20, 1e20}, hi{-1e20, -1e20, -1e20};
  bool empty = true;
  void add(const TNodeRow& p) {
    for (std::size_t a = 0; a < 3; ++a) {
      lo[a] = std::min(lo[a], p[a + 1]);
      hi[a] = std::max(hi[a], p[a + 1]);
    }
    empty = false;
  }
};

bool write_box(Session& s, int i, int mode, const Box& b) {
  ViewGeometry& g = s.view_panel.geo;
  const int used = std::abs(g.frame_lines);
  // Rows 1..12 are reserved for the mode 0 box, which overwrites them; other modes append behind.
  // With 0 lines in use an appended box takes rows 13..24, with 24 in use rows 25..36.
  const int r = mode == 0 ? 1 : std::max(used, 12) + 1;
  if (r + 11 > kFrameRows) {
    script::Write_Message(s, i, "ERROR Frame lines exceed " + std::to_string(kFrameRows));
    return false;
  }
  if (g.frame_tab.size() < z(kFrameRows) + 1) g.frame_tab.resize(z(kFrameRows) + 1);
  const double x0 = b.lo[0], y0 = b.lo[1], z0 = b.lo[2], x1 = b.hi[0], y1 = b.hi[1], z1 = b.hi[2];
  const double ends[12][6] = {
      {x0, y0, z0, x1, y0, z0}, {x0, y1, z0, x1, y1, z0}, {x0, y0, z0, x0, y1, z0}, {x1, y0, z0, x1, y1, z0},
      {x0, y0, z1, x1, y0, z1}, {x0, y1, z1, x1, y1, z1}, {x0, y0, z1, x0, y1, z1}, {x1, y0, z1, x1, y1, z1},
      {x0, y0, z0, x0, y0, z1}, {x1, y0, z0, x1, y0, z1}, {x0, y1, z0, x0, y1, z1}, {x1, y1, z0, x1, y1, z1},
  };
  for (int k = 0; k < 12; ++k) {
    TFrameLine& line = g.frame_tab[z(r + k)];
    line = {};
    for (std::size_t c = 0; c < 3; ++c) {
      line[0][c] = ends[k][c];
      line[1][c] = ends[k][c + 3];
    }
  }
  // A hidden frame stays hidden when a box is added: -24 in mode 1 becomes -36. The max keeps
  // appended boxes counted when mode 0 rewrites the first one.
  const bool hidden = mode == -1 || g.frame_lines <= -12;
  g.frame_lines = std::max(used, r + 11);
  if (hidden) g.frame_lines = -g.frame_lines;
  return true;
}

}  // namespace

bool make_waku(Session& s, int i, int mode) {
  const ModelStore& m = s.model;
  const int rows = std::clamp(m.node_count, 0, static_cast<int>(std::min(m.node_xyz.size(), m.node_flag.size())) - 1);
  // Pieces of the rows on the cores for a long list, each from the empty box,
  // merged in row order: the box of one walk.
  const int base = s.sel.sel_rec.node_base;
  const auto piece = platform::walk_pieces(platform::parts_for_rows(rows), rows, Box{}, [&](Box& q, long long from, long long to) {
    for (auto r = static_cast<int>(from) + 1; r <= to; ++r) {
      // The base is compared with the node number here, whereas make_waku_e uses its base as the
      // first row.
      if (m.node_num[z(r)] < base) continue;
      if (mode != 0 && !m.node_flag[z(r)][2]) continue;
      q.add(m.node_xyz[z(r)]);
    }
  });
  Box b;
  for (const Box& q : piece) {
    if (q.empty) continue;
    for (std::size_t a = 0; a < 3; ++a) {
      b.lo[a] = std::min(b.lo[a], q.lo[a]);
      b.hi[a] = std::max(b.hi[a], q.hi[a]);
    }
    b.empty = false;
  }
  if (b.empty) {
    script::Write_Message(s, i, "Error No Node selected ", "エラー　選択点が　ありません");
    return false;
  }
  return write_box(s, i, mode, b);
}

bool make_waku_e(Session& s, int i, int mode) {
  const ModelStore& m = s.model;
  const int rows = std::clamp(m.elem_count, 0, static_cast<int>(std::min(m.elem_node.size(), m.elem_flag.size())) - 1);
  Box b;
  for (int e = std::max(1, s.sel.sel_rec.elem_base); e <= rows; ++e) {
    if (mode != 0 && !m.elem_flag[z(e)][2]) continue;
    const TElemNodeRow& en = m.elem_node[z(e)];
    // Slots 1..2 count at first, 1..4 once 3 and 4 are both filled, and 1..8 when 7 and 8 are
    // filled too.
    int n = 2;
    if (en[3] >= 1 && en[4] >= 1) n = 4;
    if (n == 4 && en[7] >= 1 && en[8] >= 1) n = 8;
    for (int k = 1; k <= n; ++k) {
      const int r = face_corner_row(m, en[z(k)]);
      // A corner without a node row is skipped, so an element with no usable corner leaves the box
      // empty.
      if (r >= 1) b.add(m.node_xyz[z(r)]);
    }
  }
  if (b.empty) {
    script::Write_Message(s, i, "Error No Element selected ", "エラー　選択要素が　ありません");
    return false;
  }
  return write_box(s, i, mode, b);
}

}  // namespace kv::app
