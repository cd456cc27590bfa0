/*
 * Smooths a patch of nodes numbered row by row, moving its interior nodes in two coordinates.
 * set_poason turns the script items into a grid of first row, step, row count and row offset, and
 * poason_mesh reads the sweep count and the factor itself, as those items may hold the axis
 * letters instead. It resolves the grid's node numbers to rows before the first sweep, so a
 * missing node ends the command with the coordinates untouched. The sweeps then work on rows
 * alone.
 */
#include "commands/node/node_smoothing.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "commands/node/node_rows.h"
#include "model/coords.h"
#include "model/numbers.h"
#include "platform/clock.h"
#include "script/evaluator.h"
#include "script/messages.h"
#include "session/session.h"

namespace kv::commands {

using model::ModelStore;

namespace {

std::size_t z(long long k) { return static_cast<std::size_t>(k); }

int axis_of(char c) {
  switch (c) {
    case 'x': case 'X': return 1;
    case 'y': case 'Y': return 2;
    case 'z': case 'Z': return 3;
    default: return 0;
  }
}

// Items 7..11 of two or three characters may name the two axes (xy, x-z);
// the last item that names one is the letter item.
void read_axes(const Session& s, int& axis1, int& axis2, int& letter_item) {
  axis1 = 1;
  axis2 = 2;
  letter_item = 0;
  for (int k = 7; k <= 11; ++k) {
    const std::string& t = s.script.line_tok[z(k)];
    if (t.size() != 2 && t.size() != 3) continue;
    // Both ends are tested apart: "xy" gives 1 and 2, "z-x" gives 3 and 1, and a number such as
    // "20" names no axis and leaves the defaults.
    if (int a = axis_of(t.front())) {
      axis1 = a;
      letter_item = k;
    }
    if (int a = axis_of(t.back())) {
      axis2 = a;
      letter_item = k;
    }
  }
}

constexpr char kAxisLetter[] = {'?', 'x', 'y', 'z'};

}  // namespace

void set_poason(Session& s, int i) {
  const auto& tok = s.script.line_tok;
  // 1.
  const long long n1 = item_int(s, i, 1);
  const long long n2 = item_int(s, i, 2);
  const long long step = tok[3].empty() ? 1 : item_int(s, i, 3);
  long long ngen = item_int(s, i, 4);
  // An empty item means rows that follow each other without a gap: a first row 1..11 gives an
  // offset of 11. Pattern 3 replaces both ngen and add below.
  long long add = tok[5].empty() ? std::llabs(n2 - n1) + 1 : item_int(s, i, 5);
  const int pattern = item_int(s, i, 8);
  int axis1 = 1, axis2 = 2, letter_item = 0;
  read_axes(s, axis1, axis2, letter_item);
  if (s.script.err_flag || step == 0) return;
  // 2. Pattern 3: the last row given by its first and last node.
  if (pattern == 3) {
    const long long A = std::llabs(item_int(s, i, 4));
    const long long B = std::llabs(item_int(s, i, 5));
    const long long s2 = tok[6].empty() ? step : item_int(s, i, 6);
    const long long row_len = std::llabs(n2 - n1) + 1;
    add = (!tok[11].empty() && letter_item != 11) ? item_int(s, i, 11) : row_len;
    // A last row numbered below the first means that the offset runs downwards.
    if (A < n1) add = -std::llabs(add);
    if (s.script.err_flag) return;
    const long long offset = A < n1 ? std::llabs(add) : add;
    // The last row must span the same numbers with the same step, and rows must not overlap. As
    // row_len is at least 1, this also keeps a zero add out of the division below.
    if (B - A != n2 - n1 || s2 != step || offset < row_len) return;
    // With n1 = 1, A = 101 and an offset of 20, the rows start at 1, 21, 41, 61, 81 and 101, which
    // makes 100 / 20 + 1 = 6.
    ngen = std::llabs(A - n1) / std::llabs(add) + 1;
  }
  // 3. Two interior rows and columns at least.
  if (ngen > 3 && (n2 - n1) / step > 3) {
    // The test above is signed, so a step leading away from n2 does not get here. Values beyond
    // int are clamped, not wrapped to some other node number.
    auto narrow = [](long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); };
    poason_mesh(s, i, narrow(n1), narrow(n2), narrow(step), narrow(ngen), narrow(add), axis1, axis2, letter_item);
  }
}

