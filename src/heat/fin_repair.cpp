/*
 * Removes quads of the fin section that use the same corner nodes as an earlier quad. Refine_fin
 * builds an order-free key for each row, marks later copies by a negative first corner, then
 * closes the gaps in place. The new count is only returned, not stored in the tables, so the
 * caller must carry it on.
 */
#include "heat/fin_repair.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "model/numbers.h"

namespace kv::heat {
namespace {

// The least and greatest corner, then the least and greatest strictly
// between them: equal for two rows that share their four nodes.
struct Corners {
  int lo = 10000, hi = -10000, mlo = 10000, mhi = -10000;
};

// Signs and corner order drop out: 7, 3, 9, 5 gives lo 3, hi 9, mlo 5, mhi 7.
Corners corners_fin_repair(const std::array<int, 5>& q) {
  Corners c;
  for (int k = 1; k <= 4; ++k) {
    const int v = std::abs(q[static_cast<std::size_t>(k)]);
    c.lo = std::min(c.lo, v);
    c.hi = std::max(c.hi, v);
  }
  for (int k = 1; k <= 4; ++k) {
    const int v = std::abs(q[static_cast<std::size_t>(k)]);
    if (v > c.lo && v < c.hi) {
      c.mlo = std::min(c.mlo, v);
      c.mhi = std::max(c.mhi, v);
    }
  }
  return c;
}

bool same(const Corners& a, const Corners& b) {
  return a.lo == b.lo && a.hi == b.hi && a.mlo == b.mlo && a.mhi == b.mhi;
}

}  // namespace

int Refine_fin(BoilerData& b, int ix, std::string* report) {
  ix = std::clamp(ix, 0, kMaxQuads);
  // Each row's key once, so the all-pairs test compares four integers.
  std::vector<Corners> keys(static_cast<std::size_t>(ix) + 1);
  for (int j = 1; j <= ix; ++j) keys[static_cast<std::size_t>(j)] = corners_fin_repair(b.fin_int[static_cast<std::size_t>(j)]);
  int count = 0;
  for (int j = 1; j < ix; ++j) {
    for (int k = j + 1; k <= ix; ++k) {
      if (!same(keys[static_cast<std::size_t>(j)], keys[static_cast<std::size_t>(k)])) continue;
      // Counts pairs, not rows: three equal quads give 3, though two are dropped.
      ++count;
      int& first = b.fin_int[static_cast<std::size_t>(k)][1];
      first = -std::abs(first);
    }
  }
  std::string text;
  if (count == 0) {
    text = "重なりなし　重なり数=";
    model::append_number_text(text, count);
    if (report) *report = std::move(text);
    return ix;
  }
  int kept = 0;
  for (int j = 1; j <= ix; ++j) {
    const auto& q = b.fin_int[static_cast<std::size_t>(j)];
    // Once there is a duplicate, this also drops rows that came in with a first corner below 1.
    // Since kept never passes j, no unread row is overwritten.
    if (q[1] < 1) continue;
    ++kept;
    auto& dst = b.fin_int[static_cast<std::size_t>(kept)];
    for (int c = 1; c <= 4; ++c) dst[static_cast<std::size_t>(c)] = std::abs(q[static_cast<std::size_t>(c)]);
    b.rows[static_cast<std::size_t>(kept)] = b.rows[static_cast<std::size_t>(j)];
  }
  text = "重なり=";
  model::append_number_text(text, count);
  text += "　要素総数 (修正前_修正後)=(";
  model::append_number_text(text, ix);
  text += '_';
  model::append_number_text(text, kept);
  text += ")  ";
  if (report) *report = std::move(text);
  return kept;
}

}  // namespace kv::heat