void poason_mesh(Session& s, int i, int n1, int n2, int step, int ngen, int add, int axis1, int axis2,
                 int letter_item) {
  ModelStore& m = s.model;
  const auto& tok = s.script.line_tok;
  // The axes index both the coordinates and kAxisLetter, so they must be 1..3 before either is
  // used.
  if (step == 0 || axis1 < 1 || axis1 > 3 || axis2 < 1 || axis2 > 3) return;
  // 1.
  const long long C = std::llabs(static_cast<long long>(n2) - n1) / std::llabs(static_cast<long long>(step));
  int iterations = 20;
  double omega = 1.025;
  if (letter_item != 7 && !tok[7].empty()) iterations = std::max(1, item_int(s, i, 7));
  if (letter_item != 10 && !tok[10].empty()) omega = script::Buf_To_Float(s, i, tok[10]);
  if (s.script.err_flag) return;
  // 2.
  model::rebuild_node_index(m);
  // 3.
  if (!(ngen - 2 > 1 && C - 1 > 1)) return;
  // 4.
  script::Write_Message(s, i,
      "n1=" + std::to_string(n1) + " n2=" + std::to_string(n2) + " Step=" + std::to_string(step) + " Ngen=" +
          std::to_string(ngen) + " add=" + std::to_string(add) + " Poason_ITER=" + std::to_string(iterations) +
          " coordinate " + kAxisLetter[axis1] + "-" + kAxisLetter[axis2]);

  // The rows of every interior node and its four neighbours, found once:
  // the grid is the same in every sweep, so a missing node stops the command
  // before anything moves. Distinct existing nodes cannot outnumber the rows.
  const long long interior = (static_cast<long long>(ngen) - 2) * (C - 1);
  // Tested before the table is allocated, so a huge ngen cannot ask for memory far beyond the
  // model's size.
  if (interior > m.node_count) {
    script::Write_Message(s, i, "ERROR Node does not exist", "エラー　節点が存在しません");
    return;
  }
  std::vector<std::array<int, 5>> rows(z(interior));
  std::size_t e = 0;
  for (long long l = 1; l <= ngen - 2; ++l) {
    for (long long c = 1; c <= C - 1; ++c, ++e) {
      const long long num = n1 + static_cast<long long>(step) * c + static_cast<long long>(add) * l;
      // In a grid from 1 with step 1 and offset 11, the first interior node is 13 and its
      // neighbours are 12, 14, 2 and 24.
      const long long nums[5] = {num, num - step, num + step, num - add, num + add};
      for (int k = 0; k < 5; ++k) {
        if (!node_number_ok(m, nums[k])) {
          node_number_error(s, i);
          return;
        }
        const int r = find_node_row(m, nums[k]);
        if (r == 0) {
          script::Write_Message(s, i, "ERROR Node does not exist", "エラー　節点が存在しません");
          return;
        }
        rows[e][z(k)] = r;
      }
    }
  }

  // 5. Jacobi sweeps: every new position from the positions before the sweep.
  std::vector<std::array<double, 2>> moved(z(interior));
  const std::size_t ax[2] = {z(axis1), z(axis2)};
  platform::PumpThrottle throttle;
  for (int it = 0; it < iterations; ++it) {
    for (std::size_t k = 0; k < rows.size(); ++k) {
      const auto& r = rows[k];
      for (int a = 0; a < 2; ++a) {
        const std::size_t c = ax[a];
        const double p = m.node_xyz[z(r[0])][c];
        const double avg = (m.node_xyz[z(r[1])][c] + m.node_xyz[z(r[2])][c] + m.node_xyz[z(r[3])][c] +
                            m.node_xyz[z(r[4])][c]) / 4;
        // A factor of 1 lands on the average and a larger one overshoots: from 0 with average 10,
        // 1.025 gives 10.25.
        moved[k][z(a)] = p + omega * (avg - p);
      }
    }
    // Written after the whole sweep is computed; writing at once would make the result depend on
    // the order of the nodes.
    for (std::size_t k = 0; k < rows.size(); ++k)
      for (int a = 0; a < 2; ++a) m.node_xyz[z(rows[k][0])][ax[a]] = moved[k][z(a)];
    if (throttle.due()) {
      s.ui.pump();
      // Tested between sweeps, so a stop keeps the result of the last whole sweep.
      if (s.app.stop_flag) return;
    }
  }
}

}  // namespace kv::commands
